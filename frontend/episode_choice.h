#pragma once
// Where a game begins: the episode buttons.

// Episode N starts a new game at wave 20 (N - 1) + 1; a later episode opens
// only once the record of the one before exists (else the locked-episode
// notice shows), and then starts with its lives, score and weapons.
void startEpisode1();
void startEpisode2();
void startEpisode3();
void startEpisode4();
void startEpisode5();
