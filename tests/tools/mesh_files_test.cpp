// The generated ".x" meshes through the game's own mesh loader: they load,
// their textures are beside them, their faces look outward, and each kind is
// sized to fit what the game places around it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/mesh_instance.h"
#include "engine/texture_cache.h"
#include "platform/d3dx_mesh.h"
#include "shell/application.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Extents in the game's terms after the loader's quarter turn: the file's -y
// is the nose (forward), +x the right side, +z up.
struct Extents {
  float tail = 1e9f, nose = -1e9f, halfSpan = 0, height = 0;
};

class GeneratedMeshes : public ::testing::Test {
 protected:
  Mesh* load(const std::string& name, std::vector<MeshMaterial>* materials) {
    uint32_t count = 0;
    Mesh* mesh = nullptr;
    std::string reason;
    Result r = loadMeshFromX((testing_support::dataDir() / "xfiles" / name).string(), MESH_SYSTEMMEM, recording.get(),
                             materials, &count, &mesh, &reason);
    EXPECT_EQ(r, RESULT_OK) << name << ": " << reason;
    EXPECT_EQ(count, materials->size());
    return mesh;
  }
  Extents extents(const std::string& name) {
    std::vector<MeshMaterial> materials;
    Mesh* mesh = load(name, &materials);
    Extents e;
    if (!mesh) return e;
    for (const MeshVertex& v : mesh->vertices()) {
      e.tail = std::min(e.tail, -v.position.y);
      e.nose = std::max(e.nose, -v.position.y);
      e.halfSpan = std::max(e.halfSpan, std::abs(v.position.x));
      e.height = std::max(e.height, std::abs(v.position.z));
    }
    mesh->release();
    return e;
  }

  headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
};

std::vector<std::string> meshNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(testing_support::dataDir() / "xfiles"))
    if (entry.path().extension() == ".x") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(GeneratedMeshes, EveryMeshLoadsWithItsTexturesBesideItAndFacesTurnedOutward) {
  const std::vector<std::string> names = meshNames();
  ASSERT_EQ(names.size(), 37u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::vector<MeshMaterial> materials;
    Mesh* mesh = load(name, &materials);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(materials.empty());
    for (const MeshMaterial& m : materials)
      EXPECT_TRUE(fs::is_regular_file(testing_support::dataDir() / "xfiles" / m.textureFileName)) << m.textureFileName;
    ASSERT_GT(mesh->faceCount(), 0u);

    // Front faces wind clockwise seen from outside (left-handed space), so the
    // plain cross product of each face points away from the middle of its part;
    // summed over the mesh, area-weighted, it must point outward (a ring's inner
    // walls face its middle, so only on balance). Each face also agrees with
    // the normals the file gives its corners.
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    Float3 centre{};
    for (const MeshVertex& p : v) {
      centre.x += p.position.x / v.size();
      centre.y += p.position.y / v.size();
      centre.z += p.position.z / v.size();
    }
    double outward = 0;
    size_t againstNormals = 0;
    for (size_t f = 0; f + 2 < idx.size(); f += 3) {
      const Float3 &a = v[idx[f]].position, &b = v[idx[f + 1]].position, &c = v[idx[f + 2]].position;
      const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
      const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
      const double mx = (a.x + b.x + c.x) / 3 - centre.x, my = (a.y + b.y + c.y) / 3 - centre.y,
                   mz = (a.z + b.z + c.z) / 3 - centre.z;
      const double d = nx * mx + ny * my + nz * mz;
      outward += d;
      const Float3& n = v[idx[f]].normal;
      if (nx * n.x + ny * n.y + nz * n.z <= 0) ++againstNormals;
    }
    EXPECT_GT(outward, 0.0);
    EXPECT_EQ(againstNormals, 0u);
    mesh->release();
  }
}

TEST_F(GeneratedMeshes, HullsStayClearOfTheirFlaresGunsAndRockets) {
  struct Fit {
    const char* name;
    float scale;
    float tailBeyond;  // the hull ends in front of this (engine flares sit there)
    float noseBelow;   // and its nose short of this (rockets and shells start there)
  };
  for (const Fit& f : {Fit{"hero1.x", 1, -26, 40}, Fit{"shuttle2.x", 1, -22, 40}, Fit{"pirania.x", 1, -30, 40},
                       Fit{"shuttle3.x", 1, -30, 60}, Fit{"shuttle4.x", 1, -35, 60}, Fit{"shuttle5.x", 1, -35, 60},
                       Fit{"shuttle7.x", 1, -35, 60}, Fit{"shuttle8.x", 1, -35, 60}, Fit{"eagle.x", 1, -40, 60},
                       Fit{"claw.x", 1, -40, 60}, Fit{"boss6.x", 1, -100, 110}, Fit{"boss2.x", 1, -210, 90},
                       Fit{"boss3.x", 1, -180, 110}, Fit{"boss4.x", 1.5f, -130, 150}, Fit{"cruiser.x", 1, -160, 200},
                       Fit{"rocket_h_1.x", 1, -10, 15}}) {
    SCOPED_TRACE(f.name);
    Extents e = extents(f.name);
    EXPECT_GT(e.tail * f.scale, f.tailBeyond);
    EXPECT_LT(e.nose * f.scale, f.noseBelow);
  }
}

TEST_F(GeneratedMeshes, BossesAreLargeAndBonusesSmall) {
  for (const char* boss : {"boss6.x", "boss2.x", "boss3.x", "boss4.x", "cruiser.x"}) {
    Extents e = extents(boss);
    EXPECT_GT(e.halfSpan, 70) << boss;
    EXPECT_GT(e.nose - e.tail, 150) << boss;
  }
  Extents hero = extents("hero1.x");
  for (const char* bonus : {"energy1.x", "lweapon.x", "shield.x", "rocket_bonus_1.x", "rocket_bonus_2.x",
                            "rocket_bonus_3.x", "life1.x"}) {
    Extents e = extents(bonus);
    EXPECT_LT(e.halfSpan, hero.halfSpan / 2) << bonus;
    EXPECT_LT(e.nose - e.tail, (hero.nose - hero.tail) / 2) << bonus;
  }
  // The cruiser's side guns sit 100 to each side, over its sponsons.
  Extents cruiser = extents("cruiser.x");
  EXPECT_GT(cruiser.halfSpan, 85);
  EXPECT_LT(cruiser.halfSpan, 100);
}

// The game's own path: the mesh cache loads each file from "xfiles" in the
// working folder, finds every material's texture beside it, and the hull of
// the player's ship is hit by a shot flying over it.
TEST_F(GeneratedMeshes, TheGamesMeshCacheLoadsEveryMeshWithItsTextures) {
  Application application;
  application.device = recording.get();
  activeApplication = &application;
  const fs::path previous = fs::current_path();
  fs::current_path(testing_support::dataDir());
  createMeshCache();
  for (const std::string& name : meshNames()) {
    SCOPED_TRACE(name);
    MeshInstance instance;
    instance.init();
    instance.setMesh(name);
    ASSERT_GT(instance.subsetCount, 0u);
    for (uint32_t i = 0; i < instance.subsetCount; ++i) EXPECT_NE(instance.textures[i], nullptr);
    instance.computeBounds();
    EXPECT_GT(instance.radius, 5);
    instance.releaseWorldVertices();
  }
  EXPECT_EQ(meshCacheCount, 37);

  MeshInstance hero;
  hero.init();
  hero.setMesh("hero1.x");
  hero.computeBounds();
  EXPECT_GT(hero.radius, 30);
  EXPECT_LT(hero.radius, 50);
  Vec3 hit;
  EXPECT_TRUE(intersectSegmentMesh(0, 50, -100, &hero, Vec3(0, 50, -100), Vec3(0, 50, 100), hit));
  EXPECT_LT(hit.z, 0);  // the crossing nearest the shot's side
  hero.releaseWorldVertices();

  destroyMeshCache();
  fs::current_path(previous);
  activeApplication = nullptr;
}

}  // namespace
