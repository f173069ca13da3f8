#pragma once
// The part meshes of turrets and traps, made the way every enemy makes its
// hull.

#include <string>

#include "engine/mesh_instance.h"
#include "game/space_object.h"

// A mesh appended at `scale`, its bounds computed, parked far outside the
// field until the first update places it.
MeshInstance& addParkedMesh(SpaceObject& owner, const std::string& file, float scale);
