#pragma once
// Static ".x" meshes. A MeshInstance is both an entry of the mesh cache, which
// owns the loaded mesh, its materials and textures, and the copy a game object
// keeps, which shares those pointers and adds its own placement, scale,
// bounds, visibility and alpha. Only `release` on a cache entry frees what is
// shared; an instance frees only its own world-vertex copy.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/body_frame.h"
#include "engine/vec3.h"
#include "platform/d3dx_mesh.h"
#include "platform/graphics.h"

inline constexpr int MESH_CACHE_SIZE = 40;
// The longest ".x" file name a cache entry holds.
inline constexpr size_t MESH_NAME_LIMIT = 51;
// The fixed turn of every loaded mesh about x: meshes authored with +z up
// stand with +z along the world's +y. The game turns by 1.57, not pi / 2.
inline constexpr double MESH_LOAD_TURN = 1.57;

struct WorldPlacement;

class MeshInstance {
 public:
  MeshInstance();

  // Puts every field to its starting value (no mesh, mirrored addressing,
  // reset frame, unit scale, visible, 100 hit points, opaque).
  void init();
  // Takes the cached mesh of this name, loading it into the next cache entry
  // first when it is not there. A file that cannot be loaded or cached ends
  // the program with an error box.
  void setMesh(const std::string& fileName);
  // On a cache entry: loads "xfiles/" + fileName under the game folder, its
  // material textures, turns
  // every vertex by MESH_LOAD_TURN about x and recomputes the normals.
  void load(const std::string& fileName);
  // On a cache entry: frees everything the entry owns.
  void release();
  // Frees this instance's world-vertex copy.
  void releaseWorldVertices();
  void draw();
  // worldVertices = every vertex placed by the frame's orientation, position
  // and the scale (positions only, in the first 12 bytes of each record).
  // Kept while the mesh's data, the axes, the position and the scale stay
  // as they were, so a hull that stands still is placed once.
  void computeWorldVertices();
  // The box of the world vertices relative to the frame's position, and the
  // radius of its half diagonal with each axis truncated to whole units.
  void computeBounds();

  platform::Mesh* mesh = nullptr;
  platform::Material* materials = nullptr;  // subsetCount entries
  platform::Texture** textures = nullptr;   // subsetCount entries, null where untextured
  uint32_t subsetCount = 0;
  std::vector<platform::MeshMaterial>* fileMaterials = nullptr;
  std::vector<uint32_t>* vertexRemap = nullptr;
  platform::MeshVertex* worldVertices = nullptr;  // one record per vertex, within worldPlacement
  // The world vertices with what they were made from and the hit test's
  // faces made from them. Instances copied from one another share it as they
  // share worldVertices, so a copy sees a placement that is not its own and
  // places the vertices again.
  WorldPlacement* worldPlacement = nullptr;
  int32_t textureAddressMode = platform::TADDRESS_MIRROR;
  std::string name;
  BodyFrame frame;
  Vec3 scale;
  Vec3 boxMax;
  Vec3 boxMin;
  float radius = 0;
  uint8_t visible = 0;
  int32_t hitPoints = 0;
  float alpha = 0;
};

// The cache's entries, created by the game set-up, and how many are in use.
extern MeshInstance* meshCache;
extern int meshCacheCount;

// MESH_CACHE_SIZE fresh entries, none in use.
void createMeshCache();
// Releases the entries in use and frees the cache.
void destroyMeshCache();

// The first entry of exactly this name; count when there is none, and 1 when
// count is 0 (callers compare with the count they passed).
int findCachedMesh(const std::string& name, const MeshInstance* cache, int count);

// True when the segment from start to end crosses the mesh as placed, seen
// from above: every face is stretched to y -1000..1000 first. out receives the
// crossing nearest (refX, refY, refZ); it is not written on a miss.
bool intersectSegmentMesh(float refX, float refY, float refZ, MeshInstance* mesh, const Vec3& start,
                          const Vec3& end, Vec3& out);

// Zeros, then diffuse = ambient = (r, g, b, a).
void initMaterial(platform::Material& material, float r, float g, float b, float a);
