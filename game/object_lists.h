#pragma once
// The lists of live game objects. Each list owns what it points to: an object
// leaves its list only by being deleted, by a removal pass of the game update
// once it cleared its alive flag, or by the tear-down. The lists' own
// destructors at exit free their storage, never the objects.

#include <vector>

#include "engine/screen_sprite.h"
#include "engine/sprite_effect.h"
#include "game/debris.h"
#include "game/enemy.h"
#include "game/player_ship.h"
#include "game/shot.h"
#include "game/space_object.h"

// Element 0 is the player's ship.
extern std::vector<PlayerShip*> players;
// Fired by the player; every enemy tests them.
extern std::vector<Shot*> playerShots;
// Fired by enemies; the player's ship tests them.
extern std::vector<Shot*> enemyShots;
extern std::vector<SpaceObject*> fuelStations;
extern std::vector<SpaceObject*> bonuses;
extern std::vector<Enemy*> enemies;
extern std::vector<Debris*> debrisList;
extern std::vector<SpaceObject*> asteroidFields;
// Explosions, sparks and smoke that belong to no object.
extern std::vector<SpriteEffect*> looseEffects;

// The head-up display's sprites, by value.
extern std::vector<ScreenSprite> hudSprites;

// Calls visit on every object of the eight lists, list by list in the order
// restore, render and tear-down use: players, playerShots, enemyShots,
// fuelStations, bonuses, enemies, debrisList, asteroidFields.
template <typename Visit>
void forEachWorldObject(Visit visit) {
  auto each = [&visit](auto& list) {
    for (auto* object : list) visit(*object);
  };
  each(players);
  each(playerShots);
  each(enemyShots);
  each(fuelStations);
  each(bonuses);
  each(enemies);
  each(debrisList);
  each(asteroidFields);
}

// Deletes every loose effect, then every object of the eight lists in the
// order above, dead or alive, and empties the lists.
void deleteWorldObjects();
