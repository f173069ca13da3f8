#pragma once
// Where a game begins: the episode buttons and the notice for an episode
// that is still locked.

// Episode N starts a new game at wave 20 (N - 1) + 1; a later episode opens
// only once the record of the one before exists, and then starts with its
// lives, score and weapons.
void startEpisode1();
void startEpisode2();
void startEpisode3();
void startEpisode4();
void startEpisode5();

// The notice over the episode choice that episode `episode` (2..5) is locked.
void showEpisodeLocked(int episode);
