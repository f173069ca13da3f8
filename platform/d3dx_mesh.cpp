/*
 * Keeps an indexed triangle mesh in memory with its faces grouped by attribute, so that one subset
 * is one contiguous run. Drawing expands a run into a plain vertex list, kept until the data
 * changes. Buffers are reached by lock and unlock, and an unlock after a writable lock renews the
 * version, checks the indices again and drops those lists. The loaders turn X file bytes into such
 * a mesh and report failure by result and reason text, while computeNormals works through the same
 * locks as a caller would.
 */
#include "platform/d3dx_mesh.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>

#include "platform/mesh_geometry.h"
#include "platform/xfile_error.h"
#include "platform/xfile_parser.h"

namespace platform {

Mesh::Mesh(Device* device, uint32_t options, std::vector<MeshVertex> vertices, std::vector<uint16_t> indices,
           std::vector<uint32_t> attributes)
    : device_(device),
      options_(options),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      attributes_(std::move(attributes)) {
  if (device_) device_->addRef();
  // The index count decides the faces: 8 indices make 2 faces, the 2 left over are cut off below,
  // and faces without an attribute get 0.
  attributes_.resize(indices_.size() / 3, 0);
  indices_.resize(attributes_.size() * 3);
  dataChanged();
  // Sorting must precede the table, which opens a new range wherever the attribute changes.
  sortFacesByAttribute();
  buildAttributeTable();
}

Mesh::~Mesh() {
  if (device_) device_->release();
}

void Mesh::sortFacesByAttribute() {
  std::vector<uint32_t> order(attributes_.size());
  std::iota(order.begin(), order.end(), 0u);
  // Stable, so faces of one attribute keep their given order: attributes 1, 0, 1 give the face
  // order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return attributes_[a] < attributes_[b]; });
  std::vector<uint16_t> indices(indices_.size());
  std::vector<uint32_t> attributes(attributes_.size());
  for (size_t f = 0; f < order.size(); ++f) {
    attributes[f] = attributes_[order[f]];
    for (int k = 0; k < 3; ++k) indices[f * 3 + k] = indices_[order[f] * 3 + k];
  }
  indices_ = std::move(indices);
  attributes_ = std::move(attributes);
}

// Sorted attributes 0, 0, 1 give two ranges: faces 0 to 1, then face 2. Draw lists run parallel to
// the ranges, so both are renewed together.
void Mesh::buildAttributeTable() {
  table_.clear();
  for (uint32_t f = 0; f < attributes_.size(); ++f) {
    if (table_.empty() || table_.back().attributeId != attributes_[f]) {
      AttributeRange range;
      range.attributeId = attributes_[f];
      range.faceStart = f;
      table_.push_back(range);
    }
    ++table_.back().faceCount;
  }
  // The span of vertices a range touches, gaps included: indices 4, 9, 6 give start 4 and count 6.
  // A range has at least one face, so there is always a minimum to read.
  for (AttributeRange& range : table_) {
    auto first = indices_.begin() + range.faceStart * 3;
    auto [low, high] = std::minmax_element(first, first + range.faceCount * 3);
    range.vertexStart = *low;
    range.vertexCount = static_cast<uint32_t>(*high - *low + 1);
  }
  drawLists_.assign(table_.size(), {});
}

namespace {
// One counter serves all meshes, so a version tells apart different meshes as well as different
// states of one.
uint64_t lastMeshVersion = 0;
}

void Mesh::dataChanged() {
  version_ = ++lastMeshVersion;
  // Drawing, segment tests and normals depend on this flag to keep from reading beyond the
  // vertices.
  indicesValid_ = std::all_of(indices_.begin(), indices_.end(), [&](uint16_t i) { return i < vertices_.size(); });
  for (auto& list : drawLists_) list.clear();
}

namespace {

// Hands out the mesh's own storage, not a copy. A second lock of the same buffer is refused until
// the first is undone, and whether the lock may write is remembered for the unlock.
Result lockData(bool* locked, bool* writing, uint32_t flags, void* bytes, uint8_t** data) {
  if (!data) return RESULT_INVALID_ARG;
  if (*locked) return RESULT_INVALID_CALL;
  *locked = true;
  *writing = !(flags & LOCK_READ_ONLY);
  *data = static_cast<uint8_t*>(bytes);
  return RESULT_OK;
}

}  // namespace

Result Mesh::lockVertexBuffer(uint32_t flags, uint8_t** data) {
  return lockData(&vertexLocked_, &vertexWrite_, flags, vertices_.data(), data);
}

Result Mesh::unlockVertexBuffer() {
  if (!vertexLocked_) return RESULT_INVALID_CALL;
  vertexLocked_ = false;
  // A read-only lock leaves the version and the draw lists as they were.
  if (vertexWrite_) dataChanged();
  return RESULT_OK;
}

Result Mesh::lockIndexBuffer(uint32_t flags, uint8_t** data) {
  return lockData(&indexLocked_, &indexWrite_, flags, indices_.data(), data);
}

Result Mesh::unlockIndexBuffer() {
  if (!indexLocked_) return RESULT_INVALID_CALL;
  indexLocked_ = false;
  if (indexWrite_) {
    dataChanged();
    // Attributes have not moved, so the face ranges come out the same and only the vertex spans
    // change. With an index out of range the old table stays, and drawSubset refuses to draw.
    if (indicesValid_) buildAttributeTable();
  }
  return RESULT_OK;
}

Result Mesh::drawSubset(uint32_t attributeId) {
  if (!device_ || vertexLocked_ || indexLocked_ || !indicesValid_) return RESULT_INVALID_CALL;
  for (size_t r = 0; r < table_.size(); ++r) {
    const AttributeRange& range = table_[r];
    if (range.attributeId != attributeId) continue;
    std::vector<MeshVertex>& list = drawLists_[r];
    // No range is without faces, so an empty list means it has not been expanded since the last
    // change. Two faces become 6 vertices, shared corners repeated.
    if (list.empty()) {
      list.reserve(range.faceCount * 3);
      for (uint32_t i = range.faceStart * 3; i < (range.faceStart + range.faceCount) * 3; ++i)
        list.push_back(vertices_[indices_[i]]);
    }
    Result result = device_->setVertexShader(FVF_POSITION_NORMAL_UV);
    if (failed(result)) return result;
    return device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_LIST, range.faceCount, list.data(), sizeof(MeshVertex));
  }
  // An attribute that no face uses is no error; nothing is drawn.
  return RESULT_OK;
}

// The constructor has already grouped the faces and vertices stay in place, so the remap is the
// identity: vertex 5 maps to 5.
Result Mesh::optimizeInplace(uint32_t, std::vector<uint32_t>* vertexRemap) {
  if (vertexLocked_ || indexLocked_) return RESULT_INVALID_CALL;
  if (vertexRemap) {
    vertexRemap->resize(vertices_.size());
    std::iota(vertexRemap->begin(), vertexRemap->end(), 0u);
  }
  return RESULT_OK;
}

// Covers vertices that no face uses too. An empty mesh returns false and leaves both outputs
// untouched.
bool Mesh::boundingBox(Float3* min, Float3* max) const {
  if (vertices_.empty()) return false;
  Float3 low = vertices_[0].position, high = low;
  for (const MeshVertex& v : vertices_) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
  }
  if (min) *min = low;
  if (max) *max = high;
  return true;
}

bool Mesh::intersectSegment(const Float3& start, const Float3& end, SegmentHit* hit) const {
  if (!indicesValid_) return false;
  const Float3 direction = end - start;
  bool found = false;
  // Beyond the largest fraction accepted, 1, so the first hit always replaces it.
  float best = 2;
  for (uint32_t f = 0; f < faceCount(); ++f) {
    const Float3& a = vertices_[indices_[f * 3]].position;
    const Float3& b = vertices_[indices_[f * 3 + 1]].position;
    const Float3& c = vertices_[indices_[f * 3 + 2]].position;
    // Moller-Trumbore, both sides of the face.
    Float3 e1 = b - a, e2 = c - a;
    Float3 p = cross(direction, e2);
    float det = dot(e1, p);
    // Near zero the segment runs parallel to the face or the face has no area; dividing would give
    // no usable fraction.
    if (std::fabs(det) < 1e-12f) continue;
    float inverse = 1.0f / det;
    Float3 s = start - a;
    float u = dot(s, p) * inverse;
    if (u < 0 || u > 1) continue;
    Float3 q = cross(s, e1);
    float v = dot(direction, q) * inverse;
    if (v < 0 || u + v > 1) continue;
    float t = dot(e2, q) * inverse;
    // Keeps the hit nearest the start: from z = 0 to z = 10, faces crossed at z = 7 and z = 4 give
    // 0.7, then 0.4, which wins. On a tie the earlier face stays.
    if (t < 0 || t > 1 || t >= best) continue;
    best = t;
    found = true;
    if (hit) {
      hit->face = f;
      hit->fraction = t;
      hit->point = start + direction * t;
    }
  }
  return found;
}

Result loadMeshFromXInMemory(const void* data, size_t size, uint32_t options, Device* device,
                             std::vector<MeshMaterial>* materials, uint32_t* materialCount, Mesh** mesh,
                             std::string* reason) {
  if (!mesh || (!data && size)) return RESULT_INVALID_ARG;
  *mesh = nullptr;
  try {
    XFileMeshData scene = buildXFileMesh(parseXFile(static_cast<const uint8_t*>(data), size));
    std::vector<uint16_t> indices(scene.indices.begin(), scene.indices.end());
    // Counted before the move below, which takes the materials out of the scene.
    if (materialCount) *materialCount = static_cast<uint32_t>(scene.materials.size());
    if (materials) *materials = std::move(scene.materials);
    *mesh = new Mesh(device, options, std::move(scene.vertices), std::move(indices), std::move(scene.attributes));
    return RESULT_OK;
  } catch (const XFileError& error) {
    if (reason) *reason = error.what();
  } catch (const std::bad_alloc&) {
    if (reason) *reason = "out of memory";
  }
  return RESULT_FAIL;
}

Result loadMeshFromX(const std::string& path, uint32_t options, Device* device, std::vector<MeshMaterial>* materials,
                     uint32_t* materialCount, Mesh** mesh, std::string* reason) {
  if (!mesh) return RESULT_INVALID_ARG;
  *mesh = nullptr;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (reason) *reason = "cannot open \"" + path + "\"";
    return RESULT_FAIL;
  }
  file.seekg(0, std::ios::end);
  std::streamoff size = file.tellg();
  // The size is checked before memory is taken for it; tellg gives -1 on failure, which must not
  // reach the cast to size_t.
  if (size < 0 || static_cast<uint64_t>(size) > XFILE_SIZE_LIMIT) {
    if (reason) *reason = "\"" + path + "\" is larger than the loader accepts";
    return RESULT_FAIL;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  file.seekg(0);
  if (!file.read(bytes.data(), size)) {
    if (reason) *reason = "cannot read \"" + path + "\"";
    return RESULT_FAIL;
  }
  return loadMeshFromXInMemory(bytes.data(), bytes.size(), options, device, materials, materialCount, mesh, reason);
}

Result computeNormals(Mesh* mesh) {
  if (!mesh) return RESULT_INVALID_ARG;
  uint8_t* vertices = nullptr;
  uint8_t* indices = nullptr;
  // Checked before locking, since the normals are computed by following the indices into the
  // vertices.
  if (!mesh->indicesValid()) return RESULT_INVALID_CALL;
  // A writable lock, so the unlock makes the next draw expand the vertices again with their new
  // normals. The indices are only read, which spares a rebuild of the table.
  if (failed(mesh->lockVertexBuffer(0, &vertices))) return RESULT_INVALID_CALL;
  if (failed(mesh->lockIndexBuffer(LOCK_READ_ONLY, &indices))) {
    // Without this the vertex buffer would stay locked and drawSubset would go on refusing.
    mesh->unlockVertexBuffer();
    return RESULT_INVALID_CALL;
  }
  computeVertexNormals(reinterpret_cast<MeshVertex*>(vertices), mesh->vertexCount(),
                       reinterpret_cast<const uint16_t*>(indices), size_t{mesh->faceCount()} * 3);
  mesh->unlockIndexBuffer();
  mesh->unlockVertexBuffer();
  return RESULT_OK;
}

}  // namespace platform
