#pragma once
// Random convoys that cross the field between waves.

// Starts one convoy; for now no convoy kind exists and nothing happens.
void spawnConvoy();
