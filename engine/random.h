#pragma once
// The one process-wide random generator. Every draw in the game comes from it,
// with the classic 15-bit range, so a seeded game replays the same sequence.

inline constexpr int RANDOM_MAX = 32767;

// The next value, 0..RANDOM_MAX.
int randomNext();
// Restarts the sequence; seed 1 is the sequence a fresh process starts with.
void seedRandom(unsigned seed);
// For tests that follow the order of draws: until the next seedRandom, draw
// k gives k (wrapping past RANDOM_MAX), as a generator counting 0, 1, 2, ...
void countRandomDraws();
