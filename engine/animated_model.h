#pragma once
// A placed skeletal ".mdl" model with named animation sequences. Each file is
// read once into an entry of the model cache; instances share its images.
// Files and the cache: animated_model_loading.cpp; sequences, controllers,
// frame advance and poses: animated_model_animation.cpp; bones and drawing:
// animated_model_drawing.cpp.

#include <array>
#include <cstdint>
#include <string>

#include "engine/body_frame.h"
#include "engine/model_file.h"
#include "engine/quaternion.h"
#include "engine/timer.h"
#include "engine/vec3.h"

namespace platform {
class Device;
class Texture;
class VertexBuffer;
}  // namespace platform

inline constexpr int MODEL_CACHE_SIZE = 40;
inline constexpr int MODEL_TIMER_COUNT = 10;
inline constexpr size_t MODEL_FILE_NAME_SIZE = 52;      // the cache key's field, terminator included
inline constexpr size_t MODEL_SEQUENCE_NAME_SIZE = 20;  // likewise
inline constexpr const char* MODEL_FOLDER = "model";
// Three 24-byte vertices a triangle.
inline constexpr uint32_t MODEL_TRIANGLE_BYTES = 72;
inline constexpr uint32_t MODEL_VERTEX_STRIDE = 24;
// The largest vertex buffer an instance gets (233,016 triangles), far beyond
// any model of the game; drawing stops at the buffer's end.
inline constexpr uint32_t MODEL_MAX_VERTEX_BUFFER_BYTES = (16u << 20) / MODEL_TRIANGLE_BYTES * MODEL_TRIANGLE_BYTES;

// Where a sequence's animation records start, and in which image.
struct ModelAnimationData {
  const ModelFile* image = nullptr;
  size_t offset = 0;
};

class AnimatedModel {
 public:
  // Builds the members without loading: the cache entries.
  AnimatedModel();
  AnimatedModel(const std::string& fileName, float x, float y, float z);
  ~AnimatedModel();
  AnimatedModel(const AnimatedModel&) = delete;
  AnimatedModel& operator=(const AnimatedModel&) = delete;

  // ---- files and the cache
  void init(const std::string& fileName, float x, float y, float z);
  void bindToCache(const std::string& fileName);
  // On a cache entry: reads the main file and its companions. A file that
  // cannot be opened or is damaged, or a cache that is full, prints
  // "unable to open <path>" and ends the process with exit code 1.
  void load(const std::string& fileName);
  // The same without the exit: the reason of a failure, empty on success.
  std::string tryLoad(const std::string& fileName, std::string* failedPath = nullptr);
  // Reads "model/<name>" and registers its texture names in the model texture table.
  ModelParseResult loadFile(const std::string& name);
  // Reads "model/<name>" as a sequence-group image.
  ModelParseResult loadFileRaw(const std::string& name);
  // After a device restore: registers the texture names of the texture image again.
  void reloadTextures();
  void unload();
  int triangleCount() const;
  // Releases the vertex buffer and clears the pointer; the owner's part of a release.
  void releaseVertexBuffer();

  // ---- sequences, controllers, frame advance
  int findSequence(const std::string& name) const;
  void setSequence(const std::string& name);
  void setSequenceIndex(int index);
  float setController(int controllerNumber, float value);
  float setMouth(float value);
  float setBlending(int blender, float value);
  void advanceFrame(float dt);
  void update(float dt);

  // ---- poses
  void controllerAdjustments();
  ModelAnimationData animationData() const;
  void boneRotation(int frame, float s, const ModelBone& bone, const ModelImageView& image, size_t record,
                    Quaternion& out) const;
  void bonePosition(int frame, float s, const ModelBone& bone, const ModelImageView& image, size_t record,
                    Vec3& out) const;
  // One blend's pose: the animation records of every bone from `records`.
  void poseBones(Vec3* positions, Quaternion* quaternions, const ModelSequence& sequence,
                 const ModelImageView& image, size_t records, float time);
  static void blendPoses(Quaternion* q1, Vec3* pos1, Quaternion* q2, const Vec3* pos2, float s, size_t bones);

  // ---- bones and drawing
  // textures: the model texture table's pointers, `count` of them
  // (modelTextures, modelTextureCount); drawing does nothing while not visible.
  void draw(platform::Device* device, platform::Texture* const* textures, int count);
  void drawModel(platform::Device* device);
  void setUpBones();
  void setUpBodyPart(int part);
  void drawBodyPart(platform::Device* device);

  // ---- fields, in the game's order
  int sequence = 0;
  float frameTime = 0;
  int bodyNumber = 0;
  int skinNumber = 0;
  std::array<uint8_t, 4> controllers = {};
  std::array<uint8_t, 2> blending = {};
  uint8_t mouth = 0;
  ModelFilePtr header;  // main file image, shared with the cache entry
  const ModelRecord* currentModel = nullptr;
  ModelFilePtr textureHeader;  // the image holding the texture records
  std::array<ModelFilePtr, MODEL_MAX_SEQUENCE_GROUPS> groupImages;  // [g] for groups 1..31
  std::array<float, MODEL_MAX_CONTROLLERS> adjustments = {};
  std::string fileName;
  BodyFrame frame;
  std::string sequenceName;
  uint8_t looped = 0;
  std::vector<uint8_t> vertexData;  // the buffer's first contents; freed with the instance
  float previousFrameTime = 0;
  uint8_t visible = 0;
  std::array<Timer, MODEL_TIMER_COUNT> timers = {};
  // This instance's triangle-list buffer. Owners release it with
  // releaseVertexBuffer (the destructor does so when they did not), never
  // with a bare release, which would leave the destructor a second one.
  platform::VertexBuffer* vertexBuffer = nullptr;

 private:
  void resetFields();
  // setController and setMouth: finds the controller numbered `number` and
  // stores the value as a setting of 0..steps.
  float applyControl(int number, float value, int steps, uint8_t& setting);
  uint64_t vertexBufferTriangles() const;
  const ModelSequence* currentSequence() const;
  // Texture table of the last draw, read through the bounded accessor.
  platform::Texture* const* drawTextures_ = nullptr;
  int drawTextureCount_ = 0;
};

// The cache: 40 entries made by the game set-up, and the number in use.
extern AnimatedModel* modelCache;
extern int modelCacheCount;

// Index of the first entry named `name`; `count` when there is none, and 1
// for an empty cache (the caller compares with the count first).
int findCachedModel(const std::string& name, const AnimatedModel* cache, int count);
