#pragma once
// The one process-wide random generator. Every draw in the game comes from it,
// with the classic 15-bit range, so a seeded game replays the same sequence.

inline constexpr int RANDOM_MAX = 32767;

// The next value, 0..RANDOM_MAX.
int randomNext();
// Restarts the sequence; seed 1 is the sequence a fresh process starts with.
void seedRandom(unsigned seed);
// For tests that follow the order of the draws: from now on the values 0, 1,
// 2, ... (wrapping after RANDOM_MAX), until the next seedRandom.
void countRandomFromZero();
