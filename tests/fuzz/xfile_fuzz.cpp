// Raw bytes as a ".x" file through the mesh loader: any input either fails
// with a reason or gives a mesh whose every index lies inside its vertices.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/d3dx_mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Mesh* mesh = nullptr;
  std::vector<platform::MeshMaterial> materials;
  uint32_t materialCount = 0;
  std::string reason;
  platform::Result result = platform::loadMeshFromXInMemory(data, size, platform::MESH_SYSTEMMEM, nullptr, &materials,
                                                            &materialCount, &mesh, &reason);
  if (platform::failed(result)) {
    if (mesh || reason.empty()) std::abort();
    return 0;
  }
  if (!mesh || mesh->vertexCount() > platform::MESH_VERTEX_LIMIT || materials.size() != materialCount) std::abort();
  for (uint16_t index : mesh->indices())
    if (index >= mesh->vertexCount()) std::abort();
  for (uint32_t attribute : mesh->attributes())
    if (attribute >= materialCount) std::abort();
  platform::SegmentHit hit;
  mesh->intersectSegment({0, 0, -100}, {0, 0, 100}, &hit);
  platform::computeNormals(mesh);
  mesh->release();
  return 0;
}
