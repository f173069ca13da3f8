/*
 * Flies a rocket along its nose until its timer runs out, then replaces it with a ring of smaller
 * rockets. The caller of flyAndBurst chooses the list that receives them.
 */
#include "game/cluster_rocket.h"

#include "game/object_lists.h"
#include "game/rocket_parts.h"

void ClusterRocket::setup(const std::string& meshName, float damage_) {
  Rocket::setup(meshName, damage_);
  timers[0].set(0.4f, 1);
}

void ClusterRocket::update(float dt) { flyAndBurst(dt, true, playerShots); }

void ClusterRocket::flyAndBurst(float dt, bool fieldEnds, std::vector<Shot*>& burstInto) {
  SpaceObject::update(dt);
  flyAlongNose(*this, dt);
  if (fieldEnds && outsideField(frame.position)) alive = 0;
  if (lifetimeOver()) {
    alive = 0;
    const Vec3 position = frame.position;
    for (int k = 0; k < CLUSTER_BURST_ROCKETS; ++k) {
      auto* rocket = new Rocket;
      // This may move the list's storage, so code walking that list must not keep iterators across
      // the call.
      burstInto.push_back(rocket);
      rocket->activate();
      rocket->setup("rocket_h_1.x", CLUSTER_BURST_DAMAGE);
      rocket->frame.position = position;
      rocket->meshes[0].scale = Vec3(0.75f, 0.75f, 0.75f);
      rocket->frame.turnToward(rocket->frame.forward, rocket->frame.position + Vec3(0, 0, 1));
      rocket->frame.position = position;
      // Rocket 0 keeps the heading toward +z; each later one is turned one step further.
      rocket->frame.rotate(0, 1, 0, k * CLUSTER_BURST_STEP);
      rocket->timers[0].set(0.5f, 1);
    }
  }
  puffSmoke(*this);
}
