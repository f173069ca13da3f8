/*
 * Flattens the object tree into one mesh of vertices, triangle indices, a material number per
 * triangle, and the materials. SceneBuilder first walks the tree to record named objects and the
 * names that frames refer to, then walks it again, multiplying frame matrices downwards and
 * placing each mesh. The first walk has to finish before the second, since a reference may point
 * forward in the file. readMesh checks an object's numbers through NumberCursor into a SourceMesh,
 * and place appends that to out_. The name table points into the caller's tree, which must not
 * change meanwhile.
 */
#include "platform/xfile_scene.h"

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/mesh_geometry.h"
#include "platform/xfile_error.h"

namespace platform {

namespace {

// This and multiply need a new Matrix to start as all zeros: here only the diagonal is written,
// there products are added on.
Matrix identityMatrix() {
  Matrix m;
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
  return m;
}

// Row vectors: a point goes through a, then b.
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}

// The translation sits in the fourth row, as fits row vectors. The fourth column is ignored, so
// there is no divide by w.
Float3 transformPoint(const Float3& p, const Matrix& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Normals go through the inverse transpose of the upper 3 x 3, which up to
// its scale is the cofactor matrix; the sign of the determinant keeps them
// pointing outwards through a mirroring transform.
Float3 transformNormal(const Float3& n, const Matrix& m) {
  auto a = [&](int i, int j) { return m.m[i][j]; };
  float c[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // Taking the indices cyclically builds the cofactor's sign in: for i = 0, j = 1 this is a12
      // * a20 - a10 * a22, already negated, so no separate sign table is needed.
      c[i][j] = a(i1, j1) * a(i2, j2) - a(i1, j2) * a(i2, j1);
    }
  float det = a(0, 0) * c[0][0] + a(0, 1) * c[0][1] + a(0, 2) * c[0][2];
  Float3 r{n.x * c[0][0] + n.y * c[1][0] + n.z * c[2][0], n.x * c[0][1] + n.y * c[1][1] + n.z * c[2][1],
           n.x * c[0][2] + n.y * c[1][2] + n.z * c[2][2]};
  // With a scale of (-1, 1, 1) the cofactors are (1, -1, -1) and the determinant is -1. The normal
  // (1, 0, 0) comes out unchanged above and is turned here to (-1, 0, 0), matching the mirrored
  // surface.
  if (det < 0) r = r * -1.0f;
  return normalized(r);
}

// Ignores case, but both names have to end together, so a mere prefix does not match. The casts
// matter because tolower is undefined for negative char values.
bool sameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

// Reads an object's numbers in order, checking every count against what is
// left and every index against what it indexes.
class NumberCursor {
 public:
  // Keeps references into the object, which has to outlive the cursor.
  NumberCursor(const XFileObject& object) : numbers_(object.numbers), type_(object.type) {}

  double real() {
    if (at_ >= numbers_.size()) fail("data ends early");
    return numbers_[at_++];
  }
  float value() { return static_cast<float>(real()); }
  Float3 vector() {
    Float3 v;
    v.x = value();
    v.y = value();
    v.z = value();
    return v;
  }
  // A count of items of at least `numbersPerItem` numbers each.
  uint32_t count(size_t numbersPerItem) {
    uint32_t n = whole(4294967295.0, "count");
    // Refuses a count before anyone reserves memory for it: 10 vertices need 30 numbers, so with
    // 12 left this throws. The product is taken in 64 bits so that it cannot wrap. Passing 0 per
    // item turns the check off.
    if (uint64_t{n} * numbersPerItem > numbers_.size() - at_) fail("count exceeds the data present");
    return n;
  }
  // A limit of 3 admits 0 to 2. A limit of 0 makes the maximum -1, which refuses every index.
  uint32_t index(uint32_t limit) { return whole(static_cast<double>(limit) - 1, "index"); }

  [[noreturn]] void fail(const std::string& what) const { throw XFileError(type_ + ": " + what); }

 private:
  uint32_t whole(double max, const char* what) {
    double d = real();
    // Written as a negated comparison so that NaN is refused too. The range test has to come
    // before the cast, as converting a double too large for the type is undefined.
    if (!(d >= 0) || d != std::floor(d)) fail(std::string("bad ") + what);
    if (d > max) fail(std::string(what) + " out of range");
    return static_cast<uint32_t>(d);
  }

  const std::vector<double>& numbers_;
  const std::string& type_;
  size_t at_ = 0;
};

// Uses the first TextureFilename child and gives an empty name if there is none or it holds no
// string. Backslashes become slashes and runs of them shrink to one, because the tokenizer leaves
// doubled backslashes as written.
std::string textureNameOf(const XFileObject& material) {
  for (const XFileObject& child : material.children) {
    if (child.isReference || !sameName(child.type, "TextureFilename")) continue;
    if (child.strings.empty()) return "";
    std::string name;
    for (char c : child.strings[0]) {
      if (c == '\\') c = '/';
      if (c == '/' && !name.empty() && name.back() == '/') continue;
      name += c;
    }
    return name;
  }
  return "";
}

MeshMaterial readMaterial(const XFileObject& object) {
  NumberCursor c(object);
  MeshMaterial m;
  // Braces guarantee that the calls run left to right, which keeps the numbers in file order;
  // function arguments in parentheses would not. A material takes eleven numbers in all, and fewer
  // make the cursor throw.
  m.material.diffuse = {c.value(), c.value(), c.value(), c.value()};
  m.material.power = c.value();
  m.material.specular = {c.value(), c.value(), c.value(), 1.0f};
  m.material.emissive = {c.value(), c.value(), c.value(), 1.0f};
  m.textureFileName = textureNameOf(object);
  return m;
}

MeshMaterial defaultMaterial() {
  MeshMaterial m;
  m.material.diffuse = {1, 1, 1, 1};
  return m;
}

// One "Mesh" object read and checked, before it is placed.
struct SourceMesh {
  std::vector<Float3> positions;
  // Faces of 4 and 3 corners give 0, 4, 7, so face f covers the corners from entry f up to, but
  // not including, entry f + 1.
  std::vector<uint32_t> faceStarts;  // into corners; one past the last face at the end
  std::vector<uint32_t> corners;
  std::vector<Float3> normals;
  std::vector<uint32_t> normalCorners;  // parallel to corners when there are normals
  std::vector<float> uvs;               // two per position, or none
  std::vector<uint32_t> faceMaterials;
  std::vector<MeshMaterial> materials;

  // Valid only once the closing entry is in place; on an empty list the subtraction would wrap.
  // readMesh adds that entry before it reads any child.
  uint32_t faceCount() const { return static_cast<uint32_t>(faceStarts.size() - 1); }
};

class SceneBuilder {
 public:
  // Good for one call per builder, since the result is moved out at the end.
  XFileMeshData build(const std::vector<XFileObject>& roots) {
    for (const XFileObject& root : roots) collect(root, false);
    bool anyMesh = false;
    for (const XFileObject& root : roots) {
      if (root.isReference) continue;
      if (root.type == "Frame") {
        // The |= always calls addFrame. A short-circuiting || would skip every frame after the
        // first one that holds a mesh.
        anyMesh |= addFrame(root, identityMatrix());
      } else if (root.type == "Mesh" && (root.name.empty() || !referencedMeshes_.count(root.name))) {
        // A named mesh that some frame refers to is left to that frame; placing it here as well
        // would put it in the result twice.
        addMesh(root, identityMatrix());
        anyMesh = true;
      }
    }
    if (!anyMesh) throw XFileError("file holds no mesh");
    if (out_.indices.empty()) throw XFileError("mesh has no faces");
    return std::move(out_);
  }

 private:
  void collect(const XFileObject& object, bool insideFrame) {
    if (object.isReference) {
      // Only references directly inside a frame are noted, whatever type of object they turn out
      // to name.
      if (insideFrame) referencedMeshes_.insert(object.name);
      return;
    }
    // If two objects share type and name, emplace keeps the first.
    if (!object.name.empty()) named_.emplace(key(object.type, object.name), &object);
    for (const XFileObject& child : object.children) collect(child, object.type == "Frame");
  }

  // Names are looked up per type: a frame and a mesh may share one.
  static std::string key(const std::string& type, const std::string& name) { return type + '\0' + name; }

  // Gives the object itself if it has the wanted type, or the object a reference names. Null can
  // mean another type or an unknown name, so a caller that cares has to look at isReference.
  const XFileObject* resolve(const XFileObject& object, const char* type) const {
    if (!object.isReference) return object.type == type ? &object : nullptr;
    auto found = named_.find(key(type, object.name));
    return found == named_.end() ? nullptr : found->second;
  }

  // Finds the transform before placing anything, so its position among the children does not
  // matter; a frame without one adds no movement. Only nested frames are entered, never referenced
  // ones, so the recursion cannot run in a circle. Returns whether any mesh was placed at or below
  // this frame.
  bool addFrame(const XFileObject& frame, const Matrix& parent) {
    Matrix local = identityMatrix();
    for (const XFileObject& child : frame.children) {
      if (child.isReference || child.type != "FrameTransformMatrix") continue;
      NumberCursor c(child);
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) local.m[i][j] = c.value();
      break;
    }
    // The frame's own matrix acts first: moving by 1 inside a parent that scales by 2 takes 0 to 1
    // and then to 2.
    Matrix world = multiply(local, parent);
    bool anyMesh = false;
    for (const XFileObject& child : frame.children) {
      if (!child.isReference && child.type == "Frame") {
        anyMesh |= addFrame(child, world);
      } else if (const XFileObject* mesh = resolve(child, "Mesh")) {
        addMesh(*mesh, world);
        anyMesh = true;
      }
    }
    return anyMesh;
  }

  void addMesh(const XFileObject& object, const Matrix& world) {
    SourceMesh mesh = readMesh(object);
    place(mesh, world);
  }

  SourceMesh readMesh(const XFileObject& object) {
    SourceMesh mesh;
    NumberCursor c(object);
    uint32_t positionCount = c.count(3);
    mesh.positions.reserve(positionCount);
    for (uint32_t i = 0; i < positionCount; ++i) mesh.positions.push_back(c.vector());
    // A face takes at least four numbers: its corner count and three indices.
    uint32_t faceCount = c.count(4);
    mesh.faceStarts.reserve(faceCount + 1);
    for (uint32_t f = 0; f < faceCount; ++f) {
      mesh.faceStarts.push_back(static_cast<uint32_t>(mesh.corners.size()));
      uint32_t cornerCount = c.count(1);
      if (cornerCount < 3) c.fail("face with fewer than three corners");
      for (uint32_t k = 0; k < cornerCount; ++k) mesh.corners.push_back(c.index(positionCount));
    }
    mesh.faceStarts.push_back(static_cast<uint32_t>(mesh.corners.size()));

    // Children come after the faces because their counts and indices are checked against the faces
    // and positions read above.
    for (const XFileObject& child : object.children) {
      if (child.isReference) continue;
      if (child.type == "MeshNormals") readNormals(child, &mesh);
      else if (child.type == "MeshTextureCoords") readTextureCoords(child, &mesh);
      else if (child.type == "MeshVertexColors") checkVertexColors(child, mesh);
      else if (child.type == "MeshMaterialList") readMaterialList(child, &mesh);
    }
    // Reached with no materials when there is no material list or its count is zero; every face
    // then uses material 0.
    if (mesh.materials.empty()) {
      mesh.materials.push_back(defaultMaterial());
      mesh.faceMaterials.assign(mesh.faceCount(), 0);
    }
    return mesh;
  }

  static void readNormals(const XFileObject& object, SourceMesh* mesh) {
    NumberCursor c(object);
    uint32_t normalCount = c.count(3);
    mesh->normals.reserve(normalCount);
    for (uint32_t i = 0; i < normalCount; ++i) mesh->normals.push_back(c.vector());
    // The normal faces have to match the mesh faces in number and in corners each, which is what
    // keeps normalCorners parallel to corners.
    if (c.count(1) != mesh->faceCount()) c.fail("normal faces differ in number from the faces");
    mesh->normalCorners.clear();
    for (uint32_t f = 0; f < mesh->faceCount(); ++f) {
      uint32_t corners = mesh->faceStarts[f + 1] - mesh->faceStarts[f];
      if (c.count(1) != corners) c.fail("normal face differs in corners from its face");
      for (uint32_t k = 0; k < corners; ++k) mesh->normalCorners.push_back(c.index(normalCount));
    }
  }

  static void readTextureCoords(const XFileObject& object, SourceMesh* mesh) {
    NumberCursor c(object);
    uint32_t count = c.count(2);
    if (count != mesh->positions.size()) c.fail("texture coordinates differ in number from the vertices");
    mesh->uvs.resize(size_t{count} * 2);
    for (float& f : mesh->uvs) f = c.value();
  }

  // The mesh object carries no vertex colours; they are still checked, so a
  // file damaged there is refused as it would be anywhere else.
  static void checkVertexColors(const XFileObject& object, const SourceMesh& mesh) {
    NumberCursor c(object);
    uint32_t count = c.count(5);
    for (uint32_t i = 0; i < count; ++i) {
      c.index(static_cast<uint32_t>(mesh.positions.size()));
      for (int k = 0; k < 4; ++k) c.real();
    }
  }

  void readMaterialList(const XFileObject& object, SourceMesh* mesh) {
    NumberCursor c(object);
    // The materials are child objects, not numbers, so this count is not held against the numbers
    // left but against the children found below.
    uint32_t materialCount = c.count(0);
    uint32_t indexCount = c.count(1);
    std::vector<MeshMaterial> materials;
    for (const XFileObject& child : object.children) {
      if (materials.size() == materialCount) break;
      // The order of the children gives the materials their numbers. Children of other types are
      // passed over, but a reference that finds nothing is an error.
      if (const XFileObject* material = resolve(child, "Material")) materials.push_back(readMaterial(*material));
      else if (child.isReference) c.fail("reference to an unknown material \"" + child.name + "\"");
    }
    if (materials.size() != materialCount) c.fail("fewer materials than the list states");
    if (materialCount == 0) return;  // the mesh then gets the default material
    mesh->faceMaterials.clear();
    mesh->faceMaterials.reserve(mesh->faceCount());
    for (uint32_t i = 0; i < indexCount; ++i) {
      uint32_t material = c.index(materialCount);
      // Indices beyond the last face are still range-checked, then dropped.
      if (i < mesh->faceCount()) mesh->faceMaterials.push_back(material);
    }
    // Writers list a single index when every face shares one material.
    uint32_t last = mesh->faceMaterials.empty() ? 0 : mesh->faceMaterials.back();
    // One index of 2 for 12 faces gives all twelve material 2; any other short list repeats its
    // last entry.
    mesh->faceMaterials.resize(mesh->faceCount(), last);
    mesh->materials = std::move(materials);
  }

  // Appends one mesh to the shared output. The vertex and material counts are taken before
  // anything is added, because they are the offsets for this mesh's own numbers.
  void place(const SourceMesh& mesh, const Matrix& world) {
    const bool hasNormals = !mesh.normals.empty() && mesh.normalCorners.size() == mesh.corners.size();
    const size_t base = out_.vertices.size();
    const uint32_t materialBase = static_cast<uint32_t>(out_.materials.size());
    std::vector<uint32_t> cornerVertex(mesh.corners.size());

    auto makeVertex = [&](uint32_t position) {
      if (out_.vertices.size() >= MESH_VERTEX_LIMIT) throw XFileError("mesh has more than 65536 vertices");
      MeshVertex v;
      v.position = transformPoint(mesh.positions[position], world);
      if (!mesh.uvs.empty()) {
        v.u = mesh.uvs[size_t{position} * 2];
        v.v = mesh.uvs[size_t{position} * 2 + 1];
      }
      out_.vertices.push_back(v);
      return static_cast<uint32_t>(out_.vertices.size() - 1);
    };

    if (hasNormals) {
      // One vertex per distinct pair of position and normal: a cube of 8 positions and 6 face
      // normals gives 24. Positions that no face uses get no vertex on this path.
      std::unordered_map<uint64_t, uint32_t> made;
      for (size_t k = 0; k < mesh.corners.size(); ++k) {
        uint64_t key = (uint64_t{mesh.corners[k]} << 32) | mesh.normalCorners[k];
        auto [it, fresh] = made.emplace(key, 0);
        if (fresh) {
          it->second = makeVertex(mesh.corners[k]);
          // The back of the list is the vertex makeVertex has just added.
          out_.vertices.back().normal = transformNormal(mesh.normals[mesh.normalCorners[k]], world);
        }
        cornerVertex[k] = it->second;
      }
    } else {
      // Adds every position in order, used or not, so position p becomes vertex base + p, which
      // the next line relies on.
      for (uint32_t p = 0; p < mesh.positions.size(); ++p) makeVertex(p);
      for (size_t k = 0; k < mesh.corners.size(); ++k) cornerVertex[k] = static_cast<uint32_t>(base + mesh.corners[k]);
    }

    const size_t firstIndex = out_.indices.size();
    for (uint32_t f = 0; f < mesh.faceCount(); ++f) {
      uint32_t start = mesh.faceStarts[f], end = mesh.faceStarts[f + 1];
      // Splits a face into a fan around its first corner: corners 0 to 4 give 0 1 2, 0 2 3 and 0 3
      // 4. Each triangle gets one attribute entry, so attributes stay a third as long as the
      // indices.
      for (uint32_t k = start + 1; k + 1 < end; ++k) {
        out_.indices.push_back(cornerVertex[start]);
        out_.indices.push_back(cornerVertex[k]);
        out_.indices.push_back(cornerVertex[k + 1]);
        out_.attributes.push_back(materialBase + mesh.faceMaterials[f]);
      }
    }
    if (!hasNormals) {
      // This mesh's own triangles give its normals, as indices relative to it.
      std::vector<uint32_t> local(out_.indices.begin() + static_cast<ptrdiff_t>(firstIndex), out_.indices.end());
      // The indices are shifted back because the call below is handed only this mesh's vertices.
      // Their positions are already transformed, so the computed normals need no transform of
      // their own.
      for (uint32_t& i : local) i -= static_cast<uint32_t>(base);
      computeVertexNormals(out_.vertices.data() + base, out_.vertices.size() - base, local.data(), local.size());
    }
    // True only while every mesh placed so far brought its own normals; the first one sets it, and
    // a single mesh without them clears it for good.
    out_.hasNormals = (meshesPlaced_++ == 0 || out_.hasNormals) && hasNormals;
    out_.materials.insert(out_.materials.end(), mesh.materials.begin(), mesh.materials.end());
  }

  std::map<std::string, const XFileObject*> named_;
  std::set<std::string> referencedMeshes_;
  XFileMeshData out_;
  int meshesPlaced_ = 0;
};

}  // namespace

XFileMeshData buildXFileMesh(const std::vector<XFileObject>& roots) { return SceneBuilder().build(roots); }

}  // namespace platform
