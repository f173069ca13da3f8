#pragma once
// A static mesh as the ".x" writer takes it, and the convex building blocks
// the ships are assembled from.
//
// Meshes are authored with +z up, as the game's loader expects: it turns
// every vertex a quarter turn about x, (x, y, z) -> (x, z, -y). The builders
// below take ship coordinates (right, forward, up) and store them as
// (right, -forward, up), so after the loader's turn the nose points along the
// object's forward axis, the world's +z for an object that is not turned.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float k);
Vec3 cross(Vec3 a, Vec3 b);
float dot(Vec3 a, Vec3 b);
Vec3 normalised(Vec3 a);

struct MeshMaterial {
  Rgba diffuse{1, 1, 1, 1};
  float power = 20;
  Rgba specular{0.3f, 0.3f, 0.3f, 1};
  Rgba emissive{0, 0, 0, 1};
  std::string texture;  // file name beside the mesh; empty: none
};

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::array<float, 2>> uvs;
  std::vector<std::array<uint16_t, 3>> faces;
  std::vector<int> faceMaterials;
  std::vector<MeshMaterial> materials;
};

// Ship coordinates to authored coordinates.
Vec3 ship(float right, float forward, float up);

// One convex solid: corner points and faces as loops of corner indices.
// The faces are turned outward from the solid's centre when added, so the
// loops may go either way round.
struct ConvexPart {
  std::vector<Vec3> points;  // authored coordinates
  std::vector<std::vector<int>> loops;
};

// A box between two opposite corners given in ship coordinates, with its top
// face (the +up side) scaled by `topScale` about its centre.
ConvexPart box(Vec3 minShip, Vec3 maxShip, float topScale = 1.0f);
// A convex outline seen from above, (right, forward) pairs, extruded from
// `bottom` to `top`; the top outline is scaled by `topScale` about its centre.
ConvexPart slab(const std::vector<std::array<float, 2>>& outline, float bottom, float top, float topScale = 1.0f);
enum class Axis { Right, Forward, Up };
// A cylinder, cone or frustum along an axis through `centreShip`.
ConvexPart tube(Vec3 centreShip, Axis axis, float length, float radiusStart, float radiusEnd, int segments);
// An ellipsoid with the given radii along right, forward and up.
ConvexPart ellipsoid(Vec3 centreShip, Vec3 radiiShip, int segments, int rings);

class MeshBuilder {
 public:
  // Returns the material's index.
  int addMaterial(const MeshMaterial& material);
  // Flat-shaded faces; texture coordinates are the authored x and y over
  // `textureSpan` units (a view from above), so panel lines run along the hull.
  void add(const ConvexPart& part, int material, float textureSpan);
  const Mesh& mesh() const { return mesh_; }

 private:
  Mesh mesh_;
};

// The text form of ".x": header, the templates used, one frame holding the
// mesh with normals, texture coordinates and its material list.
std::string xFileText(const Mesh& mesh, const std::string& name);

}  // namespace datagen
