#include "frontend/name_entry.h"

#include "frontend/menu_screen.h"

// The dialog's widgets and the score table beneath it come later; until
// then only the screen switch happens.
void showNameEntry() { beginScreen(nameEntryScreen, SCREEN_NAME_ENTRY, true); }
