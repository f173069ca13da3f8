#pragma once
// The player's gun by level: how many shots a volley fires, the shot's
// sprite ("<texture>.tga") and its damage before the skill level divides it.

#include <array>

inline constexpr int GUN_LEVEL_MIN = 1;
inline constexpr int GUN_LEVEL_MAX = 9;

struct GunLevel {
  int shotsPerVolley;
  const char* texture;
  float damage;
};

inline constexpr std::array<GunLevel, GUN_LEVEL_MAX> GUN_TABLE = {{
    {2, "shell1", 150},
    {4, "shell1", 150},
    {2, "shell2", 200},
    {6, "shell1", 120},
    {4, "shell2", 170},
    {2, "shell3", 220},
    {6, "shell2", 150},
    {4, "shell3", 220},
    {6, "shell3", 200},
}};

// The row of a gun level; a level outside 1..9 takes the nearest row (saved
// records and bonuses keep it inside, so this only guards the index).
inline const GunLevel& gunLevelRow(int level) {
  if (level < GUN_LEVEL_MIN) level = GUN_LEVEL_MIN;
  if (level > GUN_LEVEL_MAX) level = GUN_LEVEL_MAX;
  return GUN_TABLE[level - 1];
}
