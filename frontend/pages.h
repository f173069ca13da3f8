#pragma once
// The page builders that the game and the waves open pages with.

void showMainMenu();
void showNameEntry();
void showEpisodeDone();
void showGameWon();
void showEpisodeLocked();
