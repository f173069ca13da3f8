#pragma once
// The player's ship, element 0 of `players`. Only the base for now: enough
// for the rockets that home on it and the passes that update it.

#include "game/space_object.h"

class PlayerShip : public SpaceObject {};
