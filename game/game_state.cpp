#include "game/game_state.h"

float score = 0;
float shownScore = 0;
int lives = 3;
