#pragma once
// The utility part's meshes: ".x" files loaded into a mesh object that keeps its
// vertices (position, normal, uv: 32 bytes) and 16-bit indices in memory, groups
// its faces by material, draws one group through a device, and answers bounds
// and segment hit tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/result.h"
#include "platform/xfile_scene.h"

namespace platform {

// Mesh creation options, as the game passes them.
inline constexpr uint32_t MESH_SYSTEMMEM = 0x110;
// Optimisation flags; any combination sorts the faces by material.
inline constexpr uint32_t MESHOPT_ATTRSORT = 2;

// The faces and vertices one material's group covers.
struct AttributeRange {
  uint32_t attributeId = 0;
  uint32_t faceStart = 0;
  uint32_t faceCount = 0;
  uint32_t vertexStart = 0;
  uint32_t vertexCount = 0;
};

struct SegmentHit {
  uint32_t face = 0;
  float fraction = 0;  // 0 at the segment's start, 1 at its end
  Float3 point;
};

class Mesh : public Resource {
 public:
  // Faces are the triples of `indices`; `attributes` holds each face's material.
  // Indices must be below the vertex count (the loader checks them).
  Mesh(Device* device, uint32_t options, std::vector<MeshVertex> vertices, std::vector<uint16_t> indices,
       std::vector<uint32_t> attributes);
  ~Mesh() override;

  uint32_t vertexCount() const { return static_cast<uint32_t>(vertices_.size()); }
  uint32_t faceCount() const { return static_cast<uint32_t>(attributes_.size()); }
  uint32_t vertexFormat() const { return FVF_POSITION_NORMAL_UV; }
  uint32_t bytesPerVertex() const { return sizeof(MeshVertex); }
  uint32_t options() const { return options_; }
  Device* device() const { return device_; }

  // The vertex and index data in place, 32 bytes a vertex and 16 bits an index.
  // One lock of each at a time; writes show in the next draw. Indices written
  // out of range make draws fail until they are mended.
  Result lockVertexBuffer(uint32_t flags, uint8_t** data);
  Result unlockVertexBuffer();
  Result lockIndexBuffer(uint32_t flags, uint8_t** data);
  Result unlockIndexBuffer();

  const std::vector<AttributeRange>& attributeTable() const { return table_; }
  // Draws the faces of material `attributeId` as a triangle list with the
  // device's current states; a material without faces draws nothing.
  Result drawSubset(uint32_t attributeId);
  // Faces are kept sorted by material, so this only reports the vertex order,
  // which it leaves as it is.
  Result optimizeInplace(uint32_t flags, std::vector<uint32_t>* vertexRemap);

  // The box of all vertex positions; false for a mesh without vertices.
  bool boundingBox(Float3* min, Float3* max) const;
  // The face crossed nearest the segment's start, from either side.
  bool intersectSegment(const Float3& start, const Float3& end, SegmentHit* hit) const;

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint16_t>& indices() const { return indices_; }
  const std::vector<uint32_t>& attributes() const { return attributes_; }
  bool indicesValid() const { return indicesValid_; }
  // A stamp of the data: a new one at creation and after every write, never
  // the same for two meshes, so what was computed from the data can be kept.
  uint64_t version() const { return version_; }

 private:
  void sortFacesByAttribute();
  void buildAttributeTable();
  void dataChanged();

  Device* device_;
  uint32_t options_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint16_t> indices_;
  std::vector<uint32_t> attributes_;
  std::vector<AttributeRange> table_;
  std::vector<std::vector<MeshVertex>> drawLists_;  // per table entry, built on first draw
  bool vertexLocked_ = false;
  bool indexLocked_ = false;
  bool vertexWrite_ = false;
  bool indexWrite_ = false;
  bool indicesValid_ = true;
  uint64_t version_ = 0;
};

// Loads the ".x" file at `path` (text, binary or compressed) as one mesh.
// `materials` receives one entry per material group, `materialCount` their
// number. On failure `*mesh` is null and `reason` (when given) says why.
Result loadMeshFromX(const std::string& path, uint32_t options, Device* device, std::vector<MeshMaterial>* materials,
                     uint32_t* materialCount, Mesh** mesh, std::string* reason = nullptr);
// The same from a file's bytes in memory.
Result loadMeshFromXInMemory(const void* data, size_t size, uint32_t options, Device* device,
                             std::vector<MeshMaterial>* materials, uint32_t* materialCount, Mesh** mesh,
                             std::string* reason = nullptr);

// Recomputes every vertex normal from the faces around it.
Result computeNormals(Mesh* mesh);

}  // namespace platform
