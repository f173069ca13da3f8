#pragma once
// The game state that the game, the waves and the menus share.

// The player's score, raised by kills and set by a loaded episode record.
extern float score;
// The score as the head-up display shows it; it counts up toward `score`.
extern float shownScore;
// Ships left, the one flying included.
extern int lives;
