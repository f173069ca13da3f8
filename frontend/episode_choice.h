#pragma once
// Where a game begins: the episode choice with its previews and briefings,
// and the episode buttons.

class MenuScreen;

// The New Game, OK and Continue buttons that lead here.
void openEpisodeChoice();
void showEpisodeChoice();
// Pointing at an episode button shows that episode's preview and briefing.
void episodeChoiceOnFrame(MenuScreen* screen);

// Episode N starts a new game at wave 20 (N - 1) + 1; a later episode opens
// only once the record of the one before exists (else the locked-episode
// notice shows), and then starts with its lives, score and weapons.
void startEpisode1();
void startEpisode2();
void startEpisode3();
void startEpisode4();
void startEpisode5();
