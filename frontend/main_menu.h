#pragma once
// The main menu page.

// Shows the main menu (SCREEN_MAIN_MENU) and switches the menus on.
void showMainMenu();
// Any page's "back" button: the main menu.
void backToMainMenu();
