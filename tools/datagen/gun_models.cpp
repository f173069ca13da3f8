#include "tools/datagen/gun_models.h"

#include <cstdio>
#include <utility>

#include "tools/datagen/hull_textures.h"
#include "tools/datagen/image.h"
#include "tools/datagen/mdl_writer.h"
#include "tools/datagen/output.h"

namespace datagen {

namespace {

constexpr int kTexels = 64;

// A box of six faces on one bone, each face its own four vertices, drawn
// from both sides (the model renderer leaves culling as it finds it).
void addBox(MdlModel& model, MdlMesh& mesh, int bone, float x0, float x1, float y0, float y1, float z0, float z1) {
  const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
  // Corner c has bits x (1), y (2), z (4); each face lists its corners in order round.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  float spanX = x1 - x0, spanY = y1 - y0, spanZ = z1 - z0;
  for (int f = 0; f < 6; ++f) {
    int first = static_cast<int>(model.vertices.size());
    for (int k = 0; k < 4; ++k) {
      int c = faces[f][k];
      float x = xs[c & 1], y = ys[(c >> 1) & 1], z = zs[(c >> 2) & 1];
      // Texture from the face's own plane, stretched over the whole picture.
      float u, v;
      if (f < 2) {
        u = (x - x0) / spanX;
        v = (y - y0) / spanY;
      } else if (f < 4) {
        u = (x - x0) / spanX;
        v = (z - z0) / spanZ;
      } else {
        u = (y - y0) / spanY;
        v = (z - z0) / spanZ;
      }
      model.vertices.push_back({x, y, z, bone, u * (kTexels - 1), v * (kTexels - 1)});
    }
    mesh.strips.push_back({first, first + 1, first + 3, first + 2});
    mesh.strips.push_back({first + 1, first, first + 2, first + 3});
  }
}

MdlModel gunModel(const std::string& name, int barrels, const std::string& bodyTexture, const std::string& barrelTexture) {
  MdlModel m;
  m.name = name;
  MdlBone base{"base", -1, {}, {1, 1, 1, 0.001f, 0.001f, 0.001f}};
  MdlBone barrel{"barrel", 0, {}, {1, 1, 1, 0.001f, 0.001f, 0.001f}};
  m.bones = {base, barrel};
  m.textures = {{bodyTexture, kTexels, kTexels, 0}, {barrelTexture, kTexels, kTexels, 0}};
  MdlMesh body, tubes;
  body.skinReference = 0;
  tubes.skinReference = 1;
  // Model space is +z up; the gun fires along +x (the frame's right axis).
  addBox(m, body, 0, -9, 9, -9, 9, 0, 10);
  addBox(m, body, 0, -6, 6, -6, 6, 10, 13);
  for (int i = 0; i < barrels; ++i) {
    float y = barrels == 1 ? 0.0f : (i == 0 ? -4.5f : 4.5f);
    addBox(m, tubes, 1, 6, 32, y - 1.8f, y + 1.8f, 3.5f, 7);
  }
  m.meshes = {body, tubes};
  MdlSequence idle{"idle", 10, 1, 0, {}};
  // The barrel kicks back along -x and returns; frame 5 equals frame 0, so
  // the sequence wraps without a jump.
  MdlSequence shoot{"shoot1", 20, 6, 0, {}};
  shoot.streams.resize(2);
  shoot.streams[1][0] = {0, -6, -5, -3, -1, 0};
  m.sequences = {idle, shoot};
  return m;
}

void writeModel(const std::string& root, const MdlModel& model, std::vector<std::string>& names) {
  MdlFiles files = mdlBytes(model);
  std::string folder = root + "/model/";
  writeText(folder + model.name + ".mdl", files.main);
  names.push_back(model.name + ".mdl");
  if (!files.textureFile.empty()) {
    writeText(folder + model.name + "T.mdl", files.textureFile);
    names.push_back(model.name + "T.mdl");
  }
  for (size_t g = 0; g < files.groupFiles.size(); ++g) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%02d", static_cast<int>(g + 1));
    writeText(folder + model.name + suffix + ".mdl", files.groupFiles[g]);
    names.push_back(model.name + suffix + ".mdl");
  }
}

}  // namespace

std::vector<std::string> writeGunModels(const std::string& root) {
  std::vector<std::string> names;
  const std::string folder = root + "/model/";
  hullTexture(rgb(0.45f, 0.55f, 0.45f), 501, kTexels).save(folder + "gun1_body.jpg");
  hullTexture(rgb(0.55f, 0.5f, 0.35f), 502, kTexels).save(folder + "gun2_body.jpg");
  hullTexture(rgb(0.4f, 0.45f, 0.6f), 503, kTexels).save(folder + "testgun_body.jpg");
  // The barrels are TGA, which the renderer draws with its alpha test on.
  for (const auto& [file, colour] : {std::pair{"gun1_barrel.tga", rgb(0.7f, 0.75f, 0.7f)},
                                     std::pair{"gun2_barrel.tga", rgb(0.75f, 0.7f, 0.55f)},
                                     std::pair{"testgun_barrel.tga", rgb(0.7f, 0.7f, 0.8f)}}) {
    Image img = trimTexture(colour, 504);
    Image big(kTexels, kTexels);
    big.drawScaled(img, 0, 0, kTexels, kTexels);
    for (int x = 0; x < kTexels; x += 8) big.fillRect(x, 0, x + 2, kTexels, scaled(colour, 0.4f));
    big.save(folder + file);
  }

  writeModel(root, gunModel("gun1", 1, "gun1_body.jpg", "gun1_barrel.tga"), names);
  writeModel(root, gunModel("gun2", 2, "gun2_body.jpg", "gun2_barrel.tga"), names);

  MdlModel test = gunModel("testgun", 1, "testgun_body.jpg", "testgun_barrel.tga");
  test.texturesInCompanion = true;
  test.groups = 2;
  test.sequences[1].group = 1;
  writeModel(root, test, names);
  return names;
}

}  // namespace datagen
