/*
 * Loads mesh files into one fixed cache, draws instances of them, and places their vertices in the
 * world for bounds and segment tests. `setMesh` finds or loads a cache entry and copies its
 * pointers, so instances share the mesh, materials and textures while the entry owns them. The
 * placed vertices belong to the single instance: `computeBounds` and `intersectSegmentMesh` both
 * start with `computeWorldVertices`, which works again only when the frame, scale or mesh version
 * has changed. `createMeshCache` provides the slots that `setMesh` fills, and `destroyMeshCache`
 * frees what the entries own.
 */
#include "engine/mesh_instance.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/file_access.h"
#include "engine/game_folder.h"
#include "engine/matrix4.h"
#include "engine/named_cache.h"
#include "engine/recycled_blocks.h"
#include "engine/texture_cache.h"
#include "engine/triangle.h"
#include "engine/utilities.h"
#include "platform/d3dx_math.h"
#include "platform/d3dx_texture.h"
#include "platform/system.h"
#include "shell/application.h"

// The first `meshCacheCount` entries hold loaded meshes; the rest are only initialised.
MeshInstance* meshCache = nullptr;
int meshCacheCount = 0;

namespace {

const char* const MESH_FOLDER = "xfiles";

platform::Device* currentDevice() { return activeApplication ? activeApplication->device : nullptr; }

std::string meshFolderPath(const std::string& name) { return gamePath(std::string(MESH_FOLDER) + "/" + name); }

// Callers rely on this never returning and carry on as if the load had worked. The cause is
// narrowed in order: a path that resolves means the loader refused the contents, a name that
// merely exists is something other than a readable file, and otherwise nothing is there.
[[noreturn]] void meshLoadFailed(const std::string& fileName) {
  std::error_code error;
  const std::string problem = !resolveDataFile(MESH_FOLDER, fileName).empty() ? "cannot be loaded as a mesh"
                              : std::filesystem::exists(meshFolderPath(fileName), error) ? "is not a readable file"
                                                                                          : "is missing";
  reportFileProblem(meshFolderPath(fileName), problem, "the game ends");
  platform::messageBox(activeApplication ? activeApplication->window : nullptr, "Error read X file   " + fileName,
                       "Error", platform::MESSAGE_BOX_ERROR);
  if (activeApplication) activeApplication->shutdown();
  platform::exitProcess(1);
}

Matrix4 toMatrix4(const platform::Matrix& m) {
  Matrix4 r;
  // Shifts indices 0..3 to 1..4; row 0 and column 0 stay 0 as `Matrix4` expects.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i + 1][j + 1] = m.m[i][j];
  return r;
}

Vec3 positionOf(const platform::MeshVertex& v) { return Vec3(v.position.x, v.position.y, v.position.z); }

// Compares bits rather than values: a frame holding not-a-number still matches itself, and 0
// against -0 merely costs a fresh placement.
bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

}  // namespace

// One face of the hit test: its corners sorted by height and stretched to
// y -1000..1000, and the normal of that sliver.
struct HitFace {
  // After `makeHitFaces`, corner[0] is the lowest, corner[2] the highest, and corner[1] keeps its
  // own height.
  Vec3 corner[3];
  Vec3 normal;
};

// One instance's vertices in world space, kept with the inputs they came from so that an unmoved
// mesh is not transformed again.
struct WorldPlacement {
  // Every hull born in play makes one.
  static void* operator new(std::size_t size) { return takeRecycledBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { giveBackRecycledBlock(block, size); }

  // What the vertices were placed from.
  uint64_t meshVersion = 0;
  Vec3 forward, up, right, position, scale;
  // False from the start of a placement until its last vertex is written, so a failed one is never
  // taken for a match.
  bool placed = false;
  std::vector<platform::MeshVertex, RecyclingAllocator<platform::MeshVertex>> vertices;
  // Made on the first hit test of this placement.
  std::vector<HitFace, RecyclingAllocator<HitFace>> faces;
  bool facesMade = false;

  bool matches(const platform::Mesh& mesh, const BodyFrame& frame, const Vec3& scale_) const {
    return placed && meshVersion == mesh.version() && sameBits(forward, frame.forward) && sameBits(up, frame.up) &&
           sameBits(right, frame.right) && sameBits(position, frame.position) && sameBits(scale, scale_);
  }
};

MeshInstance::MeshInstance() { frame.reset(); }

// Forgets the pointers without freeing them, so it suits a fresh entry or an instance that only
// borrows; an entry that owns its data goes through `release`.
void MeshInstance::init() {
  mesh = nullptr;
  materials = nullptr;
  textures = nullptr;
  subsetCount = 0;
  worldVertices = nullptr;
  textureAddressMode = platform::TADDRESS_MIRROR;
  frame.reset();
  scale = Vec3(1, 1, 1);
  visible = 1;
  hitPoints = 100;
  alpha = 1.0f;
}

int findCachedMesh(const std::string& name, const MeshInstance* cache, int count) {
  return findCachedByName(name, cache, count, &MeshInstance::name);
}

void MeshInstance::setMesh(const std::string& fileName) {
  // A full cache or a name too long for an entry cannot be cached: treated
  // as a file that cannot be loaded.
  if (fileName.size() > MESH_NAME_LIMIT) meshLoadFailed(fileName);
  // The loader runs only for a name not yet cached; later instances with that name do not touch
  // the file.
  const MeshInstance& entry = findOrLoadCached(
      fileName, meshCache, meshCacheCount, MESH_CACHE_SIZE, &MeshInstance::name,
      [&](MeshInstance& slot) { slot.load(fileName); }, [&](const char*) { meshLoadFailed(fileName); });
  // Borrowed from the entry. Calling `release` on such an instance would free data that other
  // instances still use.
  mesh = entry.mesh;
  materials = entry.materials;
  textures = entry.textures;
  subsetCount = entry.subsetCount;
  fileMaterials = entry.fileMaterials;
  name = fileName;
}

// Fills a cache slot. The steps build on one another: materials and textures by subset, faces
// sorted by subset, vertices turned, then normals from the turned vertices.
void MeshInstance::load(const std::string& fileName) {
  name = fileName;
  platform::Device* device = currentDevice();
  auto* loadedMaterials = new std::vector<platform::MeshMaterial>;
  uint32_t count = 0;
  // Under the game folder like every other data file, matched regardless of
  // letter case when the plain name is not there. Anything but a readable
  // regular file is missing: opening a pipe by that name would never return.
  const std::string path = resolveDataFile(MESH_FOLDER, fileName);
  // Starts as a failure, so an unresolved path leaves by the same way as a file the loader
  // refuses.
  platform::Result result = platform::RESULT_FAIL;
  if (!path.empty())
    result = platform::loadMeshFromX(path, platform::MESH_SYSTEMMEM, device, loadedMaterials, &count, &mesh);
  if (platform::failed(result)) {
    // Freed here because the next call does not return.
    delete loadedMaterials;
    meshLoadFailed(fileName);
  }
  fileMaterials = loadedMaterials;
  subsetCount = count;

  // Both arrays are indexed by subset number, the same number `drawSubset` takes.
  materials = new platform::Material[subsetCount];
  textures = new platform::Texture*[subsetCount];
  for (uint32_t i = 0; i < subsetCount; ++i) {
    const platform::MeshMaterial& source = (*fileMaterials)[i];
    materials[i] = source.material;
    // X files store no ambient colour, so the diffuse one stands in.
    materials[i].ambient = materials[i].diffuse;
    // Set before anything can skip ahead, since `draw` and `release` read this entry for every
    // subset.
    textures[i] = nullptr;
    if (source.textureFileName.empty()) continue;
    std::string path = resolveDataFile(MESH_FOLDER, source.textureFileName);
    if (path.empty() || platform::failed(platform::createTextureFromFile(device, path, &textures[i]))) {
      // A picture that fails to load does not end the game: the subset is drawn without a texture.
      textures[i] = nullptr;
      if (device) reportPictureNotLoaded(path.empty() ? meshFolderPath(source.textureFileName) : path);
    }
  }

  vertexRemap = new std::vector<uint32_t>;
  // Groups the faces by subset, so that a subset can be drawn as one run.
  mesh->optimizeInplace(platform::MESHOPT_ATTRSORT, vertexRemap);

  // The turn is written into the mesh's own vertices, so drawing, bounds and hit tests all start
  // from the same turned shape.
  const Matrix4 turn = Matrix4::rotationAxis(Vec3(1, 0, 0), MESH_LOAD_TURN);
  uint8_t* bytes = nullptr;
  if (platform::succeeded(mesh->lockVertexBuffer(0, &bytes))) {
    auto* vertices = reinterpret_cast<platform::MeshVertex*>(bytes);
    for (uint32_t i = 0; i < mesh->vertexCount(); ++i) {
      Vec3 p = turn.transformPoint(positionOf(vertices[i]));
      vertices[i].position = {p.x, p.y, p.z};
    }
    mesh->unlockVertexBuffer();
  }
  // Must follow the turn: the loop above moves positions only, and normals from before it would
  // point the old way.
  platform::computeNormals(mesh);
  worldVertices = nullptr;
}

// Meant for the cache entry that loaded the data. Pointers are nulled as they are freed, so a
// second call finds nothing to free.
void MeshInstance::release() {
  delete[] materials;
  materials = nullptr;
  if (textures) {
    // Needs `subsetCount`, which is therefore cleared only further down.
    for (uint32_t i = 0; i < subsetCount; ++i)
      if (textures[i]) textures[i]->release();
  }
  delete[] textures;
  textures = nullptr;
  if (mesh) mesh->release();
  mesh = nullptr;
  // The loader's material list and the vertex remap go with the entry too.
  delete fileMaterials;
  fileMaterials = nullptr;
  delete vertexRemap;
  vertexRemap = nullptr;
  subsetCount = 0;
  releaseWorldVertices();
}

// `worldVertices` points into the placement's vector, so the two have to go together.
void MeshInstance::releaseWorldVertices() {
  delete worldPlacement;
  worldPlacement = nullptr;
  worldVertices = nullptr;
}

void MeshInstance::draw() {
  platform::Device* device = currentDevice();
  if (!visible || !device || !mesh) return;

  platform::Matrix scaling, orientation, lookAt, translation, world, scaledTurn;
  platform::matrixScaling(&scaling, scale.x, scale.y, scale.z);
  // A look-at matrix from the origin turns world directions into the frame's view; its inverse,
  // taken below, turns the model from its own axes onto the frame's.
  platform::matrixLookAtLH(&lookAt, {0, 0, 0}, {frame.forward.x, frame.forward.y, frame.forward.z},
                           {frame.up.x, frame.up.y, frame.up.z});
  platform::matrixIdentity(&orientation);
  platform::matrixInverse(&orientation, nullptr, lookAt);
  platform::matrixTranslation(&translation, frame.position.x, frame.position.y, frame.position.z);
  // With row vectors the left factor acts first: scale, turn, then move. At scale 2, unturned and
  // at (10, 0, 0), vertex (1, 0, 0) lands at x = 12; moving before scaling would give 22.
  platform::matrixMultiply(&scaledTurn, scaling, orientation);
  platform::matrixMultiply(&world, scaledTurn, translation);
  device->setTransform(platform::TRANSFORM_WORLD, world);

  device->setTextureStageState(0, platform::TSS_COLORARG1, platform::TA_TEXTURE);
  device->setTextureStageState(0, platform::TSS_ALPHAARG1, platform::TA_TEXTURE);
  device->setTextureStageState(0, platform::TSS_MIPFILTER, platform::TEXF_LINEAR);
  device->setTextureStageState(0, platform::TSS_MINFILTER, platform::TEXF_LINEAR);
  device->setTextureStageState(0, platform::TSS_MAGFILTER, platform::TEXF_LINEAR);
  device->setTextureStageState(0, platform::TSS_COLORARG1, platform::TA_TEXTURE);
  device->setTextureStageState(0, platform::TSS_COLORARG2, platform::TA_DIFFUSE);
  // Replaces the ALPHAARG1 set above: alpha is taken from the diffuse colour, which carries the
  // instance's `alpha`, and not from the texture.
  device->setTextureStageState(0, platform::TSS_ALPHAARG1, platform::TA_DIFFUSE);
  device->setTextureStageState(0, platform::TSS_COLOROP, platform::TOP_MODULATE);
  device->setRenderState(platform::RS_SHADEMODE, platform::SHADE_GOURAUD);
  device->setTextureStageState(0, platform::TSS_ADDRESSU, static_cast<uint32_t>(textureAddressMode));
  device->setTextureStageState(0, platform::TSS_ADDRESSV, static_cast<uint32_t>(textureAddressMode));

  platform::Material material;
  // One near-white material serves all subsets, so differences in colour between them come from
  // the textures and not from the file's materials.
  initMaterial(material, 0.95f, 0.95f, 0.95f, 1.0f);
  material.diffuse.a = alpha;
  device->setMaterial(material);

  for (uint32_t i = 0; i < subsetCount; ++i) {
    platform::Texture* texture = textures ? textures[i] : nullptr;
    // `currentTexture` mirrors what stage 0 holds. Code that sets that stage without updating it
    // would make this test skip a change that is needed.
    if (texture != currentTexture) {
      device->setTexture(0, texture);
      currentTexture = texture;
    }
    device->setRenderState(platform::RS_ALPHABLENDENABLE, 0);
    // At alpha 1 the subset is drawn opaque; at 0.5, say, blending is on, and it remains on when
    // `draw` returns.
    if (alpha != 1.0f) device->setRenderState(platform::RS_ALPHABLENDENABLE, 1);
    mesh->drawSubset(i);
  }

  platform::Matrix identity;
  // Puts the world transform back, so geometry drawn next in world coordinates is not moved by
  // this mesh.
  device->setTransform(platform::TRANSFORM_WORLD, *platform::matrixIdentity(&identity));
}

// Fills in positions only; the other fields of the placed vertices do not follow the mesh.
void MeshInstance::computeWorldVertices() {
  if (!mesh) return;
  if (worldPlacement && worldPlacement->matches(*mesh, frame, scale)) {
    // Set again even on a match, because `init` clears this pointer without dropping the
    // placement.
    worldVertices = worldPlacement->vertices.data();
    return;
  }
  // Worked out on a copy, so the `orientation` stored in the instance's own frame stays as it was.
  BodyFrame turned = frame;
  turned.position = Vec3(0, 0, 0);
  turned.updateOrientation();
  platform::Matrix scaling, rotation, translation, scaledTurn, placed;
  platform::matrixScaling(&scaling, scale.x, scale.y, scale.z);
  rotation = toDeviceMatrix(turned.orientation);
  platform::matrixTranslation(&translation, frame.position.x, frame.position.y, frame.position.z);
  platform::matrixMultiply(&scaledTurn, scaling, rotation);
  platform::matrixMultiply(&placed, scaledTurn, translation);
  const Matrix4 m = toMatrix4(placed);

  // The records are reused from the last placement: a moving hull costs no
  // allocation.
  if (!worldPlacement) worldPlacement = new WorldPlacement;
  WorldPlacement& cache = *worldPlacement;
  // Cleared before the vertices are overwritten: if the lock below fails, the next call tries
  // again and the hit test refuses this placement.
  cache.placed = false;
  cache.facesMade = false;
  cache.vertices.resize(mesh->vertexCount());
  // Taken after the resize, which may have moved the storage.
  worldVertices = cache.vertices.data();
  uint8_t* bytes = nullptr;
  if (platform::failed(mesh->lockVertexBuffer(platform::LOCK_READ_ONLY, &bytes))) return;
  const auto* vertices = reinterpret_cast<const platform::MeshVertex*>(bytes);
  for (uint32_t i = 0; i < mesh->vertexCount(); ++i) {
    Vec3 p = m.transformPoint(positionOf(vertices[i]));
    worldVertices[i].position = {p.x, p.y, p.z};
  }
  mesh->unlockVertexBuffer();
  cache.meshVersion = mesh->version();
  cache.forward = frame.forward;
  cache.up = frame.up;
  cache.right = frame.right;
  cache.position = frame.position;
  cache.scale = scale;
  cache.placed = true;
}

// The box is relative to the frame's position but lies along the world axes, so turning the mesh
// changes it as well as scaling does.
void MeshInstance::computeBounds() {
  computeWorldVertices();
  // Starts inside out so that the first vertex replaces both ends. With no vertices it stays that
  // way, and `radius` comes out at about 1.7 million.
  boxMax = Vec3(-999999, -999999, -999999);
  boxMin = Vec3(999999, 999999, 999999);
  const uint32_t count = worldVertices && mesh ? mesh->vertexCount() : 0;
  for (uint32_t i = 0; i < count; ++i) {
    Vec3 d = positionOf(worldVertices[i]) - frame.position;
    if (d.x > boxMax.x) boxMax.x = d.x;
    if (d.y > boxMax.y) boxMax.y = d.y;
    if (d.z > boxMax.z) boxMax.z = d.z;
    if (d.x < boxMin.x) boxMin.x = d.x;
    if (d.y < boxMin.y) boxMin.y = d.y;
    if (d.z < boxMin.z) boxMin.z = d.z;
  }
  Vec3 centre((boxMin.x + boxMax.x) / 2, (boxMin.y + boxMax.y) / 2, (boxMin.z + boxMax.z) / 2);
  auto extentOf = [](float low, float high) {
    // Fractions are dropped before the larger size is chosen: -3.7 and 2.9 give 3.
    return static_cast<float>(std::max(std::abs(std::trunc(low)), std::abs(std::trunc(high))));
  };
  Vec3 extent(extentOf(boxMin.x, boxMax.x), extentOf(boxMin.y, boxMax.y), extentOf(boxMin.z, boxMax.z));
  // Measured from the box's centre to the extents, not as half the diagonal. A box from -4 to 2 on
  // every axis has centre -1 and extent 4, so the radius is the square root of 75, about 8.66.
  radius = distance(centre, extent);
}

namespace {

// The faces of the placed vertices as the hit test sees them from above.
void makeHitFaces(WorldPlacement& cache, const uint16_t* indices, uint32_t faceCount) {
  cache.faces.resize(faceCount);
  for (uint32_t f = 0; f < faceCount; ++f) {
    HitFace& face = cache.faces[f];
    Vec3* corner = face.corner;
    for (int k = 0; k < 3; ++k) corner[k] = positionOf(cache.vertices[indices[f * 3 + k]]);
    // Two passes already sort three corners: heights 3, 2, 1 become 2, 1, 3 and then 1, 2, 3.
    // Further passes change nothing.
    for (int pass = 0; pass < 10; ++pass) {
      if (corner[0].y > corner[1].y) std::swap(corner[0], corner[1]);
      if (corner[1].y > corner[2].y) std::swap(corner[1], corner[2]);
    }
    // Heights 2, 5, 9 become -1000, 5, 1000 while x and z stay, so the outline from above is kept
    // and a level segment can meet a face that was nearly flat.
    corner[0].y = -1000;
    corner[2].y = 1000;
    // Comes after the stretch, since the plane test needs the normal of the stretched face.
    face.normal = triangleNormal(corner[0], corner[1], corner[2]);
  }
  cache.facesMade = true;
}

}  // namespace

// Among the faces the segment crosses, picks the point nearest to the reference point, which need
// not be the segment's start. On a miss `out` keeps its old value.
bool intersectSegmentMesh(float refX, float refY, float refZ, MeshInstance* mesh, const Vec3& start,
                          const Vec3& end, Vec3& out) {
  double best = 1e8;
  bool hit = false;
  if (!mesh || !mesh->mesh) return false;
  mesh->computeWorldVertices();
  platform::Mesh& data = *mesh->mesh;
  uint8_t* vertexBytes = nullptr;
  uint8_t* indexBytes = nullptr;
  if (!mesh->worldVertices || !data.indicesValid()) return false;
  // `computeWorldVertices` makes the placement whenever there is a mesh, so the pointer is set
  // here.
  WorldPlacement& cache = *mesh->worldPlacement;
  // Vertices that could not be read are no placement to test against.
  if (!cache.placed) return false;
  if (platform::failed(data.lockVertexBuffer(platform::LOCK_READ_ONLY, &vertexBytes))) return false;
  if (platform::failed(data.lockIndexBuffer(platform::LOCK_READ_ONLY, &indexBytes))) {
    // Undoes the first lock, so that no buffer is left locked on this way out.
    data.unlockVertexBuffer();
    return false;
  }
  // Built once per placement; further segments against an unmoved mesh reuse the faces.
  if (!cache.facesMade) makeHitFaces(cache, reinterpret_cast<const uint16_t*>(indexBytes), data.faceCount());
  // A segment of no length runs parallel to every plane.
  const bool noLength = start.x == end.x && start.y == end.y && start.z == end.z;
  const size_t faceCount = noLength ? 0 : cache.faces.size();
  const Vec3 d = end - start;
  const Vec3 reference(refX, refY, refZ);
  for (size_t f = 0; f < faceCount; ++f) {
    const HitFace& face = cache.faces[f];
    Vec3 p;
    // The plane test has to run first, as it supplies the point `p` that the triangle test checks.
    if (intersectSegmentPlaneAt(start, d, face.corner[0], face.normal, p) &&
        pointInTriangle(p, face.corner[0], face.corner[1], face.corner[2])) {
      hit = true;
      const double away = distance(p, reference);
      if (away < best) {
        best = away;
        out = p;
      }
    }
  }
  data.unlockIndexBuffer();
  data.unlockVertexBuffer();
  return hit;
}

void initMaterial(platform::Material& material, float r, float g, float b, float a) {
  material = platform::Material{};
  material.diffuse = {r, g, b, a};
  material.ambient = {r, g, b, a};
}

// Can be called again to start afresh, but instances set from the earlier cache then hold freed
// pointers and need `setMesh` once more.
void createMeshCache() {
  destroyMeshCache();
  meshCache = new MeshInstance[MESH_CACHE_SIZE];
  for (int i = 0; i < MESH_CACHE_SIZE; ++i) meshCache[i].init();
  meshCacheCount = 0;
}

void destroyMeshCache() {
  if (meshCache) {
    // Only loaded entries own anything, and they must be released before the array that holds
    // their pointers is deleted.
    for (int i = 0; i < meshCacheCount; ++i) meshCache[i].release();
    delete[] meshCache;
  }
  meshCache = nullptr;
  meshCacheCount = 0;
}
