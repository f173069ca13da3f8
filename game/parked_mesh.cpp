/*
 * Appends a mesh to its owner, computing the bounds only after the file and scale are set.
 */
#include "game/parked_mesh.h"

MeshInstance& addParkedMesh(SpaceObject& owner, const std::string& file, float scale) {
  MeshInstance& part = owner.meshes.emplace_back();
  part.init();
  part.setMesh(file);
  part.scale = Vec3(scale, scale, scale);
  part.computeBounds();
  part.frame.position = Vec3(10000, 10000, 0);
  return part;
}
