/*
 * Splits a frame's object work into an update pass and a later removal pass over the same global
 * lists, so an object that dies during the updates stays in its list until they are done.
 */
#include "game/world_passes.h"

#include "game/object_lists.h"
#include "game/object_passes.h"

void updateWorldObjects(float dt) {
  // Counted first: what an update appends to any of them moves from the next frame.
  const size_t playerCount = players.size(), enemyShotCount = enemyShots.size(),
               fuelStationCount = fuelStations.size(), bonusCount = bonuses.size(), enemyCount = enemies.size(),
               debrisCount = debrisList.size(), fieldCount = asteroidFields.size();
  updateObjects(players, playerCount, dt);
  updateObjects(enemyShots, enemyShotCount, dt);
  updateObjects(fuelStations, fuelStationCount, dt);
  updateObjects(bonuses, bonusCount, dt);
  updateObjects(enemies, enemyCount, dt);
  // Enemies updated just above may have thrown fragments onto this list; the earlier count leaves
  // those for the next frame.
  updateObjects(debrisList, debrisCount, dt);
  updateObjects(asteroidFields, fieldCount, dt);
}

void removeDeadObjects(float dt) {
  removeFinished(debrisList);
  updateThenRemoveFinished(playerShots, dt);
  removeFinished(enemyShots);
  removeFinished(fuelStations);
  removeFinished(bonuses);
  removeFinished(asteroidFields);
  removeFinished(enemies);
}
