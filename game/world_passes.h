#pragma once
// The object half of a game frame, after the loose effects: one update pass
// over seven lists, then the removal passes. The player's shots move in their
// own removal pass, after every enemy has tested them.

// SpaceObject::update on players, enemyShots, fuelStations, bonuses,
// enemies, debrisList and asteroidFields, in that order, each over the
// objects it held before the pass began.
void updateWorldObjects(float dt);

// Deletes the dead of debrisList; updates each of playerShots and deletes it
// when dead; then the dead of enemyShots, fuelStations, bonuses,
// asteroidFields and, last, enemies.
void removeDeadObjects(float dt);
