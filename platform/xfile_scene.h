#pragma once
// Turns the data objects of a ".x" file into one mesh: every "Mesh" of the file,
// placed by the transforms of the frames around it, with the material lists of
// all of them one after the other. Faces with more than three corners become
// fans of triangles; a vertex is made for each distinct pair of position and
// normal the faces use.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/xfile_parser.h"

namespace platform {

struct MeshVertex {
  Float3 position;
  Float3 normal;
  float u = 0, v = 0;
};
static_assert(sizeof(MeshVertex) == 32, "the game steps through mesh vertices 32 bytes at a time");

// One material as the file gives it, with its texture file name ("" for none;
// "\" separators are turned into "/").
struct MeshMaterial {
  Material material;
  std::string textureFileName;
};

struct XFileMeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;     // three per triangle
  std::vector<uint32_t> attributes;  // the material of each triangle
  std::vector<MeshMaterial> materials;
  bool hasNormals = false;  // every merged mesh carried its own normals
};

// Throws XFileError for a file without meshes, counts or indices that do not
// fit the data, or a mesh beyond the 16-bit index range.
XFileMeshData buildXFileMesh(const std::vector<XFileObject>& roots);

// The largest vertex count a mesh with 16-bit indices can have.
inline constexpr size_t MESH_VERTEX_LIMIT = 65536;

}  // namespace platform
