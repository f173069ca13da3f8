#pragma once
// The ".mdl" file as the model renderer reads it: a little-endian image whose
// header holds counts and offsets of its record arrays. Parsing turns an image
// into plain records, every count, offset and index checked against the image
// and against the renderer's working storage; a damaged file is a failure
// with a reason, never a read past the image.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Limits of the renderer's shared working storage.
inline constexpr int MODEL_MAX_BONES = 128;
inline constexpr int MODEL_MAX_VERTICES = 2048;
inline constexpr int MODEL_MAX_CONTROLLERS = 4;  // the mouth counts among them
inline constexpr int MODEL_MAX_SEQUENCE_GROUPS = 32;
inline constexpr int MODEL_MAX_BLENDS = 4;
inline constexpr int MODEL_MAX_RUN_VERTICES = 10000;  // one strip or fan in the scratch buffer
inline constexpr int MODEL_MOUTH_CONTROLLER = 4;

// Controller and blend type bits.
inline constexpr int MODEL_CONTROL_X = 1;
inline constexpr int MODEL_CONTROL_Y = 2;
inline constexpr int MODEL_CONTROL_Z = 4;
inline constexpr int MODEL_CONTROL_XR = 8;
inline constexpr int MODEL_CONTROL_YR = 16;
inline constexpr int MODEL_CONTROL_ZR = 32;
inline constexpr int MODEL_CONTROL_ROTATIONS = MODEL_CONTROL_XR | MODEL_CONTROL_YR | MODEL_CONTROL_ZR;
inline constexpr int MODEL_CONTROL_WRAPS = 0x8000;

// Texture flag value that keeps a mesh from being drawn; no other bit means anything.
inline constexpr int MODEL_TEXTURE_HIDDEN = 2;

// Record sizes and the header's size as far as it is read.
inline constexpr size_t MODEL_HEADER_SIZE = 212;
inline constexpr size_t MODEL_BONE_SIZE = 112;
inline constexpr size_t MODEL_CONTROLLER_SIZE = 24;
inline constexpr size_t MODEL_SEQUENCE_SIZE = 176;
inline constexpr size_t MODEL_BODY_PART_SIZE = 76;
inline constexpr size_t MODEL_RECORD_SIZE = 112;
inline constexpr size_t MODEL_MESH_SIZE = 20;
inline constexpr size_t MODEL_TEXTURE_SIZE = 80;
inline constexpr size_t MODEL_ANIMATION_RECORD_SIZE = 12;  // six uint16 stream offsets a bone
inline constexpr size_t MODEL_COMMAND_VERTEX_SIZE = 8;      // four int16 a vertex

struct ModelBone {
  int parent = -1;
  int controller[6] = {-1, -1, -1, -1, -1, -1};  // x, y, z, x rot, y rot, z rot
  float value[6] = {};
  float scale[6] = {};
};

struct ModelBoneController {
  int type = 0;
  float start = 0;
  float end = 0;
  int index = 0;  // controller number 0..3, or 4 for the mouth
};

struct ModelSequence {
  std::string name;
  float fps = 0;
  int frameCount = 0;
  int motionType = 0;
  int motionBone = 0;
  int blendCount = 1;
  int animationOffset = 0;
  int blendType[2] = {};
  float blendStart[2] = {};
  float blendEnd[2] = {};
  int group = 0;
};

struct ModelPoint {
  float x = 0, y = 0, z = 0;
};

// One vertex of a triangle command: vertex index and texture position in texels.
struct ModelCommandVertex {
  int16_t vertex = 0;
  int16_t s = 0;
  int16_t t = 0;
};

// A strip or a fan: `count` vertices of the mesh's command vertices from `first`.
struct ModelTriangleRun {
  bool fan = false;
  uint32_t first = 0;
  uint32_t count = 0;
  // Triangles this run makes: n - 2, none for fewer than three vertices.
  uint32_t triangles() const { return count > 2 ? count - 2 : 0; }
};

struct ModelMesh {
  int triangleCount = 0;  // as the file states it
  int skinReference = 0;
  std::vector<ModelTriangleRun> runs;
  std::vector<ModelCommandVertex> commandVertices;
  uint32_t commandTriangles = 0;  // triangles the commands really make
};

struct ModelRecord {
  std::vector<ModelMesh> meshes;
  std::vector<ModelPoint> vertices;
  std::vector<uint8_t> vertexBones;
  // The sum of the meshes' stated triangle counts, at most INT32_MAX.
  int triangleCount() const;
  // The most triangles drawing writes: what the meshes' commands make. A
  // stated count is not trusted; a damaged one can claim millions.
  uint64_t drawnTriangleBound() const;
};

struct ModelBodyPart {
  int base = 1;
  std::vector<ModelRecord> models;
};

struct ModelTexture {
  std::string name;  // at most 63 characters
  int flags = 0;
  int width = 0;
  int height = 0;
};

// One parsed file image. The main file, its texture companion and its
// sequence-group companions are images of this file.
struct ModelFile {
  std::vector<uint8_t> image;
  bool parsed = false;  // false for a sequence-group image, which is only bytes
  std::vector<ModelBone> bones;
  std::vector<ModelBoneController> controllers;
  std::vector<ModelSequence> sequences;
  int sequenceGroupCount = 0;
  int groupZeroDataOffset = 0;  // sequence-group record 0
  int textureCount = 0;
  int textureOffset = 0;
  std::vector<ModelTexture> textures;
  int skinReferenceCount = 0;
  int skinFamilyCount = 0;
  std::vector<int16_t> skins;  // families one after another
  std::vector<ModelBodyPart> bodyParts;
};

using ModelFilePtr = std::shared_ptr<const ModelFile>;

struct ModelParseResult {
  ModelFilePtr file;
  std::string error;  // empty on success
  bool ok() const { return file != nullptr; }
};

// Parses one image on its own: header, bones, controllers, sequences, body
// parts, models, meshes, triangle commands, textures and skin table.
ModelParseResult parseModelFile(std::vector<uint8_t> image);
// A sequence-group image: its own short header is not read, only the
// animation data at the offsets the main file gives.
ModelFilePtr rawModelFile(std::vector<uint8_t> image);

// Checks what spans files: the meshes' skin references and the skin table
// against the texture image, each sequence's group against the group images
// and its animation records and value streams against its group's image.
// `groups` holds the images of groups 1..n-1. Empty when all is sound.
std::string checkModelSet(const ModelFile& main, const ModelFile& textures,
                          const std::vector<const ModelFile*>& groups);

// Where a sequence's animation records start in the image that holds them:
// group 0 lies in the main image after group record 0's data offset, group
// g > 0 at the start of its own image.
size_t modelAnimationOffset(const ModelFile& main, const ModelSequence& sequence);

// Bounded little-endian reads of an image; a read past the end yields false.
class ModelImageView {
 public:
  explicit ModelImageView(const std::vector<uint8_t>& image) : data_(image.data()), size_(image.size()) {}
  size_t size() const { return size_; }
  bool contains(size_t offset, size_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  bool readU8(size_t offset, uint8_t& out) const;
  bool readU16(size_t offset, uint16_t& out) const;
  bool readI16(size_t offset, int16_t& out) const;
  bool readI32(size_t offset, int32_t& out) const;
  bool readF32(size_t offset, float& out) const;
  // A name field of `length` bytes that need not be terminated.
  bool readName(size_t offset, size_t length, std::string& out) const;

 private:
  const uint8_t* data_;
  size_t size_;
};

// One channel's value stream read at a frame k of the run it falls in.
struct ModelStreamSample {
  int16_t value = 0;      // stored[k], or the run's last stored value past them
  int16_t following = 0;  // stored[k + 1], or the next run's first value, else `value`
  bool withinStored = false;     // k < valid
  bool followingStored = false;  // k + 1 < valid
  bool followingNextRun = false; // k + 1 >= total
};

// Walks the runs from `offset` to `frame` (negative frames read as 0); false
// when the stream leaves the image or a run is malformed (no stored values,
// or a total of 0, which would never advance the frame).
// `runsWalked`, when given, grows by the runs the walk passed over.
bool sampleModelStream(const ModelImageView& image, size_t offset, int frame, ModelStreamSample& out,
                       size_t* runsWalked = nullptr);
