#pragma once
// The Setup page: sound and music switches, the two volumes and the
// brightness live on sliders, the skill level, the display mode, OK and
// Cancel; and the question that a changed skill level asks during a game.

inline constexpr int DIFFICULTY_NOVICE = 1;
inline constexpr int DIFFICULTY_EXPERT = 2;
inline constexpr int DIFFICULTY_MASTER = 3;

// The display mode on the page: 1 is 640 x 480, 2 800 x 600, 3 1024 x 768.
extern int resolutionChoice;
// The mode the page opened with; OK changes the mode only when they differ.
extern int resolutionAtOpen;

// Reads "options.dat" afresh, builds the page and keeps the record as it
// was in `optionsBackup`.
void showOptions();
// Asked over the page by OK when the skill level changed during a game.
void showCancelGameConfirm();
