#pragma once
// The page builders that the game and the waves open pages with.

void showMainMenu();
void showNameEntry();
void showEpisodeDone();
void showGameWon();
// The notice naming the episode to pass before episode N (2..5) opens.
void showEpisodeLocked(int episode);
