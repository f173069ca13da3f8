#include "frontend/main_menu.h"

#include "frontend/menu_screen.h"

// The page's widgets come with the main menu itself; until then only the
// screen switch happens.
void showMainMenu() { beginScreen(mainMenuScreen, SCREEN_MAIN_MENU, true); }

void backToMainMenu() { showMainMenu(); }
