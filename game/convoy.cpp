#include "game/convoy.h"

#include "engine/utilities.h"
#include "game/object_lists.h"
#include "game/transport.h"

namespace {

constexpr int ESCORTS = 4;

// Appended, activated and loaded, nose turned down the field.
template <typename Kind>
Kind* joinConvoy(const std::string& hullFile) {
  auto* ship = new Kind;
  enemies.push_back(ship);
  ship->activate();
  ship->loadModel(hullFile);
  ship->frame.rotate(ship->frame.up.x, ship->frame.up.y, ship->frame.up.z, 3.14);
  return ship;
}

}  // namespace

void spawnConvoy() {
  for (int i = 0; i < ESCORTS; ++i) {
    Enemy* escort = joinConvoy<Enemy>("shuttle4.x");
    // The carrier's pace, so the diamond holds.
    escort->frame.speed = 1.5f;
  }
  joinConvoy<Transport>("transport.x");
  const Vec3 centre(static_cast<float>(randomInt(0, 600) - 300), 0, 700);
  // From the end of the list: the carrier, the right, left, trailing and
  // leading escorts.
  const Vec3 places[ESCORTS + 1] = {Vec3(0, 0, 0), Vec3(140, 0, 0), Vec3(-140, 0, 0), Vec3(0, 0, 130),
                                    Vec3(0, 0, -130)};
  const size_t last = enemies.size() - 1;
  for (int k = 0; k <= ESCORTS; ++k) {
    Enemy* ship = enemies[last - k];
    ship->frame.position = centre + places[k];
    ship->waypoints = {ship->frame.position + Vec3(0, 0, -1300)};
  }
}
