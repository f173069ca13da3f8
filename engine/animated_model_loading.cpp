// Model files, the model cache and an instance's binding to its entry.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/animated_model.h"
#include "engine/animated_model_services.h"
#include "engine/file_access.h"
#include "engine/game_folder.h"
#include "engine/named_cache.h"
#include "platform/graphics.h"
#include "platform/system.h"

// Reads model files into cache entries and gives an instance its share of them. init goes through
// bindToCache, which has load fill a cache slot when the name has no entry yet; load wraps
// tryLoad, which gathers the main file, its texture companion and its sequence groups. The
// instance then copies the entry's pointers and settings, takes its starting sequence and body
// parts, and makes a vertex buffer of its own. Images are shared through ModelFilePtr, the vertex
// buffer is not. modelCache must point at its entries before the first init.
AnimatedModel* modelCache = nullptr;
int modelCacheCount = 0;

namespace {

// No model of the game comes near this; a larger file is refused unread.
constexpr uintmax_t kLargestModelFile = 64 << 20;
constexpr float kVertexBufferRoom = 1.2f;

std::string modelPath(const std::string& name) { return gamePath(std::string(MODEL_FOLDER) + "/" + name); }

// The main name with its last four characters (".mdl") replaced by `suffix`.
std::string companionName(const std::string& name, const std::string& suffix) {
  // "crate.mdl" with "T.mdl" gives "crateT.mdl". A name shorter than four characters is dropped
  // whole, leaving the suffix alone.
  return name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + suffix;
}

bool readModelFile(const std::string& path, std::vector<uint8_t>& out, std::string& reason) {
  FileContents file = readWholeFile(path, kLargestModelFile);
  if (!file.read) {
    reason = file.problem;
    return false;
  }
  out.assign(file.bytes.begin(), file.bytes.end());
  return true;
}

// A texture offset of 0 means the image has no texture records to register, as with a main file
// that leaves them to its companion.
void registerTexturesOf(const ModelFile& file) {
  if (file.textureOffset == 0) return;
  for (const ModelTexture& texture : file.textures) registerModelTexture(texture.name);
}

// Flushes before the exit so the line is out when the process ends. Being noreturn, it lets load
// and bindToCache carry on without a failure path.
[[noreturn]] void refuseModel(const std::string& path, const std::string& reason) {
  std::printf("unable to open %s\n", path.c_str());
  std::fflush(stdout);
  reportFileProblem(path, reason, "the game ends");
  platform::exitProcess(1);
}

}  // namespace

AnimatedModel::AnimatedModel() { resetFields(); }

AnimatedModel::AnimatedModel(const std::string& name, float x, float y, float z) {
  resetFields();
  init(name, x, y, z);
}

AnimatedModel::~AnimatedModel() { releaseVertexBuffer(); }

// Runs before a load and again when one is refused, so a failed entry holds no half-read model.
// vertexBuffer is left alone: this is no substitute for releaseVertexBuffer.
void AnimatedModel::resetFields() {
  sequence = 0;
  frameTime = 0;
  bodyNumber = 0;
  skinNumber = 0;
  controllers = {};
  blending = {};
  mouth = 0;
  header.reset();
  currentModel = nullptr;
  textureHeader.reset();
  groupImages = {};
  adjustments = {};
  fileName.clear();
  frame = BodyFrame();
  sequenceName.clear();
  looped = 0;
  vertexData.clear();
  previousFrameTime = 0;
  visible = 0;
  timers = {};
}

void AnimatedModel::init(const std::string& name, float x, float y, float z) {
  fileName = name;
  // Binding comes first: the controller, mouth and sequence calls below work on the bound file,
  // and bindToCache would overwrite their settings with the entry's.
  bindToCache(name);
  frame.position = Vec3(x, y, z);
  for (int i = 0; i < MODEL_MAX_CONTROLLERS; ++i) setController(i, 0);
  setMouth(0);
  setSequence("idle");
  if (header)
    for (size_t part = 0; part < header->bodyParts.size(); ++part) setUpBodyPart(int(part));

  // Room for 1.2 times the triangles of the largest model any body part can
  // show, so no body part writes past the buffer. Counted from the triangle
  // commands: a damaged file can state millions of triangles it never draws.
  const auto triangles = static_cast<uint64_t>(std::trunc(double(vertexBufferTriangles()) * kVertexBufferRoom));
  // 500 triangles become 600 with the extra room, so 43,200 bytes. The limit is applied in
  // triangles before multiplying, which keeps the size whole triangles and within 32 bits.
  const auto size = static_cast<uint32_t>(
      std::min<uint64_t>(triangles, MODEL_MAX_VERTEX_BUFFER_BYTES / MODEL_TRIANGLE_BYTES) * MODEL_TRIANGLE_BYTES);
  vertexData.assign(size, 0);
  platform::Device* device = modelDevice();
  // With no device or nothing to draw, the instance is still bound and posed, just without a
  // buffer.
  if (!device || size == 0) return;
  if (platform::failed(device->createVertexBuffer(size, platform::USAGE_NONE, platform::FVF_POSITION_COLOR_UV,
                                                  platform::POOL_MANAGED, &vertexBuffer))) {
    // Null keeps releaseVertexBuffer from releasing a buffer that was never made.
    vertexBuffer = nullptr;
    return;
  }
  uint8_t* data = nullptr;
  if (platform::succeeded(vertexBuffer->lock(0, size, &data, 0))) {
    std::memcpy(data, vertexData.data(), size);
    vertexBuffer->unlock();
  }
}

// Takes the largest single model, not a sum: parts with models of 300, 500 and 200 triangles give
// 500.
uint64_t AnimatedModel::vertexBufferTriangles() const {
  uint64_t most = 0;
  if (!header) return 0;
  for (const auto& part : header->bodyParts)
    for (const auto& model : part.models) most = std::max(most, model.drawnTriangleBound());
  return most;
}

void AnimatedModel::bindToCache(const std::string& name) {
  // A full cache refuses the file as a missing one would.
  const AnimatedModel& entry = findOrLoadCached(
      name, modelCache, modelCacheCount, MODEL_CACHE_SIZE, &AnimatedModel::fileName,
      [&](AnimatedModel& slot) { slot.load(name); },
      [&](const char* reason) { refuseModel(modelPath(name), reason); });
  // Copying the ModelFilePtrs keeps the images alive for this instance even if the entry lets go
  // of them. The settings are copied by value, so later changes here do not reach the entry.
  header = entry.header;
  currentModel = entry.currentModel;
  textureHeader = entry.textureHeader;
  groupImages = entry.groupImages;
  adjustments = entry.adjustments;
  controllers = entry.controllers;
  blending = entry.blending;
  mouth = entry.mouth;
  // Set on the instance alone; an entry keeps the 0 from resetFields.
  visible = 1;
  vertexData.clear();
}

int findCachedModel(const std::string& name, const AnimatedModel* cache, int count) {
  return findCachedByName(name, cache, count, &AnimatedModel::fileName);
}

void AnimatedModel::load(const std::string& name) {
  std::string failedPath;
  std::string reason = tryLoad(name, &failedPath);
  if (!reason.empty()) refuseModel(failedPath, reason);
}

// Everything read stays in locals until the whole set has passed its check, and the members are
// filled at the end. A refusal builds the failed path, clears the members and returns the reason.
std::string AnimatedModel::tryLoad(const std::string& name, std::string* failedPath) {
  resetFields();
  auto refuse = [&](const std::string& file, const std::string& reason) {
    if (failedPath) *failedPath = modelPath(file);
    resetFields();
    return reason;
  };
  // The limit counts the terminator, so 51 characters is the longest name accepted.
  if (name.size() >= MODEL_FILE_NAME_SIZE) return refuse(name, "the file name is too long");
  fileName = name;

  ModelParseResult main = loadFile(name);
  if (!main.ok()) return refuse(name, main.error);
  ModelFilePtr textures = main.file;
  std::string textureFile = name;
  // A main file without textures has them in the "T" companion; otherwise the main image serves as
  // the texture image too.
  if (main.file->textureCount == 0) {
    textureFile = companionName(name, "T.mdl");
    ModelParseResult companion = loadFile(textureFile);
    if (!companion.ok()) return refuse(textureFile, companion.error);
    textures = companion.file;
  }
  std::array<ModelFilePtr, MODEL_MAX_SEQUENCE_GROUPS> groups;
  std::vector<const ModelFile*> groupViews;
  // Group 0 lies in the main file, so reading starts at 1: a count of 4 reads "01.mdl" to "03.mdl"
  // companions. groups is indexed by group number, while groupViews is packed and holds group g at
  // g - 1.
  for (int g = 1; g < main.file->sequenceGroupCount; ++g) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02d.mdl", g);
    std::string groupFile = companionName(name, suffix);
    ModelParseResult group = loadFileRaw(groupFile);
    if (!group.ok()) return refuse(groupFile, group.error);
    groups[size_t(g)] = group.file;
    groupViews.push_back(group.file.get());
  }
  // Checked once all files are in, since the images are used together. A mismatch is reported
  // under the main file's name, whichever companion it came from.
  std::string reason = checkModelSet(*main.file, *textures, groupViews);
  if (!reason.empty()) return refuse(name, reason);

  fileName = name;
  header = main.file;
  textureHeader = textures;
  groupImages = groups;
  frameTime = 0;
  return {};
}

// A read failure returns its reason with no file. Texture names are registered as soon as the
// image parses, before tryLoad checks the set.
ModelParseResult AnimatedModel::loadFile(const std::string& name) {
  ModelParseResult result;
  std::vector<uint8_t> image;
  if (!readModelFile(modelPath(name), image, result.error)) return result;
  result = parseModelFile(std::move(image));
  if (result.ok()) registerTexturesOf(*result.file);
  return result;
}

// Keeps the bytes without parsing them as a main file, and registers no textures.
ModelParseResult AnimatedModel::loadFileRaw(const std::string& name) {
  ModelParseResult result;
  std::vector<uint8_t> image;
  if (readModelFile(modelPath(name), image, result.error)) result.file = rawModelFile(std::move(image));
  return result;
}

void AnimatedModel::reloadTextures() {
  // The texture image, which is the "T" companion when the main file has no
  // textures of its own: its names must be back in the table after a restore.
  if (textureHeader) registerTexturesOf(*textureHeader);
}

// Gives up this object's hold on the images; other holders keep theirs. currentModel is a bare
// pointer that keeps nothing alive, so it is cleared with them.
void AnimatedModel::unload() {
  header.reset();
  textureHeader.reset();
  groupImages = {};
  currentModel = nullptr;
}

int AnimatedModel::triangleCount() const { return currentModel ? currentModel->triangleCount() : 0; }

// Clearing the pointer makes a second call harmless, which lets owners release early and the
// destructor call this again.
void AnimatedModel::releaseVertexBuffer() {
  if (vertexBuffer) vertexBuffer->release();
  vertexBuffer = nullptr;
}
