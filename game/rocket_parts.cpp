/*
 * Builds and flies rockets through free functions on Shot, so rocket classes can share them
 * without a common rocket base. buildRocket adds the mesh, flare and two timers that the other two
 * functions rely on. flyAlongNose comes before puffSmoke in an update, so that the puff appears at
 * the new tail.
 */
#include "game/rocket_parts.h"

#include "game/game_state.h"
#include "game/object_lists.h"
#include "platform/graphics.h"

using namespace platform;

namespace {
const Vec3 kParked(10000, 10000, 10000);
}

void buildRocket(Shot& rocket, const std::string& meshName, float damage) {
  rocket.name = meshName;
  MeshInstance& mesh = rocket.meshes.emplace_back();
  mesh.init();
  mesh.setMesh(meshName);
  mesh.scale = Vec3(1, 1, 1);
  mesh.frame.position = kParked;
  rocket.effects.push_back(new SpriteEffect(kParked.x, kParked.y, kParked.z, 15, 15, "carflr10", "jpg",
                                            BLEND_SRCALPHA, BLEND_ONE, TOP_SELECTARG1, TOP_SELECTARG1, 255, 255,
                                            255, 55, 0, 0, 0, 0, 1, 1, 10000, 0, 0, 0, 0, 0, 0));
  rocket.frame.speed = ROCKET_SPEED;
  rocket.damage = damage;
  rocket.timers.resize(2);
  // One repeat makes two periods, hence 1.6 s of life, or 640 units at speed 400.
  rocket.timers[0].set(0.8f, 1);
  rocket.timers[1].set(0.04f, 1000);
}

void flyAlongNose(Shot& rocket, float dt) {
  BodyFrame& frame = rocket.frame;
  // Saved before the step, so that hit tests can check the whole path flown.
  frame.lastPosition = frame.position;
  frame.position += frame.forward * frame.speed * dt;
  if (!rocket.effects.empty()) {
    SpriteEffect& flare = *rocket.effects[0];
    flare.frame = frame;
    flare.frame.position = frame.position + frame.forward * ROCKET_TAIL;
  }
  if (!rocket.meshes.empty()) rocket.meshes[0].frame = frame;
}

void puffSmoke(const Shot& rocket) {
  // The exact comparison holds only while the timer stands at its full period; any time elapsed
  // since the reload makes it fail.
  if (rocket.timers.size() < 2 || rocket.timers[1].remaining != rocket.timers[1].period) return;
  const Vec3 at = rocket.frame.position + rocket.frame.forward * ROCKET_TAIL;
  auto* puff = new SpriteEffect(at.x, at.y, at.z, 10, 10, "smoka", "jpg", BLEND_SRCALPHA, BLEND_ONE,
                                TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 255, 0, 0, 0, 200, 13, 0.02f, 1, 0,
                                0, 0, 0, 0, 0, smokeTextureIndex);
  puff->setGrowth(-10, -10);
  // Kept outside the rocket's own effects, so the trail outlives the rocket.
  looseEffects.push_back(puff);
}
