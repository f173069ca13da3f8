#pragma once
// Writes small ".mdl" images for tests: a description in plain structs in,
// the main file, its texture companion and its sequence-group companions out,
// with the offsets of the record arrays so tests can damage them.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct MdlRun {
  std::vector<int16_t> values;  // the stored values ("valid" of them)
  int total = 0;                // frames the run covers
};
using MdlStream = std::vector<MdlRun>;  // empty: no stream, the default value

// Six channels of one bone in one blend: x, y, z, x rot, y rot, z rot.
using MdlBoneAnimation = std::array<MdlStream, 6>;

struct MdlBone {
  int parent = -1;
  std::array<int, 6> controller = {-1, -1, -1, -1, -1, -1};
  std::array<float, 6> value = {};
  std::array<float, 6> scale = {1, 1, 1, 1, 1, 1};
};

struct MdlController {
  int type = 0;
  float start = 0;
  float end = 0;
  int index = 0;
};

struct MdlSequence {
  std::string name;
  float fps = 10;
  int frames = 1;
  int motionType = 0;
  int motionBone = 0;
  int blendCount = 1;
  std::array<int, 2> blendType = {};
  std::array<float, 2> blendStart = {};
  std::array<float, 2> blendEnd = {};
  int group = 0;
  // blendCount x bones entries, blend-major; missing entries have no streams.
  std::vector<MdlBoneAnimation> animation;
};

struct MdlCommandVertex {
  int vertex = 0;
  int s = 0;
  int t = 0;
};

struct MdlTriangleRun {
  bool fan = false;
  std::vector<MdlCommandVertex> vertices;
};

struct MdlMesh {
  int triangleCount = -1;  // -1: what the runs make
  int skinReference = 0;
  std::vector<MdlTriangleRun> runs;
};

struct MdlModel {
  std::vector<std::array<float, 3>> vertices;
  std::vector<uint8_t> vertexBones;  // one per vertex; missing ones are bone 0
  std::vector<MdlMesh> meshes;
};

struct MdlBodyPart {
  int base = 1;
  std::vector<MdlModel> models;
};

struct MdlTexture {
  std::string name;
  int flags = 0;
  int width = 64;
  int height = 64;
};

struct MdlDescription {
  std::vector<MdlBone> bones;
  std::vector<MdlController> controllers;
  std::vector<MdlSequence> sequences;
  int sequenceGroups = 1;
  int groupZeroDataOffset = 0;
  std::vector<MdlTexture> textures;
  bool texturesInCompanion = false;  // the textures and skins go to the "T" file
  int skinReferences = -1;           // -1: one per texture
  int skinFamilies = 1;
  std::vector<int16_t> skins;        // empty: 0, 1, 2, ... for each family
  std::vector<MdlBodyPart> bodyParts;
};

struct MdlImages {
  std::string main;
  std::string textures;             // empty unless texturesInCompanion
  std::vector<std::string> groups;  // images of groups 1..n-1
  // Where the record arrays of the main image start: "bones", "controllers",
  // "sequences", "groups", "bodyparts", "models", "meshes", "vertices",
  // "vertexbones", "commands", "textures", "skins", "animation".
  std::map<std::string, size_t> offsets;
};

MdlImages writeMdl(const MdlDescription& description);

// The fixtures the model tests share.
MdlDescription oneBoneModel();                // one bone, "idle", one triangle mesh
MdlDescription twoBoneControllerModel();      // two bones, a -45..45 degree controller, "idle" and "shoot1"
MdlDescription companionTextureModel();       // textures in the "T" file
MdlDescription twoSequenceGroupModel();       // "shoot1" in group 1's own file

// Writes the images as `name` (ending in ".mdl") and its companions into `folder`.
void writeMdlFiles(const std::string& folder, const std::string& name, const MdlImages& images);

void putInt32(std::string& bytes, size_t offset, int32_t value);

}  // namespace testing_support
