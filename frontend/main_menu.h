#pragma once
// The hub of the front end: the main menu (showMainMenu in pages.h), what its
// buttons open, the quit question and the two help pages.

// New Game, and the Continue of the episode-done page.
void openEpisodeChoice();
void showEpisodeChoice();
// Setup.
void openOptions();
// Top10.
void openHighScores();
void showHighScores();
// Help: the story and the credits, then the controls.
void showHelpPage1();
void showHelpPage2();
// Exit: asks over the main menu, which stays drawn beneath as it was.
void showQuitConfirm();
// Yes of the quit question: the shutdown, then the process ends with exit
// code 0. Nothing is saved.
[[noreturn]] void quitGame();
