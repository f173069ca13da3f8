#pragma once
// The name entry that follows a game over.

// Shows the name dialog (SCREEN_NAME_ENTRY) and switches the menus on.
void showNameEntry();
