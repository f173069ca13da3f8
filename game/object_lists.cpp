/*
 * Defines the shared lists of the running game and empties them. The world objects are held by
 * pointer and deleted through their list, so a pointer kept elsewhere dangles afterwards; the
 * head-up sprites are held by value and stay.
 */
#include "game/object_lists.h"

std::vector<PlayerShip*> players;
std::vector<Shot*> playerShots;
std::vector<Shot*> enemyShots;
std::vector<SpaceObject*> fuelStations;
std::vector<SpaceObject*> bonuses;
std::vector<Enemy*> enemies;
std::vector<Debris*> debrisList;
std::vector<SpaceObject*> asteroidFields;
std::vector<SpriteEffect*> looseEffects;

std::vector<ScreenSprite> hudSprites;

namespace {

template <typename T>
void deleteAll(std::vector<T*>& list) {
  for (T* object : list) delete object;
  list.clear();
}

}  // namespace

// updateGame needs players[0], so a new ship must be added before the next game frame.
void deleteWorldObjects() {
  deleteAll(looseEffects);
  deleteAll(players);
  deleteAll(playerShots);
  deleteAll(enemyShots);
  deleteAll(fuelStations);
  deleteAll(bonuses);
  deleteAll(enemies);
  deleteAll(debrisList);
  deleteAll(asteroidFields);
}
