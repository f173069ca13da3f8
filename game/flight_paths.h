#pragma once
// The twenty fixed flight paths every enemy can take (its virtual slots 8 to
// 27), and the random paths the wave scripts build. All points lie at y = 0,
// the height the game plays at.

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/vec3.h"

inline constexpr int FIRST_PRESET_PATH = 8;
inline constexpr int LAST_PRESET_PATH = 27;

// Points in the play plane, given as (x, z).
using FieldPoints = std::initializer_list<std::pair<float, float>>;
std::vector<Vec3> onField(FieldPoints points);
// `head`, then `times` times `lap`, then `tail`.
std::vector<Vec3> laps(FieldPoints head, FieldPoints lap, int times, FieldPoints tail);

// The points of preset path `slot` (8..27) in flight order; empty for any
// other number.
std::vector<Vec3> presetFlightPath(int slot);

// path = start, `count` points drawn inside the rectangle with corner a
// (smaller x, larger z) and corner b (larger x, smaller z), then end. Each
// point draws its x first, then its z.
void makeRandomPath(std::vector<Vec3>& path, Vec3 start, Vec3 end, Vec3 cornerA, Vec3 cornerB, int count);
