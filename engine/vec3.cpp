/*
 * Divides a vector by its own length, computing in double and storing floats.
 */
#include "engine/vec3.h"

namespace {
constexpr double kNormalizeFloor = 0.0001;
}  // namespace

void Vec3::normalize() {
  double len = length();
  // Written as a negated test because a NaN length fails every comparison and must take the floor
  // too.
  if (!(len >= kNormalizeFloor)) len = kNormalizeFloor;
  *this = fromDoubles(x / len, y / len, z / len);
}
