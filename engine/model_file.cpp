/*
 * Decodes a binary model image into bones, sequences, textures and meshes, refusing files whose
 * counts, offsets or indices do not hold together. parseModelFile runs a Parser over one image,
 * which reads the header and then each table it points to, checking a table's extent before making
 * room for it. References across images, such as skins and animation streams, are left to
 * checkModelSet, which needs the parsed files. sampleModelStream reads one animation value and
 * also serves as the check for those streams. A failure comes back as a text reason, and an empty
 * string means success.
 */
#include "engine/model_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

// ---------------------------------------------------------------- bounded reads

bool ModelImageView::readU8(size_t offset, uint8_t& out) const {
  if (!contains(offset, 1)) return false;
  out = data_[offset];
  return true;
}

bool ModelImageView::readU16(size_t offset, uint16_t& out) const {
  if (!contains(offset, 2)) return false;
  // Low byte first: the bytes 0x34, 0x12 give 0x1234, whatever the byte order of the machine.
  out = static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
  return true;
}

bool ModelImageView::readI16(size_t offset, int16_t& out) const {
  uint16_t u;
  if (!readU16(offset, u)) return false;
  // Same 16 bits read as signed, so 0xFFFF comes out as -1.
  out = static_cast<int16_t>(u);
  return true;
}

bool ModelImageView::readI32(size_t offset, int32_t& out) const {
  if (!contains(offset, 4)) return false;
  // Each byte is widened to unsigned before shifting, since a top byte of 128 or more would
  // otherwise be shifted into the sign bit of an int.
  uint32_t u = uint32_t(data_[offset]) | uint32_t(data_[offset + 1]) << 8 |
               uint32_t(data_[offset + 2]) << 16 | uint32_t(data_[offset + 3]) << 24;
  out = static_cast<int32_t>(u);
  return true;
}

bool ModelImageView::readF32(size_t offset, float& out) const {
  int32_t bits;
  if (!readI32(offset, bits)) return false;
  // Copies the bit pattern, not the number. Any pattern is accepted, NaN included, so callers that
  // care have to test the value.
  std::memcpy(&out, &bits, sizeof out);
  return true;
}

bool ModelImageView::readName(size_t offset, size_t length, std::string& out) const {
  if (!contains(offset, length)) return false;
  const char* start = reinterpret_cast<const char*>(data_ + offset);
  // Stops at the first zero byte, or takes all `length` bytes when the field has no terminator.
  out.assign(start, strnlen(start, length));
  return true;
}

int ModelRecord::triangleCount() const {
  // Summed in 64 bits because each count is taken from the file and may be near the int limit; the
  // total is held at INT32_MAX instead of wrapping.
  int64_t sum = 0;
  for (const auto& mesh : meshes) sum += mesh.triangleCount;
  return static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
}

uint64_t ModelRecord::drawnTriangleBound() const {
  uint64_t sum = 0;
  // Counted from the decoded strips and fans, not from the triangle count each mesh record states.
  for (const auto& mesh : meshes) sum += mesh.commandTriangles;
  return sum;
}

size_t modelAnimationOffset(const ModelFile& main, const ModelSequence& sequence) {
  size_t offset = static_cast<size_t>(sequence.animationOffset);
  // Group 0's animation lies in the main image behind its data offset; other groups count from the
  // start of their own file. With animationOffset 500 and data offset 2000, group 0 gives 2500 and
  // group 1 gives 500. The parser refuses negative values for both, so the casts cannot wrap.
  if (sequence.group == 0) offset += static_cast<size_t>(main.groupZeroDataOffset);
  return offset;
}

bool sampleModelStream(const ModelImageView& image, size_t offset, int frame, ModelStreamSample& out,
                       size_t* runsWalked) {
  // A stream is a chain of runs, each two count bytes (values stored, frames covered) followed by
  // the stored int16 values. Frames past the stored ones repeat the last value. A negative frame
  // reads as frame 0.
  if (frame < 0) frame = 0;
  uint8_t valid = 0, total = 0;
  for (;;) {
    if (!image.readU8(offset, valid) || !image.readU8(offset + 1, total)) return false;
    // A run without stored values has nothing to repeat, and one that covers no frames would not
    // bring the search any nearer.
    if (valid == 0 || total == 0) return false;
    if (frame < total) break;
    frame -= total;
    // Steps over the count bytes and the values. A run of 2 values covering 5 frames takes 6
    // bytes, so frame 6 becomes frame 1 of the run after it.
    offset += 2 * (size_t(valid) + 1);
    if (runsWalked) ++*runsWalked;
  }
  auto stored = [&](int i, int16_t& v) { return image.readI16(offset + 2 + 2 * size_t(i), v); };
  const int k = frame;
  // In a run of 2 values covering 5 frames, frame 0 has its own value and a stored follower, frame
  // 1 has its own value and is followed by the same one, and frame 4 repeats value 1 and looks to
  // the next run for its follower.
  out.withinStored = k < valid;
  out.followingStored = k + 1 < valid;
  out.followingNextRun = k + 1 >= total;
  if (!stored(out.withinStored ? k : valid - 1, out.value)) return false;
  out.following = out.value;
  if (out.followingStored) {
    if (!stored(k + 1, out.following)) return false;
  } else if (out.followingNextRun) {
    // The next run's first value; a stream's last run has none, and then
    // the value holds.
    int16_t next;
    if (image.readI16(offset + 2 * (size_t(valid) + 1) + 2, next)) out.following = next;
  }
  return true;
}

// ---------------------------------------------------------------- parsing

namespace {

// A parse of one image. Records a file shares with itself would let a small
// file decode into a huge one, so the bytes of all records decoded may not
// exceed twice the image: a sound file's records never overlap.
class Parser {
 public:
  // The view is made from the image inside `file`, so the image must be in place before the parser
  // is built and must not be replaced while it runs.
  explicit Parser(ModelFile& file) : file_(file), view_(file.image) {}

  std::string run();

 private:
  bool fail(std::string reason) {
    // Keeps the first reason only, so a later failure caused by the first does not hide it.
    // Returning false lets callers write return fail(...).
    if (error_.empty()) error_ = std::move(reason);
    return false;
  }
  // Many callers ignore the result of these two reads. That is enough, because a failed read
  // leaves its reason in error_ and the parse as a whole still fails.
  bool i32(size_t offset, int32_t& out) { return view_.readI32(offset, out) || fail("truncated record"); }
  bool f32(size_t offset, float& out) { return view_.readF32(offset, out) || fail("truncated record"); }
  // An array of `count` records of `size` bytes at `offset`, all inside the image.
  bool array(const char* what, int32_t count, int32_t offset, size_t size, int32_t maxCount = -1);
  bool spend(size_t bytes);

  bool header();
  bool bones(int32_t count, int32_t offset);
  bool controllers(int32_t count, int32_t offset);
  bool sequences(int32_t count, int32_t offset);
  bool textures(int32_t count, int32_t offset);
  bool bodyParts(int32_t count, int32_t offset);
  bool model(size_t at, ModelRecord& out);
  bool mesh(size_t at, size_t vertexCount, ModelMesh& out);
  bool commands(int32_t offset, size_t vertexCount, ModelMesh& out);

  ModelFile& file_;
  ModelImageView view_;
  std::string error_;
  // Bytes that may still be decoded. It stays 0 until header sets it, so no record can be spent
  // before then.
  size_t budget_ = 0;
};

// Has to succeed before a caller resizes a vector by `count`, so an absurd count is refused before
// any memory is asked for. The default maxCount of -1 sets no upper limit.
bool Parser::array(const char* what, int32_t count, int32_t offset, size_t size, int32_t maxCount) {
  std::string name = what;
  if (count < 0) return fail("negative " + name + " count");
  if (maxCount >= 0 && count > maxCount)
    return fail("too many " + name + " (" + std::to_string(count) + ", at most " + std::to_string(maxCount) + ")");
  // An empty table passes whatever its offset says, as nothing will be read there.
  if (count == 0) return true;
  if (offset < 0) return fail(name + " offset is negative");
  // The division comes first so that the product cannot overflow: 12-byte records in a 1200-byte
  // file stop at 100.
  if (static_cast<uint64_t>(count) > view_.size() / size || !view_.contains(size_t(offset), size * size_t(count)))
    return fail(name + " lie outside the file");
  return spend(size * size_t(count));
}

bool Parser::spend(size_t bytes) {
  // Compared before subtracting, as the unsigned budget would wrap. A 10000-byte image has 20000
  // to spend: two tables of 9000 bytes pass and a third is refused.
  if (bytes > budget_) return fail("records overlap beyond the file's size");
  budget_ -= bytes;
  return true;
}

bool Parser::header() {
  if (view_.size() < MODEL_HEADER_SIZE) return fail("file shorter than its header");
  budget_ = 2 * view_.size();
  int32_t v[18];
  for (int i = 0; i < 18; ++i) view_.readI32(140 + 4 * size_t(i), v[i]);
  // Fields by header offset: 140 + 4 * index.
  auto at = [&](size_t offset) { return v[(offset - 140) / 4]; };
  file_.textureCount = at(180);
  file_.textureOffset = at(184);
  file_.skinReferenceCount = at(192);
  file_.skinFamilyCount = at(196);
  // Stored ahead of the tables because sequences() checks each sequence's group against it. The
  // bones come first for the same reason: controllers, motion bones and vertices are all checked
  // against them.
  file_.sequenceGroupCount = at(172);
  if (!bones(at(140), at(144)) || !controllers(at(148), at(152))) return false;
  // Of the sequence-group records only group 0's data offset is read.
  if (at(172) < 0 || at(172) > MODEL_MAX_SEQUENCE_GROUPS) return fail("bad sequence group count");
  if (at(172) > 0) {
    if (at(176) < 0 || !view_.readI32(size_t(at(176)) + 100, file_.groupZeroDataOffset))
      return fail("sequence group records lie outside the file");
    if (file_.groupZeroDataOffset < 0) return fail("sequence group 0's data offset is negative");
  }
  if (!sequences(at(164), at(168)) || !textures(at(180), at(184))) return false;
  // The skin table: int16 texture indices, families one after another.
  int32_t refs = at(192), families = at(196), skinOffset = at(200);
  if (refs < 0 || families < 0) return fail("negative skin table size");
  // Multiplied in 64 bits: 65536 references times 65536 families would wrap to 0 in 32. The
  // product is held to the image size before it is narrowed for array().
  int64_t entries = int64_t(refs) * families;
  if (entries > int64_t(view_.size())) return fail("skin table lies outside the file");
  if (!array("skin table entries", int32_t(entries), skinOffset, 2)) return false;
  file_.skins.resize(size_t(entries));
  for (size_t i = 0; i < file_.skins.size(); ++i) view_.readI16(size_t(skinOffset) + 2 * i, file_.skins[i]);
  return bodyParts(at(204), at(208));
}

bool Parser::bones(int32_t count, int32_t offset) {
  if (!array("bones", count, offset, MODEL_BONE_SIZE, MODEL_MAX_BONES)) return false;
  file_.bones.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    size_t at = size_t(offset) + MODEL_BONE_SIZE * size_t(i);
    ModelBone& bone = file_.bones[size_t(i)];
    i32(at + 32, bone.parent);
    // A parent must come before its child, with -1 for none, so bone 0 has no parent, cycles are
    // impossible and one forward pass over the bones meets every parent first.
    if (bone.parent < -1 || bone.parent >= i) return fail("bone " + std::to_string(i) + " has a bad parent");
    // Three blocks of six four-byte entries, one entry per channel: channel 2 has its controller
    // at 48, its value at 72 and its scale at 96.
    for (int j = 0; j < 6; ++j) {
      i32(at + 40 + 4 * size_t(j), bone.controller[j]);
      f32(at + 64 + 4 * size_t(j), bone.value[j]);
      f32(at + 88 + 4 * size_t(j), bone.scale[j]);
    }
  }
  return true;
}

// Also finishes the check of the bones read before it, whose controller indices could not be
// judged until this count was known. -1 stands for no controller; with no controller records it is
// the only index accepted.
bool Parser::controllers(int32_t count, int32_t offset) {
  if (!array("bone controllers", count, offset, MODEL_CONTROLLER_SIZE, MODEL_MAX_CONTROLLERS)) return false;
  file_.controllers.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    size_t at = size_t(offset) + MODEL_CONTROLLER_SIZE * size_t(i);
    ModelBoneController& c = file_.controllers[size_t(i)];
    i32(at + 4, c.type);
    f32(at + 8, c.start);
    f32(at + 12, c.end);
    i32(at + 20, c.index);
    if (c.index < 0 || c.index > MODEL_MOUTH_CONTROLLER) return fail("bone controller number out of range");
  }
  // A bone's controller indices name controller records.
  for (const auto& bone : file_.bones)
    for (int c : bone.controller)
      if (c < -1 || c >= count) return fail("bone names a missing controller");
  return true;
}

bool Parser::sequences(int32_t count, int32_t offset) {
  if (!array("sequences", count, offset, MODEL_SEQUENCE_SIZE)) return false;
  file_.sequences.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    size_t at = size_t(offset) + MODEL_SEQUENCE_SIZE * size_t(i);
    ModelSequence& s = file_.sequences[size_t(i)];
    view_.readName(at, 32, s.name);
    f32(at + 32, s.fps);
    i32(at + 56, s.frameCount);
    i32(at + 68, s.motionType);
    i32(at + 72, s.motionBone);
    i32(at + 120, s.blendCount);
    i32(at + 124, s.animationOffset);
    for (int k = 0; k < 2; ++k) {
      i32(at + 128 + 4 * size_t(k), s.blendType[k]);
      f32(at + 136 + 4 * size_t(k), s.blendStart[k]);
      f32(at + 144 + 4 * size_t(k), s.blendEnd[k]);
    }
    i32(at + 156, s.group);
    std::string which = "sequence \"" + s.name + "\" ";
    // The self-comparison catches NaN, which would slip past both range tests.
    if (!(s.fps == s.fps) || s.fps > 1e6f || s.fps < -1e6f) return fail(which + "has a bad frame rate");
    if (s.blendCount != 1 && s.blendCount != 2 && s.blendCount != 4) return fail(which + "has a bad blend count");
    if (s.animationOffset < 0) return fail(which + "has a negative animation offset");
    // With no sequence groups every sequence fails here. checkAnimations later relies on this
    // range when it picks the image.
    if (s.group < 0 || s.group >= file_.sequenceGroupCount) return fail(which + "names a missing sequence group");
    // The motion bone matters only when a movement flag is set, so other sequences may carry any
    // number there.
    bool motion = (s.motionType & (MODEL_CONTROL_X | MODEL_CONTROL_Y | MODEL_CONTROL_Z)) != 0;
    if (motion && (s.motionBone < 0 || size_t(s.motionBone) >= file_.bones.size()))
      return fail(which + "names a missing motion bone");
  }
  return true;
}

bool Parser::textures(int32_t count, int32_t offset) {
  if (!array("textures", count, offset, MODEL_TEXTURE_SIZE)) return false;
  file_.textures.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    size_t at = size_t(offset) + MODEL_TEXTURE_SIZE * size_t(i);
    ModelTexture& t = file_.textures[size_t(i)];
    view_.readName(at, 64, t.name);
    if (t.name.size() > 63) t.name.resize(63);  // a full field has no room for its terminator
    i32(at + 64, t.flags);
    i32(at + 68, t.width);
    i32(at + 72, t.height);
  }
  return true;
}

bool Parser::bodyParts(int32_t count, int32_t offset) {
  if (!array("body parts", count, offset, MODEL_BODY_PART_SIZE)) return false;
  file_.bodyParts.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    size_t at = size_t(offset) + MODEL_BODY_PART_SIZE * size_t(i);
    ModelBodyPart& part = file_.bodyParts[size_t(i)];
    int32_t models = 0, modelOffset = 0;
    i32(at + 64, models);
    i32(at + 68, part.base);
    i32(at + 72, modelOffset);
    // Each part names its own model table, so this is checked and charged to the budget once per
    // part.
    if (!array("models", models, modelOffset, MODEL_RECORD_SIZE)) return false;
    part.models.resize(size_t(models));
    for (int m = 0; m < models; ++m)
      if (!model(size_t(modelOffset) + MODEL_RECORD_SIZE * size_t(m), part.models[size_t(m)])) return false;
  }
  return true;
}

bool Parser::model(size_t at, ModelRecord& out) {
  int32_t meshCount = 0, meshOffset = 0, vertexCount = 0, boneOffset = 0, vertexOffset = 0;
  i32(at + 72, meshCount);
  i32(at + 76, meshOffset);
  i32(at + 80, vertexCount);
  i32(at + 84, boneOffset);
  i32(at + 88, vertexOffset);
  // Positions take 12 bytes each and bone indices one byte each, in separate tables of the same
  // length. Both extents are proved here, so the reads in the loop below need no checks.
  if (!array("vertices", vertexCount, vertexOffset, 12, MODEL_MAX_VERTICES)) return false;
  if (!array("vertex bone indices", vertexCount, boneOffset, 1)) return false;
  out.vertices.resize(size_t(vertexCount));
  out.vertexBones.resize(size_t(vertexCount));
  for (size_t v = 0; v < out.vertices.size(); ++v) {
    size_t p = size_t(vertexOffset) + 12 * v;
    view_.readF32(p, out.vertices[v].x);
    view_.readF32(p + 4, out.vertices[v].y);
    view_.readF32(p + 8, out.vertices[v].z);
    view_.readU8(size_t(boneOffset) + v, out.vertexBones[v]);
    // After this a vertex's bone number can index the bone table directly.
    if (out.vertexBones[v] >= file_.bones.size()) return fail("vertex names a missing bone");
  }
  if (!array("meshes", meshCount, meshOffset, MODEL_MESH_SIZE)) return false;
  out.meshes.resize(size_t(meshCount));
  for (int m = 0; m < meshCount; ++m)
    if (!mesh(size_t(meshOffset) + MODEL_MESH_SIZE * size_t(m), size_t(vertexCount), out.meshes[size_t(m)]))
      return false;
  return true;
}

bool Parser::mesh(size_t at, size_t vertexCount, ModelMesh& out) {
  int32_t commandOffset = 0;
  i32(at, out.triangleCount);
  i32(at + 4, commandOffset);
  i32(at + 8, out.skinReference);
  if (out.triangleCount < 0) return fail("negative triangle count");
  // Only the sign can be judged here; the upper limit belongs to the image that holds the skin
  // table, so checkModelSet tests it.
  if (out.skinReference < 0) return fail("negative skin reference");
  return commands(commandOffset, vertexCount, out);
}

bool Parser::commands(int32_t offset, size_t vertexCount, ModelMesh& out) {
  if (offset < 0) return fail("triangle command offset is negative");
  size_t at = size_t(offset);
  // Each run is a signed count followed by that many vertices: positive for a strip, negative for
  // a fan, and 0 ends the mesh. Every turn moves forward by at least two bytes, so a list without
  // its ending 0 stops at the end of the image.
  for (;;) {
    int16_t n;
    if (!view_.readI16(at, n)) return fail("triangle commands run past the end of the file");
    at += 2;
    if (n == 0) return true;
    ModelTriangleRun run;
    run.fan = n < 0;
    // Negated as an int, so -5 gives a fan of 5 and even -32768 becomes 32768 without overflow.
    run.count = static_cast<uint32_t>(n < 0 ? -int(n) : int(n));
    if (run.count > uint32_t(MODEL_MAX_RUN_VERTICES)) return fail("triangle strip or fan too long");
    size_t bytes = MODEL_COMMAND_VERTEX_SIZE * run.count;
    if (!view_.contains(at, bytes)) return fail("triangle commands run past the end of the file");
    // The two extra bytes pay for the count itself. Commands are charged run by run, since their
    // total length is not known beforehand.
    if (!spend(bytes + 2)) return false;
    // Taken before the vertices are added, so a run owns commandVertices from first to first +
    // count - 1. Runs of 4 and 5 vertices start at 0 and 4.
    run.first = static_cast<uint32_t>(out.commandVertices.size());
    for (uint32_t i = 0; i < run.count; ++i, at += MODEL_COMMAND_VERTEX_SIZE) {
      ModelCommandVertex v;
      view_.readI16(at, v.vertex);
      view_.readI16(at + 4, v.s);
      view_.readI16(at + 6, v.t);
      if (v.vertex < 0 || size_t(v.vertex) >= vertexCount) return fail("triangle command names a missing vertex");
      out.commandVertices.push_back(v);
    }
    out.commandTriangles += run.triangles();
    out.runs.push_back(run);
  }
}

std::string Parser::run() {
  // The returned flag is not needed: each failure, even of a read whose result was ignored, is
  // already in error_.
  header();
  return error_;
}

// Checks every value stream of every sequence against its group's image.
// The animation records and streams of a sound file do not overlap, so the
// records read and the runs walked stay well below the images' size; a file
// that shares them to make the check run far longer is refused.
std::string checkAnimations(const ModelFile& main, const std::vector<const ModelFile*>& groups) {
  // Starts as the size of all images together; the work counted in `spent` may reach twice that.
  size_t budget = main.image.size();
  for (const ModelFile* g : groups) budget += g->image.size();
  size_t spent = 0;
  const char* overlap = "animation data overlaps beyond the files' size";
  for (const auto& s : main.sequences) {
    if (s.group > 0 && size_t(s.group) > groups.size()) return "sequence group file missing";
    // `groups` leaves out group 0, so group 1 is groups[0].
    const ModelFile& holder = s.group == 0 ? main : *groups[size_t(s.group) - 1];
    ModelImageView view(holder.image);
    size_t base = modelAnimationOffset(main, s);
    size_t bones = main.bones.size();
    size_t records = bones * size_t(s.blendCount);
    if (!view.contains(base, records * MODEL_ANIMATION_RECORD_SIZE))
      return "sequence \"" + s.name + "\" animation lies outside its file";
    // Frame counts of 0, 1 or less still have frame 0 checked; a count of 30 checks frame 29.
    int lastFrame = s.frameCount > 1 ? s.frameCount - 1 : 0;
    spent += records * MODEL_ANIMATION_RECORD_SIZE;
    if (spent > 2 * budget) return overlap;
    for (size_t r = 0; r < records; ++r) {
      size_t record = base + r * MODEL_ANIMATION_RECORD_SIZE;
      for (int j = 0; j < 6; ++j) {
        uint16_t stream = 0;
        view.readU16(record + 2 * size_t(j), stream);
        // Stream offsets count from the start of their own record, and 0 marks a channel without a
        // stream.
        if (stream == 0) continue;
        ModelStreamSample sample;
        // Counts only the runs stepped over. A last frame found in the third run gives 2, and the
        // + 1 below adds the run it lies in, for 12 bytes.
        size_t runs = 0;
        // Reaching the last frame proves every earlier run sound.
        if (!sampleModelStream(view, record + stream, lastFrame, sample, &runs))
          return "sequence \"" + s.name + "\" has a damaged animation stream";
        spent += 4 * (runs + 1);  // a run takes four bytes at the least
        if (spent > 2 * budget) return overlap;
      }
    }
  }
  return {};
}

}  // namespace

ModelParseResult parseModelFile(std::vector<uint8_t> image) {
  auto file = std::make_shared<ModelFile>();
  file->image = std::move(image);
  file->parsed = true;
  ModelParseResult result;
  result.error = Parser(*file).run();
  // The caller gets either a file or a reason: after a failure the half-filled file is dropped.
  if (result.error.empty()) result.file = std::move(file);
  return result;
}

// Keeps the bytes without decoding them, which is enough for a sequence group file, as
// checkModelSet reads nothing but its image.
ModelFilePtr rawModelFile(std::vector<uint8_t> image) {
  auto file = std::make_shared<ModelFile>();
  file->image = std::move(image);
  return file;
}

std::string checkModelSet(const ModelFile& main, const ModelFile& textures,
                          const std::vector<const ModelFile*>& groups) {
  // Expects `main` and `textures` to have been parsed. The walk through the animation streams, the
  // longest check, is left until last.
  if (main.sequences.empty()) return "the model has no sequences";
  // The skin table of the texture image names its texture records.
  for (int16_t index : textures.skins)
    if (index < 0 || size_t(index) >= textures.textures.size()) return "skin table names a missing texture";
  bool meshes = false;
  for (const auto& part : main.bodyParts)
    for (const auto& model : part.models)
      for (const auto& mesh : model.meshes) {
        meshes = true;
        // Parser::mesh has already refused negative references, so only the upper limit is tested
        // here.
        if (mesh.skinReference >= textures.skinReferenceCount) return "mesh names a missing skin reference";
      }
  // A model without any mesh needs no skin family, so it passes with an empty skin table.
  if (meshes && textures.skinFamilyCount < 1) return "the model has meshes but no skins";
  return checkAnimations(main, groups);
}
