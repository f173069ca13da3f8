/*
 * Runs a moving spawner and the rocks it lets go. After start has armed the timers, update steers
 * the field's own frame toward target, releases rocks in pairs, then turns, tests and moves each
 * rock. The rocks live in meshes, and hitPoints at 0 is the one mark that gets a rock erased,
 * whether it hit the ship or left the field.
 */
#include "game/asteroid_field.h"

#include "engine/utilities.h"
#include "game/enemy.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "game/shot.h"
#include "game/world_effects.h"

void AsteroidField::start(const std::string& modelFile) {
  spawnerSpeed = 300;
  timers.resize(2);
  timers[FIELD_LIFE_TIMER].set(30, 0);
  timers[FIELD_RELEASE_TIMER].set(0.2f, 200);
  pickTarget();
  alive = 1;
  rockSpeed = 300;
  frame.position = target;
  modelName = modelFile;
  rockSpawnDelay.set(5, 0);
}

void AsteroidField::pickTarget() { target = Vec3(static_cast<float>(randomInt(0, 600) - 300), 0, 700); }

void AsteroidField::update(float dt) {
  SpaceObject::update(dt);

  frame.position += normalized(target - frame.position) * spawnerSpeed * dt;
  // The reach is two steps long, so the spawner cannot keep jumping over its target: at dt 0.02
  // and speed 300 a step is 6 and the reach 12.
  if (distance(frame.position, target) < 2 * dt * spawnerSpeed) pickTarget();

  // The delay of 5 opens the release once less than 1 is left, and the last 3 seconds of the
  // field's life release nothing, which gives the rocks already out time to fall.
  if (timers[FIELD_LIFE_TIMER].remaining > 3 && rockSpawnDelay.remaining < 1 &&
      justRestarted(timers[FIELD_RELEASE_TIMER])) {
    releaseRock(frame.position + Vec3(150, 0, 0));
    releaseRock(frame.position + Vec3(-150, 0, 0));
  }

  // By index: an erased rock's successor moves into its place and is handled there.
  for (size_t i = 0; i < meshes.size();) {
    MeshInstance& rock = meshes[i];
    BodyFrame& f = rock.frame;
    f.rotate(f.spinAxis.x, f.spinAxis.y, f.spinAxis.z, dt * f.spinSpeed);
    if (hitsShip(rock)) {
      // Damage follows size: a rock of radius 50 takes 20. Zeroing its hit points erases it in
      // this same pass, so it cannot hurt twice.
      players[0]->takeDamage(rock.radius * 0.4f);
      rock.hitPoints = 0;
      playWorldSound("explode_asteroid.wav");
    }
    f.position += f.motionDirection * dt;
    if (f.position.z < FIELD_BOTTOM) rock.hitPoints = 0;
    if (rock.hitPoints != 0) {
      ++i;
      continue;
    }
    addHitSpark(f.position, rock.radius, rock.radius);
    // Its own copy, freed once here; the instances moved up share no copy.
    rock.releaseWorldVertices();
    meshes.erase(meshes.begin() + static_cast<std::ptrdiff_t>(i));
  }

  if (lifetimeOver()) alive = 0;
}

void AsteroidField::releaseRock(const Vec3& at) {
  MeshInstance& rock = meshes.emplace_back();
  rock.init();
  rock.setMesh(modelName);
  if (modelName == "mine1.x") {
    rock.scale = Vec3(1, 1, 1);
  } else {
    // Each axis is scaled on its own, from 0.75 to at most about 1.08, so the rocks differ in
    // shape as well as size.
    const float x = 0.75f + randomInt(0, 100) / 300.0f;
    const float y = 0.75f + randomInt(0, 100) / 300.0f;
    const float z = 0.75f + randomInt(0, 100) / 300.0f;
    rock.scale = Vec3(x, y, z);
  }
  rock.frame.position = at;
  rock.computeBounds();
  rock.frame.motionDirection = Vec3(0, 0, -rockSpeed);  // a whole velocity, not a unit direction
  const float ax = randomInt(0, 100) * 0.01f - 0.5f;
  const float ay = randomInt(0, 100) * 0.01f - 0.5f;
  const float az = randomInt(0, 100) * 0.01f - 0.5f;
  rock.frame.spinAxis = normalized(Vec3(ax, ay, az));
  rock.frame.spinSpeed = randomInt(0, 100) * 0.02f;
}

bool AsteroidField::hitsShip(MeshInstance& rock) {
  // Only the alive flag counts: a ship under respawn protection is hit too.
  if (players.empty() || !players[0]->alive || players[0]->meshes.empty()) return false;
  const Vec3 ship = players[0]->frame.position;
  const Vec3& p = rock.frame.position;
  const float dx = p.x - ship.x, dz = p.z - ship.z;
  // A cheap test on the field plane before the mesh tests: with radius 60 the limit is 3600 + 6400
  // = 10000, or 100 units.
  if (!(dx * dx + dz * dz < rock.radius * rock.radius + 6400)) return false;
  const float h = players[0]->meshes[0].radius / 2;
  // Four diagonals from the ship's centre stand in for its hull. A ship radius of 40 gives h = 20,
  // so each reaches about 28 units.
  const Vec3 reaches[] = {Vec3(h, 0, h), Vec3(h, 0, -h), Vec3(-h, 0, h), Vec3(-h, 0, -h)};
  Vec3 hit;
  for (const Vec3& reach : reaches)
    if (intersectSegmentMesh(ship.x, ship.y, ship.z, &rock, ship, ship + reach, hit)) return true;
  return false;
}
