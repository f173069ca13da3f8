#pragma once
// What a bonus gives when the ship touches it, and the model it shows.

enum BonusKind {
  BONUS_ENERGY = 0,     // hit points back to 100
  BONUS_GUN = 1,        // one gun level, up to the top one
  BONUS_SHIELD = 2,     // 15 s of shield
  BONUS_ROCKETS_1 = 3,  // 20 straight rockets
  BONUS_ROCKETS_2 = 4,  // 20 homing rockets
  BONUS_ROCKETS_3 = 5,  // 20 cluster rockets
  BONUS_LIFE = 6,       // one more ship, up to 11
};

inline constexpr int BONUS_KIND_COUNT = 7;

// The ".x" file of a kind; null for a number that is no kind.
inline const char* bonusMeshName(int kind) {
  static const char* const names[BONUS_KIND_COUNT] = {"energy1.x",        "lweapon.x",        "shield.x",
                                                      "rocket_bonus_1.x", "rocket_bonus_2.x", "rocket_bonus_3.x",
                                                      "life1.x"};
  return kind >= 0 && kind < BONUS_KIND_COUNT ? names[kind] : nullptr;
}
