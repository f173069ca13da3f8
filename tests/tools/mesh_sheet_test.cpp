// Draws every generated mesh seen from above, nose up, textured and shaded,
// onto one sheet under test-output/, so a person can check the shapes at a
// glance (the game's camera sees them from nearly this angle).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/d3dx_mesh.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "tests/tools/decoded_picture.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Mirrored addressing, as the game draws meshes.
uint32_t sampleMirrored(const datagen_testing::DecodedPicture& p, float u, float v) {
  // Folds a coordinate into 0..1, turning back at each whole number: 1.25 becomes 0.75, 2.25
  // becomes 0.25 and -0.25 becomes 0.25.
  auto mirror = [](float t) {
    t = std::fmod(std::fabs(t), 2.0f);
    return t > 1 ? 2 - t : t;
  };
  // A coordinate of exactly 1 would give p.width, one past the last texel, so it is held to the
  // last column.
  int x = std::min(p.width - 1, static_cast<int>(mirror(u) * p.width));
  int y = std::min(p.height - 1, static_cast<int>(mirror(v) * p.height));
  return p.at(x, y);
}

TEST(MeshSheet, EveryMeshDrawnFromAbove) {
  headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
  const fs::path folder = testing_support::dataDir() / "xfiles";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".x") names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting gives each mesh the same cell on every run with the
  // same set.
  std::sort(names.begin(), names.end());

  const int cell = 160, columns = 8;
  // Rounds up so that a part-filled last row still gets space: 37 meshes in 8 columns need 5 rows.
  const int rows = static_cast<int>((names.size() + columns - 1) / columns);
  const int width = cell * columns, height = cell * rows;
  std::vector<unsigned char> sheet(static_cast<size_t>(width) * height * 3, 24);
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    std::vector<MeshMaterial> materials;
    uint32_t count = 0;
    Mesh* mesh = nullptr;
    ASSERT_EQ(loadMeshFromX((folder / names[i]).string(), MESH_SYSTEMMEM, recording.get(), &materials, &count, &mesh),
              RESULT_OK);
    // One picture is kept for each material, even an empty one, so that a face's attribute can
    // index this list directly.
    std::vector<datagen_testing::DecodedPicture> pictures;
    for (const MeshMaterial& m : materials) {
      pictures.push_back(datagen_testing::decodePicture(recording.get(), (folder / m.textureFileName).string()));
      EXPECT_TRUE(m.textureFileName.empty() || !pictures.back().empty()) << m.textureFileName;
    }
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    const auto& attributes = mesh->attributes();
    // Starting at 1 keeps the division below away from zero. Each mesh is fitted by its own
    // extent, so sizes on the sheet cannot be compared between cells.
    float extent = 1;
    for (const MeshVertex& p : v) extent = std::max({extent, std::fabs(p.position.x), std::fabs(p.position.y)});
    // Half a cell less a margin of 8 leaves 72 pixels, so an extent of 36 gives a scale of 2.
    const float scale = (cell / 2 - 8) / extent;
    // Mesh 10 falls in column 2 of row 1, so its cell starts at 320, 160.
    const int ox = static_cast<int>(i % columns) * cell, oy = static_cast<int>(i / columns) * cell;
    std::vector<float> depth(static_cast<size_t>(cell) * cell, -1e9f);
    for (size_t f = 0; f * 3 + 2 < idx.size(); ++f) {
      const MeshVertex* c[3] = {&v[idx[f * 3]], &v[idx[f * 3 + 1]], &v[idx[f * 3 + 2]]};
      float sx[3], sy[3];
      for (int k = 0; k < 3; ++k) {
        // Seen from above: the file's x to the right, its y downward (the nose, -y, is up).
        sx[k] = cell / 2.0f + c[k]->position.x * scale;
        sy[k] = cell / 2.0f + c[k]->position.y * scale;
      }
      const Float3 &a = c[0]->position, &b = c[1]->position, &d = c[2]->position;
      // Cross product of two edges, left unnormalised; its z part tells whether the face looks up
      // at the viewer.
      float nx = (b.y - a.y) * (d.z - a.z) - (b.z - a.z) * (d.y - a.y);
      float ny = (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
      float nz = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
      float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      if (len < 1e-9f || nz <= 0) continue;  // faces turned away from the viewer above
      // Light runs from 0.35 to about 1; a face pointing straight up gets 0.35 + 0.65 * 0.9 =
      // 0.935.
      float light = 0.35f + 0.65f * std::max(0.0f, (-0.3f * nx - 0.3f * ny + 0.9f * nz) / len / 1.0f);
      // Twice the signed area on the sheet. The corner weights below divide by it, so slivers near
      // zero are skipped.
      const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
      if (std::fabs(area) < 1e-6f) continue;
      // The triangle's bounding box is cut to the cell, which keeps the depth index in range and
      // the drawing out of neighbouring cells.
      int x0 = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
      int x1 = std::min(cell - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
      int y0 = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
      int y1 = std::min(cell - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
      const datagen_testing::DecodedPicture& pic = pictures[std::min<size_t>(attributes[f], pictures.size() - 1)];
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          float px = x + 0.5f, py = y + 0.5f;
          // Each weight is 1 at its own corner and 0 on the opposite edge, and the three add up to
          // 1. A negative weight means that the pixel's centre lies outside the triangle.
          float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
          float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
          float w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          float z = w0 * a.z + w1 * b.z + w2 * d.z;
          float& zb = depth[static_cast<size_t>(y) * cell + x];
          // Larger z is nearer the viewer, so faces can come in any order; at equal depth the
          // later one wins.
          if (z < zb) continue;
          zb = z;
          // Plain light grey, kept when the face's material has no decoded picture.
          uint32_t texel = 0xFFC0C0C0u;
          if (!pic.argb.empty())
            texel = sampleMirrored(pic, w0 * c[0]->u + w1 * c[1]->u + w2 * c[2]->u,
                                   w0 * c[0]->v + w1 * c[1]->v + w2 * c[2]->v);
          unsigned char* dst = &sheet[(static_cast<size_t>(oy + y) * width + ox + x) * 3];
          dst[0] = static_cast<unsigned char>(std::min(255.0f, ((texel >> 16) & 0xFF) * light));
          dst[1] = static_cast<unsigned char>(std::min(255.0f, ((texel >> 8) & 0xFF) * light));
          dst[2] = static_cast<unsigned char>(std::min(255.0f, (texel & 0xFF) * light));
        }
    }
    mesh->release();
    // Seen from above every mesh covers a fair part of its cell (a flat ring
    // the least), so none is empty, edge-on or turned away.
    const auto covered = std::count_if(depth.begin(), depth.end(), [](float z) { return z > -1e9f; });
    // One fortieth of the cell is 640 of its 25,600 pixels.
    EXPECT_GT(covered, cell * cell / 40);
  }
  fs::path out = testing_support::outputPath("data_mesh_sheet.png");
  // stbi_write_png returns 0 on failure; the last argument is the length of a row in bytes, three
  // per pixel.
  ASSERT_NE(stbi_write_png(out.c_str(), width, height, 3, sheet.data(), width * 3), 0);
}

}  // namespace
