#pragma once
// The twenty game timers. Only the game update ticks them, all of them first
// thing in every game frame, so they stand still while a menu is shown or the
// game is paused. The named entries are the ones something uses.

#include <array>

#include "engine/timer.h"

inline constexpr int GAME_TIMER_COUNT = 20;

extern std::array<Timer, GAME_TIMER_COUNT> gameTimers;

// Endless, 1 s: hides the cursor, paces convoys and the music volume refresh.
inline constinit Timer& oneSecondTick = gameTimers[1];
// The READY and GO captions of an episode's first wave.
inline constinit Timer& readyCaptionTimer = gameTimers[2];
// An asteroid field's warning delay; the alarm sounds while it runs.
inline constinit Timer& rockSpawnDelay = gameTimers[3];
// A new random track starts once it has run out and no music plays.
inline constinit Timer& musicCheckTimer = gameTimers[4];
// Held full while the ship lives; GAME OVER and the name entry follow it.
inline constinit Timer& gameOverTimer = gameTimers[7];
// Endless, 0.04 s: enemies decide to fire, streams spawn.
inline constinit Timer& fireTick = gameTimers[9];
// The delay after a boss dies before the episode is stored.
inline constinit Timer& episodeEndTimer = gameTimers[11];
inline constinit Timer& fuelBlinkTimer = gameTimers[13];
inline constinit Timer& energyBlinkTimer = gameTimers[14];
// Endless, 0.1 s: smoke of crippled ships, the stream of wave 14.
inline constinit Timer& tenthSecondTick = gameTimers[15];
// Endless, 2 s: each restart may bring a fuel station.
inline constinit Timer& fuelStationTick = gameTimers[16];
// No ordinary bonus drops while it runs.
inline constinit Timer& bonusCooldown = gameTimers[17];

// Timer::tick on all twenty, in index order.
void tickGameTimers(float dt);
