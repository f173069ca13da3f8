/*
 * Hands the inherited flight step the enemies' shot list, with the field test off.
 */
#include "game/enemy_cluster_rocket.h"

#include "game/object_lists.h"

void EnemyClusterRocket::update(float dt) { flyAndBurst(dt, false, enemyShots); }
