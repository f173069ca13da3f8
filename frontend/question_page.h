#pragma once
// The two questions asked over a page (quit, cancel the game): a box with
// two lines of text, Yes (the default) and No, drawn over the page beneath,
// which stays as it was.

#include "frontend/menu_screen.h"
#include "frontend/text_widget.h"

void showQuestion(int id, MenuScreen* underlay, const char* firstLine, const char* secondLine, TextCallback yes,
                  TextCallback no);
