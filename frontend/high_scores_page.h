#pragma once
// The top-ten page and the name entry drawn over it when a game ends.

class MenuScreen;

// The ten best lines of "table.dat", read afresh.
void showHighScores();
// Enter leads back to the main menu.
void highScoresOnFrame(MenuScreen* screen);
// Empties the table and its file at once, with no question, and rebuilds the page.
void clearHighScores();

// Whether the final score enters the table is asked once, as the dialog
// opens: nothing can change the answer while it is shown.
void nameEntryOnFrame(MenuScreen* screen);
// Adds the typed name with the game's score and shows the table.
void submitName();
