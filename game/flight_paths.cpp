#include "game/flight_paths.h"

#include "engine/utilities.h"

std::vector<Vec3> onField(FieldPoints points) {
  std::vector<Vec3> path;
  for (auto [x, z] : points) path.emplace_back(x, 0.0f, z);
  return path;
}

std::vector<Vec3> laps(FieldPoints head, FieldPoints lap, int times, FieldPoints tail) {
  std::vector<Vec3> path = onField(head);
  for (int i = 0; i < times; ++i)
    for (const Vec3& p : onField(lap)) path.push_back(p);
  for (const Vec3& p : onField(tail)) path.push_back(p);
  return path;
}

std::vector<Vec3> presetFlightPath(int slot) {
  switch (slot) {
    case 8:  // two crossings of the upper field, exit right
      return onField({{260, 180}, {-260, 220}, {260, 220}, {-260, 180}, {1000, 220}});
    case 9:  // loop through the middle, exit left
      return onField({{120, 220}, {-260, 150}, {-120, 180}, {-10, 30}, {240, 130}, {-1000, 220}});
    case 10:  // sweeps along z = 220, exit right
      return onField({{260, 220}, {-260, 220}, {260, 220}, {-260, 220}, {2260, 220}});
    case 11:  // dive from the upper right through the centre, exit left
      return onField({{400, 350}, {0, 0}, {-750, -150}});
    case 12:
      return onField({{-400, 350}, {0, 0}, {750, -150}});
    case 13:  // zig-zag down the whole field
      return onField({{-400, 300}, {400, 225}, {-400, 150}, {400, 75}, {-400, 0}, {400, -200}, {-400, -400},
                      {2400, -800}});
    case 14:  // sweeps along z = 250, exit right
      return onField({{-400, 250}, {400, 250}, {-400, 250}, {400, 250}, {-400, 250}, {400, 250}, {-400, 250},
                      {5400, 250}});
    case 15:  // three laps of a square, exit up
      return onField({{-200, 180}, {-200, -180}, {200, -180}, {200, 180}, {-200, 180}, {-200, -180},
                      {200, -180}, {200, 180}, {-200, 180}, {-200, -180}, {200, -180}, {200, 3000}});
    case 16:  // hook on the left, twice, exit lower right
      return onField({{-50, 400}, {-50, 50}, {-300, 50}, {-100, 200}, {500, -500}, {-50, 400}, {-50, 50},
                      {-300, 50}, {-100, 200}, {1500, -1500}});
    case 17:
      return onField({{50, 400}, {50, 50}, {300, 50}, {100, 200}, {-500, -500}, {50, 400}, {50, 50}, {300, 50},
                      {100, 200}, {-1500, -1500}});
    case 18:  // circles the centre five times, exit upper right
      return laps({{550, 550}}, {{100, 0}, {0, -100}, {-100, 0}, {0, 100}}, 5, {{1650, 1650}});
    case 19:  // saw-tooth from right to left, exit lower left
      return onField({{350, -200}, {300, 150}, {200, -200}, {100, 150}, {0, -200}, {-100, 150}, {-200, -200},
                      {-300, 150}, {-1650, -1650}});
    case 20:  // four laps of a diamond about (0, 150), exit down
      return laps({}, {{-250, 150}, {0, 250}, {250, 150}, {0, 50}}, 4, {{0, -5000}});
    case 21:  // four laps of a diamond about (0, 200), exit left
      return laps({}, {{0, 400}, {250, 200}, {0, 0}, {-250, 200}}, 4, {{-1000, 300}});
    case 22:  // long vertical runs, exit down
      return onField({{-150, -400}, {-150, 400}, {150, -400}, {-150, 400}, {-400, -400}, {-400, 0}, {400, 0},
                      {0, 400}, {0, -1000}});
    case 23:  // two shrinking loops ending at the centre, where the enemy is removed
      return onField({{0, 700}, {-400, 0}, {0, -700}, {400, 0}, {100, 600}, {-300, 0}, {0, -200}, {300, 0},
                      {100, 200}, {0, 0}});
    case 24:
      return onField({{-500, 500}, {500, -500}});
    case 25:
      return onField({{500, 500}, {-500, -500}});
    case 26:  // down the left, back up right, across
      return onField({{-100, 700}, {-100, -500}, {400, 400}, {-600, 0}, {600, -200}});
    case 27:
      return onField({{100, 700}, {100, -500}, {-400, 400}, {600, 0}, {-600, 200}});
    default:
      return {};
  }
}

void makeRandomPath(std::vector<Vec3>& path, Vec3 start, Vec3 end, Vec3 cornerA, Vec3 cornerB, int count) {
  path.clear();
  path.push_back(start);
  const int width = static_cast<int>(cornerB.x - cornerA.x);
  const int depth = static_cast<int>(cornerB.z - cornerA.z);
  for (int i = 0; i < count; ++i) {
    // randomInt (0, s) with s < 0 gives 0..-s-1 (rand () % s keeps the sign
    // of rand ()), so A.z - that lies between B.z and A.z.
    const int dx = randomInt(0, width);
    const int dz = randomInt(0, depth);
    path.emplace_back(cornerA.x + dx, 0.0f, cornerA.z - dz);
  }
  path.push_back(end);
}
