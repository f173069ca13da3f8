#include "game/laser_trap.h"

#include <cmath>

#include "engine/sprite_effect.h"
#include "engine/texture_tables.h"
#include "engine/utilities.h"
#include "shell/application.h"
#include "game/object_lists.h"
#include "game/parked_mesh.h"
#include "game/player_ship.h"

namespace {

constexpr int BLEND_SRCALPHA = 5;
constexpr int BLEND_ONE = 2;
constexpr int TOP_SELECTARG1 = 2;
constexpr int BEAM_FRAMES = 10;

const TrapLayout ACROSS_THE_FIELD{.post0Offset = Vec3(230, 0, 0),
                                  .post0Turn = 3.14,
                                  .post1Offset = Vec3(-330, 0, 0),
                                  .post1Turn = 0,
                                  .beamOffset = Vec3(-50, 0, 0),
                                  .beamRightToward = Vec3(-1, 0, 0),
                                  .beamLine = Vec3(1, 0, 0),
                                  .across = Vec3(0, 0, 1)};

}  // namespace

void LaserTrap::loadModel(const std::string&) {
  ::addParkedMesh(*this, "lasertrap.x", 1);
  ::addParkedMesh(*this, "lasertrap.x", 1);

  // The beam takes the entries after its first frame's for its later frames.
  platform::Device* device = activeApplication ? activeApplication->device : nullptr;
  for (int i = 0; i < BEAM_FRAMES; ++i)
    if (effectTextureCount < EFFECT_TEXTURE_ROOM)
      effectTextureCache.add("electro_" + std::to_string(i) + ".jpg", &effectTextureCount,
                             &effectTextures[effectTextureCount], device);
  auto* beam = new SpriteEffect(10000, 10000, 0, 270, 20, "electro_", "jpg", BLEND_SRCALPHA, BLEND_ONE,
                                TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 255, 0, 0, 0, 0, BEAM_FRAMES, 0.03f,
                                10000, 0, 0, 0, 0, 0, 0);
  beam->facesCamera = 0;
  effects.push_back(beam);

  timers.resize(2);
  timers[TRAP_LIFE_TIMER].set(40, 0);
  // Traps of one wave switch their beams out of step.
  timers[TRAP_BEAM_TIMER].set(2, 1000);
  timers[TRAP_BEAM_TIMER].remaining = randomInt(0, 200) * 0.01f;

  hitPoints = 3000;  // never read: shots pass through
  frame.speed = 1;   // the thrust
  maxSpeed = 50;
  mass = 3000;
  drag = 0.001f;
}

bool LaserTrap::beamOn() const {
  const Timer& cycle = timers[TRAP_BEAM_TIMER];
  return cycle.remaining < cycle.period / 2;
}

void LaserTrap::update(float dt) { runTrap(dt, ACROSS_THE_FIELD); }

void LaserTrap::runTrap(float dt, const TrapLayout& layout) {
  SpaceObject::update(dt);
  placeParts(layout);
  const bool on = beamOn();
  if (!effects.empty()) effects[0]->visible = on ? 1 : 0;
  // Before the lifetime: the last frame still hurts.
  if (on) burnShip(dt, layout);
  if (lifetimeOver()) alive = 0;
  // Slow to arrive, so it must come close; it stays at its last waypoint.
  followPath(dt, dt * 400, false);
}

void LaserTrap::placeParts(const TrapLayout& layout) {
  const Vec3& p = frame.position;
  if (meshes.size() >= 2) {
    BodyFrame& post0 = meshes[0].frame;
    post0 = frame;
    post0.position = p + layout.post0Offset;
    post0.rotate(post0.up.x, post0.up.y, post0.up.z, layout.post0Turn);
    BodyFrame& post1 = meshes[1].frame;
    post1 = frame;
    post1.position = p + layout.post1Offset;
    if (layout.post1Turn != 0) post1.rotate(post1.up.x, post1.up.y, post1.up.z, layout.post1Turn);
  }
  if (effects.empty()) return;
  // The beam keeps its axes between updates; these two turns aim at the
  // trap's own points, not the beam's.
  BodyFrame& beam = effects[0]->frame;
  beam.position = p + layout.beamOffset;
  beam.turnToward(beam.forward, p + Vec3(0, 1, 0));
  beam.turnToward(beam.right, p + layout.beamRightToward);
}

void LaserTrap::burnShip(float dt, const TrapLayout& layout) {
  // The ship's alive flag and its protection are not looked at.
  if (players.empty() || players[0]->meshes.empty()) return;
  PlayerShip* ship = players[0];
  MeshInstance& hull = ship->meshes[0];
  const Vec3& p = frame.position;
  if (!(std::abs((p - ship->frame.position).dot(layout.across)) < hull.radius)) return;
  Vec3 hit;
  if (intersectSegmentMesh(p.x, p.y, p.z, &hull, p + layout.beamLine * 1000.0f, p - layout.beamLine * 1000.0f, hit))
    ship->takeDamage(dt * 30);
}

void LaserTrap::setFlightPath8() { waypoints = {Vec3(0, 0, 350), Vec3(0, 0, -2000)}; }

void LaserTrap::setFlightPath9() { waypoints = {Vec3(0, 0, 250), Vec3(0, 0, -250), Vec3(0, 0, -2000)}; }
