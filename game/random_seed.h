#pragma once
// The set-up and the restore seed the random generator from the time of day.
// Tests replace the clock so that a game replays exactly.

// Seconds of the time of day; `time (null)` unless replaced.
extern unsigned (*timeOfDaySeed)();

// Seeds the one random generator from `timeOfDaySeed`.
void seedRandomFromClock();
