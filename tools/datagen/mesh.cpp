/*
 * Builds convex solids as corner points plus loops of corner indices, turns them into flat-shaded
 * triangles and prints the result as ".x" text. The shape functions pass their corners through
 * ship(), so a ConvexPart already holds authored coordinates when MeshBuilder::add() receives it.
 * There each loop is turned outward, given its own vertices and appended to one growing Mesh,
 * which xFileText() only reads. Material numbers come from addMaterial(), and add() stores them
 * unchecked.
 */
#include "tools/datagen/mesh.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace datagen {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 normalised(Vec3 a) {
  float len = std::sqrt(dot(a, a));
  // A vector this short has no usable direction, so it becomes +z instead of causing a division by
  // zero.
  return len > 1e-9f ? a * (1.0f / len) : Vec3{0, 0, 1};
}

// Negating one axis mirrors the shape and so reverses the winding of its loops. The builders can
// ignore this because add() settles the winding later.
Vec3 ship(float right, float forward, float up) { return {right, -forward, up}; }

namespace {
constexpr float kPi = 3.14159265f;

Vec3 shipPoint(Vec3 s) { return ship(s.x, s.y, s.z); }

// Rings of points joined by quads, with caps; a ring of radius 0 is one point.
void addRingSides(ConvexPart& part, const std::vector<int>& a, const std::vector<int>& b) {
  // Rings of more than one point must be equally long, since the same i and j index both. A
  // one-point ring repeats its single index.
  size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    std::vector<int> loop;
    // Skipping a repeated index turns the quad at a one-point ring into a triangle: apex 8 over
    // corners 1 and 2 gives {8, 2, 1}, not {8, 8, 2, 1}.
    auto push = [&](int v) {
      if (loop.empty() || loop.back() != v) loop.push_back(v);
    };
    push(a[a.size() == 1 ? 0 : i]);
    push(a[a.size() == 1 ? 0 : j]);
    push(b[b.size() == 1 ? 0 : j]);
    push(b[b.size() == 1 ? 0 : i]);
    if (loop.size() >= 3 && loop.front() != loop.back()) part.loops.push_back(loop);
    else if (loop.size() >= 4) part.loops.push_back({loop[0], loop[1], loop[2]});
  }
}
}  // namespace

ConvexPart box(Vec3 lo, Vec3 hi, float topScale) {
  ConvexPart part;
  float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
  for (int level = 0; level < 2; ++level) {
    float k = level == 0 ? 1.0f : topScale, z = level == 0 ? lo.z : hi.z;
    float xs[4] = {lo.x, hi.x, hi.x, lo.x}, ys[4] = {lo.y, lo.y, hi.y, hi.y};
    // Corners 0 to 3 are the bottom and 4 to 7 the top, with i + 4 above i; the loops below rely
    // on that order. With x from -2 to 2 and topScale 0.5, the top runs from -1 to 1.
    for (int i = 0; i < 4; ++i) part.points.push_back(shipPoint({cx + (xs[i] - cx) * k, cy + (ys[i] - cy) * k, z}));
  }
  part.loops = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  return part;
}

ConvexPart slab(const std::vector<std::array<float, 2>>& outline, float bottom, float top, float topScale) {
  ConvexPart part;
  // The centre is the mean of the corners, not of the area, so a side with more corners pulls the
  // scaled top towards it.
  float cx = 0, cy = 0;
  for (const auto& p : outline) {
    cx += p[0];
    cy += p[1];
  }
  cx /= static_cast<float>(outline.size());
  cy /= static_cast<float>(outline.size());
  int n = static_cast<int>(outline.size());
  std::vector<int> lower, upper;
  for (const auto& p : outline) {
    lower.push_back(static_cast<int>(part.points.size()));
    part.points.push_back(shipPoint({p[0], p[1], bottom}));
  }
  for (const auto& p : outline) {
    upper.push_back(static_cast<int>(part.points.size()));
    part.points.push_back(shipPoint({cx + (p[0] - cx) * topScale, cy + (p[1] - cy) * topScale, top}));
  }
  part.loops.push_back(lower);
  part.loops.push_back(upper);
  // The remainder joins the last corner back to the first, closing the wall.
  for (int i = 0; i < n; ++i) part.loops.push_back({lower[i], lower[(i + 1) % n], upper[(i + 1) % n], upper[i]});
  return part;
}

ConvexPart tube(Vec3 c, Axis axis, float length, float r0, float r1, int segments) {
  ConvexPart part;
  // `along` runs down the axis from the centre, u and v across it.
  auto place = [&](float along, float u, float v) {
    switch (axis) {
      case Axis::Right: return shipPoint({c.x + along, c.y + u, c.z + v});
      case Axis::Forward: return shipPoint({c.x + u, c.y + along, c.z + v});
      case Axis::Up: break;
    }
    return shipPoint({c.x + u, c.y + v, c.z + along});
  };
  std::vector<int> rings[2];
  float radii[2] = {r0, r1};
  for (int end = 0; end < 2; ++end) {
    float along = (end == 0 ? -0.5f : 0.5f) * length;
    // A radius of zero or less shrinks this end to a point, which needs no cap.
    if (radii[end] <= 0) {
      rings[end].push_back(static_cast<int>(part.points.size()));
      part.points.push_back(place(along, 0, 0));
      continue;
    }
    for (int i = 0; i < segments; ++i) {
      // The half step puts flat sides, not corners, square to the axes when there are four
      // segments. The corners then lie at 45, 135, 225 and 315 degrees, and the flats are about
      // 0.707 of the radius from the axis.
      float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
      rings[end].push_back(static_cast<int>(part.points.size()));
      part.points.push_back(place(along, std::cos(a) * radii[end], std::sin(a) * radii[end]));
    }
    part.loops.push_back(rings[end]);
  }
  addRingSides(part, rings[0], rings[1]);
  return part;
}

ConvexPart ellipsoid(Vec3 c, Vec3 r, int segments, int rings) {
  ConvexPart part;
  std::vector<std::vector<int>> levels;
  for (int j = 0; j <= rings; ++j) {
    // Latitude climbs from pole to pole: four rings give -90, -45, 0, 45 and 90 degrees. At least
    // two are needed, as one yields just the poles and no faces.
    float lat = -kPi / 2 + kPi * static_cast<float>(j) / static_cast<float>(rings);
    std::vector<int> level;
    // Each pole is a single point, so the neighbouring band becomes triangles and no cap is
    // needed.
    if (j == 0 || j == rings) {
      level.push_back(static_cast<int>(part.points.size()));
      part.points.push_back(shipPoint({c.x, c.y, c.z + r.z * std::sin(lat)}));
    } else {
      for (int i = 0; i < segments; ++i) {
        float lon = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        level.push_back(static_cast<int>(part.points.size()));
        part.points.push_back(shipPoint({c.x + r.x * std::cos(lat) * std::cos(lon),
                                         c.y + r.y * std::cos(lat) * std::sin(lon), c.z + r.z * std::sin(lat)}));
      }
    }
    levels.push_back(level);
  }
  for (size_t j = 0; j + 1 < levels.size(); ++j) addRingSides(part, levels[j], levels[j + 1]);
  return part;
}

int MeshBuilder::addMaterial(const MeshMaterial& material) {
  mesh_.materials.push_back(material);
  return static_cast<int>(mesh_.materials.size()) - 1;
}

void MeshBuilder::add(const ConvexPart& part, int material, float textureSpan) {
  // The mean of the corners lies inside a convex solid, which is what makes the outward test below
  // work. A hollow or dented shape could get faces turned inward.
  Vec3 centre;
  for (const Vec3& p : part.points) centre = centre + p;
  centre = centre * (1.0f / static_cast<float>(part.points.size()));
  for (const auto& loop : part.loops) {
    if (loop.size() < 3) continue;
    Vec3 faceCentre;
    for (int i : loop) faceCentre = faceCentre + part.points[i];
    faceCentre = faceCentre * (1.0f / static_cast<float>(loop.size()));
    Vec3 n = cross(part.points[loop[1]] - part.points[loop[0]], part.points[loop[2]] - part.points[loop[0]]);
    // Newell's sum is steadier than one corner for slightly uneven loops.
    Vec3 newell;
    // Round a closed loop these cross products add up to twice the area along the normal, wherever
    // the origin lies; a unit square gives length 2.
    for (size_t i = 0; i < loop.size(); ++i) {
      Vec3 a = part.points[loop[i]], b = part.points[loop[(i + 1) % loop.size()]];
      newell = newell + cross(a, b);
    }
    if (dot(newell, newell) > 1e-12f) n = newell;
    // A loop without area has no direction to face, so it adds no vertices either.
    if (dot(n, n) < 1e-12f) continue;
    // A normal pointing back towards the solid's centre is reversed. The corner order must be
    // reversed with it, as is done where the corners are read below.
    bool flip = dot(n, faceCentre - centre) < 0;
    if (flip) n = n * -1.0f;
    Vec3 normal = normalised(n);
    // Texture coordinates from the view along the face's main axis.
    float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    uint16_t first = static_cast<uint16_t>(mesh_.positions.size());
    // The highest index handed out is 65534. The check comes before this loop's vertices are
    // added, but a throw leaves the part's earlier faces in the mesh.
    if (mesh_.positions.size() + loop.size() > 65535) throw std::runtime_error("mesh too large for 16-bit indices");
    for (size_t k = 0; k < loop.size(); ++k) {
      const Vec3& p = part.points[loop[flip ? loop.size() - 1 - k : k]];
      float u, v;
      // Dropping the largest normal component stretches the picture least. Ties go to z first,
      // then x.
      if (az >= ax && az >= ay) {
        u = p.x;
        v = p.y;
      } else if (ax >= ay) {
        u = p.y;
        v = -p.z;
      } else {
        u = p.x;
        v = -p.z;
      }
      // Faces share no vertices, which keeps their edges hard: a box of 8 corners becomes 24
      // vertices.
      mesh_.positions.push_back(p);
      mesh_.normals.push_back(normal);
      // The authored origin falls on the middle of the texture; with a span of 10, x = -5 gives 0
      // and x = 5 gives 1.
      mesh_.uvs.push_back({u / textureSpan + 0.5f, v / textureSpan + 0.5f});
    }
    // A fan over the loop; corner order gives the outward normal with the
    // left-handed cross product, that is clockwise seen from outside.
    for (size_t k = 1; k + 1 < loop.size(); ++k) {
      Vec3 a = mesh_.positions[first], b = mesh_.positions[first + k], c = mesh_.positions[first + k + 1];
      // Triangles with a doubled area below 1e-5 are left out, though their vertices stay.
      if (dot(cross(b - a, c - a), cross(b - a, c - a)) < 1e-10f) continue;
      mesh_.faces.push_back({first, static_cast<uint16_t>(first + k), static_cast<uint16_t>(first + k + 1)});
      // Must grow in step with the faces, because the writer looks both up by one index.
      mesh_.faceMaterials.push_back(material);
    }
  }
}

namespace {
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
  std::string s(buf);
  // Tiny negative values round to minus zero, which is written as plain zero.
  return s == "-0.000000" ? "0.000000" : s;
}

// Each component ends in a semicolon and the colour adds one more, so opaque white reads
// "1.000000;1.000000;1.000000;1.000000;;".
std::string colour(const Rgba& c, bool withAlpha) {
  std::string s = number(c.r) + ";" + number(c.g) + ";" + number(c.b) + ";";
  if (withAlpha) s += number(c.a) + ";";
  return s + ";";
}
}  // namespace

std::string xFileText(const Mesh& mesh, const std::string& name) {
  std::string out = "xof 0303txt 0032\n\n";
  out += "Frame " + name + "_frame {\n";
  out += " FrameTransformMatrix {\n  1.000000,0.000000,0.000000,0.000000,\n  0.000000,1.000000,0.000000,0.000000,\n"
         "  0.000000,0.000000,1.000000,0.000000,\n  0.000000,0.000000,0.000000,1.000000;;\n }\n\n";
  out += " Mesh " + name + " {\n";
  size_t nv = mesh.positions.size(), nf = mesh.faces.size();
  out += "  " + std::to_string(nv) + ";\n";
  for (size_t i = 0; i < nv; ++i) {
    const Vec3& p = mesh.positions[i];
    // A comma separates entries and a semicolon ends the list, after the semicolon that closes the
    // entry itself.
    out += "  " + number(p.x) + ";" + number(p.y) + ";" + number(p.z) + ";" + (i + 1 < nv ? "," : ";") + "\n";
  }
  // Written twice, for positions and for normals, since both are stored per vertex under the same
  // indices.
  auto faceList = [&](std::string& s) {
    s += "  " + std::to_string(nf) + ";\n";
    for (size_t i = 0; i < nf; ++i) {
      const auto& f = mesh.faces[i];
      s += "  3;" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + ";" +
           (i + 1 < nf ? "," : ";") + "\n";
    }
  };
  faceList(out);
  out += "\n  MeshNormals {\n  " + std::to_string(nv) + ";\n";
  for (size_t i = 0; i < nv; ++i) {
    const Vec3& n = mesh.normals[i];
    out += "  " + number(n.x) + ";" + number(n.y) + ";" + number(n.z) + ";" + (i + 1 < nv ? "," : ";") + "\n";
  }
  faceList(out);
  out += "  }\n\n  MeshTextureCoords {\n  " + std::to_string(nv) + ";\n";
  for (size_t i = 0; i < nv; ++i) {
    out += "  " + number(mesh.uvs[i][0]) + ";" + number(mesh.uvs[i][1]) + ";" + (i + 1 < nv ? "," : ";") + "\n";
  }
  out += "  }\n\n  MeshMaterialList {\n  " + std::to_string(mesh.materials.size()) + ";\n  " + std::to_string(nf) + ";\n";
  for (size_t i = 0; i < nf; ++i) out += "  " + std::to_string(mesh.faceMaterials[i]) + (i + 1 < nf ? ",\n" : ";\n");
  for (size_t m = 0; m < mesh.materials.size(); ++m) {
    const MeshMaterial& mat = mesh.materials[m];
    // The index keeps material names distinct within the file.
    out += "\n   Material " + name + "_material" + std::to_string(m) + " {\n";
    out += "    " + colour(mat.diffuse, true) + "\n    " + number(mat.power) + ";\n";
    out += "    " + colour(mat.specular, false) + "\n    " + colour(mat.emissive, false) + "\n";
    if (!mat.texture.empty()) out += "    TextureFilename {\n     \"" + mat.texture + "\";\n    }\n";
    out += "   }\n";
  }
  out += "  }\n }\n}\n";
  return out;
}

}  // namespace datagen
