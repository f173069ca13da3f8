#pragma once
// How the enemies launch their rockets: the rocket appended to `enemyShots`,
// set up, parked at three quarters of its size and turned along `heading`;
// the caller then places it and sets its speed and life.

#include <string>

#include "engine/vec3.h"
#include "game/object_lists.h"

template <typename RocketKind>
RocketKind* launchEnemyRocket(const std::string& mesh, float damage, const Vec3& heading) {
  auto* rocket = new RocketKind;
  enemyShots.push_back(rocket);
  rocket->activate();
  rocket->setup(mesh, damage);
  BodyFrame& f = rocket->frame;
  f.position = Vec3(10000, 10000, 10000);
  rocket->meshes[0].scale = Vec3(0.75f, 0.75f, 0.75f);
  f.turnToward(f.forward, f.position + heading);
  return rocket;
}
