#pragma once
// One factory per class the waves build: construct, append to its list
// (`enemies`, or `asteroidFields` for a field), `SpaceObject::activate`, and
// the class's loading with the group's names. The object is then the last
// element of its list.

#include "waves/wave_plan.h"

using KindFactory = void (*)(const Kind& kind);

KindFactory factoryFor(KindId id);

// `AsteroidField::rockSpeed` of the last field appended.
void setLastFieldRockSpeed(float speed);
