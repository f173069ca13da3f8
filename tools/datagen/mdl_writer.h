#pragma once
// Skeletal ".mdl" files in the layout the game's model loader reads: bones,
// sequences with run-length animation streams, texture records, a skin
// table and one body part of one model whose meshes are triangle strips.
// Fields the loader does not read are left zero.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct MdlBone {
  std::string name;
  int parent = -1;
  std::array<float, 6> defaults{};  // x, y, z, x rotation, y rotation, z rotation
  std::array<float, 6> scales{1, 1, 1, 0.001f, 0.001f, 0.001f};
};

struct MdlSequence {
  std::string name;
  float framesPerSecond = 10;
  int frames = 1;
  int group = 0;  // 0: animation in the main file
  // Per bone, per channel (as MdlBone::defaults): one stored value a frame,
  // or empty for no stream (the bone's default).
  std::vector<std::array<std::vector<int16_t>, 6>> streams;
};

struct MdlTexture {
  std::string name;  // image file in "model/"
  int width = 64, height = 64;
  int flags = 0;
};

struct MdlVertex {
  float x, y, z;  // model space, +z up
  int bone;
  float s, t;     // texels
};

struct MdlMesh {
  int skinReference = 0;
  // Each strip lists indices into the model's vertices; a negative first
  // entry of -1 marks a fan (the -1 is not a vertex).
  std::vector<std::vector<int>> strips;
  int triangles() const;
};

struct MdlModel {
  std::string name;
  std::vector<MdlBone> bones;
  std::vector<MdlSequence> sequences;
  std::vector<MdlTexture> textures;
  std::vector<MdlVertex> vertices;
  std::vector<MdlMesh> meshes;
  int groups = 1;  // sequence groups; 1..n-1 live in "<name>NN.mdl"
  bool texturesInCompanion = false;  // records in "<name>T.mdl" instead
};

struct MdlFiles {
  std::string main;
  std::string textureFile;               // empty unless texturesInCompanion
  std::vector<std::string> groupFiles;   // group 1, 2, ...
};

MdlFiles mdlBytes(const MdlModel& model);

}  // namespace datagen
