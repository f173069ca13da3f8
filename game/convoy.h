#pragma once
// Random convoys that cross the field between waves.

// A carrier in a diamond of four plain escorts, above the top of the field
// at a random x, all heading straight down it.
void spawnConvoy();
