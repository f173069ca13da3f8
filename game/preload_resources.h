#pragma once
// What every device restore loads before the game needs it: the effect
// frames that objects build their sprite effects from, and the meshes of
// rockets, pickups and common ships.

// Adds the 95 effect frames in their fixed order (names already there are
// not added again), finds where the smoke and flare frames start, and loads
// 14 meshes into the mesh cache.
void preloadResources();
