#include "game/convoy.h"

void spawnConvoy() {}
