// The preset paths as virtual slots, so a kind can fly its own under a number.

#include "game/enemy.h"
#include "game/flight_paths.h"

// The slot's number is also the preset's, so the two must stay in step. The whole list is replaced
// and any offset made to the old points is lost, so offsetWaypoint and offsetPath have to come
// after the choice.
void Enemy::setFlightPath8() { waypoints = presetFlightPath(8); }
void Enemy::setFlightPath9() { waypoints = presetFlightPath(9); }
void Enemy::setFlightPath10() { waypoints = presetFlightPath(10); }
void Enemy::setFlightPath11() { waypoints = presetFlightPath(11); }
// Eagle replaces slots 8 to 11; from here on it flies the presets too.
void Enemy::setFlightPath12() { waypoints = presetFlightPath(12); }
void Enemy::setFlightPath13() { waypoints = presetFlightPath(13); }
void Enemy::setFlightPath14() { waypoints = presetFlightPath(14); }
void Enemy::setFlightPath15() { waypoints = presetFlightPath(15); }
void Enemy::setFlightPath16() { waypoints = presetFlightPath(16); }
void Enemy::setFlightPath17() { waypoints = presetFlightPath(17); }
void Enemy::setFlightPath18() { waypoints = presetFlightPath(18); }
void Enemy::setFlightPath19() { waypoints = presetFlightPath(19); }
void Enemy::setFlightPath20() { waypoints = presetFlightPath(20); }
void Enemy::setFlightPath21() { waypoints = presetFlightPath(21); }
void Enemy::setFlightPath22() { waypoints = presetFlightPath(22); }
void Enemy::setFlightPath23() { waypoints = presetFlightPath(23); }
void Enemy::setFlightPath24() { waypoints = presetFlightPath(24); }
void Enemy::setFlightPath25() { waypoints = presetFlightPath(25); }
void Enemy::setFlightPath26() { waypoints = presetFlightPath(26); }
// A further number needs its virtual slot in Enemy as well as a preset under that number.
void Enemy::setFlightPath27() { waypoints = presetFlightPath(27); }
