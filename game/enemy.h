#pragma once
// Every enemy, turret, trap and boss of `enemies`. Only the base for now:
// enough for the homing rockets that pick their target among them.

#include "game/space_object.h"

class Enemy : public SpaceObject {};
