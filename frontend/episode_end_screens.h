#pragma once
// The pages that close an episode: the game that led there is over.

// After episodes 1 to 4 (SCREEN_EPISODE_DONE).
void showEpisodeDone();
// After episode 5 (SCREEN_GAME_WON).
void showGameWon();
