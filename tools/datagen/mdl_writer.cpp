/*
 * Lays out a skeletal model as the bytes of its files. FileImage grows only at its end: a block is
 * reserved, its offset kept, and its fields filled in later, so tables can come before the data
 * they point to. mdlBytes writes the main image in that manner, sends each sequence's animation to
 * the image of its group, and puts the texture records either in the main image or in a companion
 * one. Nothing is written to disk here; the caller gets the bytes.
 */
#include "tools/datagen/mdl_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace datagen {

// A strip or fan of n vertices makes n - 2 triangles: {-1, 0, 1, 2, 3} has four vertices and
// counts 2. Shorter ones add nothing.
int MdlMesh::triangles() const {
  int n = 0;
  for (const auto& s : strips) {
    int count = static_cast<int>(s.size()) - (!s.empty() && s[0] == -1 ? 1 : 0);
    if (count >= 3) n += count - 2;
  }
  return n;
}

namespace {

constexpr int kHeaderSize = 244;
constexpr int kBoneSize = 112;
constexpr int kSequenceSize = 176;
constexpr int kGroupSize = 104;
constexpr int kTextureSize = 80;
constexpr int kBodyPartSize = 76;
constexpr int kModelSize = 112;
constexpr int kMeshSize = 20;

// A growing little-endian image with fields written at fixed places.
class FileImage {
 public:
  size_t size() const { return bytes_.size(); }
  // Returns an offset rather than a pointer, since growing the string may move its storage. The
  // new bytes are zero, so fields nobody writes read as 0.
  size_t reserve(size_t n) {
    size_t at = bytes_.size();
    bytes_.resize(at + n, '\0');
    return at;
  }
  void align4() {
    while (bytes_.size() % 4 != 0) bytes_.push_back('\0');
  }
  // The number writers do not grow the image; their place must have been reserved before.
  void i32(size_t at, int32_t v) { put(at, static_cast<uint32_t>(v), 4); }
  void f32(size_t at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put(at, bits, 4);
  }
  void i16(size_t at, int16_t v) { put(at, static_cast<uint16_t>(v), 2); }
  void u16(size_t at, uint16_t v) { put(at, v, 2); }
  void u8(size_t at, uint8_t v) { bytes_[at] = static_cast<char>(v); }
  void text(size_t at, const std::string& s, size_t room) {
    // A name must be shorter than its room, so at least one of the reserved zero bytes is left to
    // end it.
    if (s.size() >= room) throw std::runtime_error("name too long for the model file: " + s);
    std::memcpy(&bytes_[at], s.data(), s.size());
  }
  std::string bytes() const { return bytes_; }

 private:
  // Little-endian whatever the machine, byte by byte.
  void put(size_t at, uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) bytes_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  std::string bytes_;
};

int32_t offset(size_t v) { return static_cast<int32_t>(v); }

// Call it on an empty image, as the fixed places it and later steps write to count from the start
// of the file.
void writeHeaderStart(FileImage& img, const std::string& magic, const std::string& name) {
  img.reserve(kHeaderSize);
  // A room of 5 lets the four letters pass the length check; the number at 4 follows them
  // directly.
  img.text(0, magic, 5);
  img.i32(4, 1);
  img.text(8, name, 64);
}

// Animation records of one sequence, one block of bones (one blend).
size_t writeAnimation(FileImage& img, const MdlSequence& seq, size_t boneCount) {
  img.align4();
  // Twelve bytes a bone hold six 16-bit distances, one per channel. They are reserved ahead of the
  // streams, so the distances are positive.
  size_t records = img.reserve(boneCount * 12);
  for (size_t b = 0; b < boneCount; ++b) {
    for (int ch = 0; ch < 6; ++ch) {
      // The distance stays 0, which marks a channel without a stream.
      if (b >= seq.streams.size() || seq.streams[b][ch].empty()) continue;
      const std::vector<int16_t>& values = seq.streams[b][ch];
      size_t record = records + b * 12;
      size_t at = img.size();
      // Counted from this bone's own record, not from the start of the file, and limited to 65535
      // by its 16-bit field.
      size_t distance = at - record;
      if (distance > 0xFFFF) throw std::runtime_error("animation stream out of reach");
      img.u16(record + ch * 2, static_cast<uint16_t>(distance));
      // Runs of at most 255 frames, every frame stored.
      for (size_t first = 0; first < values.size(); first += 255) {
        // 600 values become runs of 255, 255 and 90. Both bytes at the head of a run hold its
        // length, which has to fit in 8 bits.
        size_t n = std::min<size_t>(255, values.size() - first);
        size_t run = img.reserve(2 + n * 2);
        img.u8(run, static_cast<uint8_t>(n));
        img.u8(run + 1, static_cast<uint8_t>(n));
        for (size_t i = 0; i < n; ++i) img.i16(run + 2 + i * 2, values[first + i]);
      }
    }
  }
  return records;
}

// Fills in header fields at fixed places, so writeHeaderStart must have run on the same image.
// That lets it serve the main file and the companion alike.
void writeTextures(FileImage& img, const MdlModel& model) {
  img.align4();
  size_t textures = img.reserve(model.textures.size() * kTextureSize);
  img.i32(180, static_cast<int32_t>(model.textures.size()));
  img.i32(184, offset(textures));
  for (size_t i = 0; i < model.textures.size(); ++i) {
    size_t at = textures + i * kTextureSize;
    img.text(at, model.textures[i].name, 64);
    img.i32(at + 64, model.textures[i].flags);
    img.i32(at + 68, model.textures[i].width);
    img.i32(at + 72, model.textures[i].height);
  }
  // One skin family: reference i uses texture i.
  size_t skins = img.reserve(model.textures.size() * 2);
  for (size_t i = 0; i < model.textures.size(); ++i) img.i16(skins + i * 2, static_cast<int16_t>(i));
  img.i32(192, static_cast<int32_t>(model.textures.size()));
  img.i32(196, 1);
  img.i32(200, offset(skins));
}

}  // namespace

MdlFiles mdlBytes(const MdlModel& model) {
  MdlFiles files;
  FileImage img;
  writeHeaderStart(img, "KMDL", model.name);

  size_t bones = img.reserve(model.bones.size() * kBoneSize);
  img.i32(140, static_cast<int32_t>(model.bones.size()));
  img.i32(144, offset(bones));
  for (size_t i = 0; i < model.bones.size(); ++i) {
    const MdlBone& b = model.bones[i];
    size_t at = bones + i * kBoneSize;
    img.text(at, b.name, 32);
    img.i32(at + 32, b.parent);
    for (int k = 0; k < 6; ++k) {
      img.i32(at + 40 + k * 4, -1);  // no controllers
      img.f32(at + 64 + k * 4, b.defaults[k]);
      img.f32(at + 88 + k * 4, b.scales[k]);
    }
  }
  img.i32(148, 0);
  img.i32(152, 0);

  size_t sequences = img.reserve(model.sequences.size() * kSequenceSize);
  img.i32(164, static_cast<int32_t>(model.sequences.size()));
  img.i32(168, offset(sequences));
  size_t groups = img.reserve(static_cast<size_t>(model.groups) * kGroupSize);
  img.i32(172, model.groups);
  img.i32(176, offset(groups));
  // The names come out as "default", "group1", "group2" and so on.
  for (int g = 0; g < model.groups; ++g) img.text(groups + g * kGroupSize, g == 0 ? "default" : "group" + std::to_string(g), 32);
  img.i32(groups + 100, 0);  // group 0's data: offsets below are from the file's start

  // With a companion file, the texture fields of the main header stay 0.
  if (!model.texturesInCompanion) writeTextures(img, model);

  // Skin entries take two bytes, so an odd number of textures leaves the end off a multiple of 4.
  img.align4();
  size_t part = img.reserve(kBodyPartSize);
  img.i32(204, 1);
  img.i32(208, offset(part));
  img.text(part, "body", 64);
  size_t modelRecord = img.reserve(kModelSize);
  img.i32(part + 64, 1);
  img.i32(part + 68, 1);
  img.i32(part + 72, offset(modelRecord));
  img.text(modelRecord, model.name, 64);

  size_t meshes = img.reserve(model.meshes.size() * kMeshSize);
  img.i32(modelRecord + 72, static_cast<int32_t>(model.meshes.size()));
  img.i32(modelRecord + 76, offset(meshes));
  // One byte a vertex, so bone numbers must lie in 0..255. The padding after it puts the float
  // positions back on a multiple of 4.
  size_t boneBytes = img.reserve(model.vertices.size());
  img.align4();
  size_t positions = img.reserve(model.vertices.size() * 12);
  img.i32(modelRecord + 80, static_cast<int32_t>(model.vertices.size()));
  img.i32(modelRecord + 84, offset(boneBytes));
  img.i32(modelRecord + 88, offset(positions));
  for (size_t i = 0; i < model.vertices.size(); ++i) {
    const MdlVertex& v = model.vertices[i];
    img.u8(boneBytes + i, static_cast<uint8_t>(v.bone));
    img.f32(positions + i * 12, v.x);
    img.f32(positions + i * 12 + 4, v.y);
    img.f32(positions + i * 12 + 8, v.z);
  }
  for (size_t m = 0; m < model.meshes.size(); ++m) {
    const MdlMesh& mesh = model.meshes[m];
    size_t record = meshes + m * kMeshSize;
    img.i32(record, mesh.triangles());
    img.i32(record + 8, mesh.skinReference);
    img.align4();
    size_t commands = img.size();
    img.i32(record + 4, offset(commands));
    for (const auto& strip : mesh.strips) {
      bool fan = !strip.empty() && strip[0] == -1;
      size_t first = fan ? 1 : 0;
      int n = static_cast<int>(strip.size() - first);
      size_t at = img.reserve(2 + static_cast<size_t>(n) * 8);
      // The sign tells the two kinds apart: a strip of four vertices is stored as 4, a fan of four
      // as -4. The -1 marker itself is not stored.
      img.i16(at, static_cast<int16_t>(fan ? -n : n));
      for (int k = 0; k < n; ++k) {
        // at() throws on an index outside the vertex table, negative ones included, before
        // anything is stored for it.
        const MdlVertex& v = model.vertices.at(static_cast<size_t>(strip[first + k]));
        size_t p = at + 2 + k * 8;
        img.i16(p, static_cast<int16_t>(strip[first + k]));
        img.i16(p + 2, 0);
        img.i16(p + 4, static_cast<int16_t>(v.s));
        img.i16(p + 6, static_cast<int16_t>(v.t));
      }
    }
    // A count of 0 closes the mesh's commands, so a strip needs at least one vertex.
    img.i16(img.reserve(2), 0);
  }

  // Sequences and the animation of those kept in the main file.
  std::vector<FileImage> groupImages(static_cast<size_t>(model.groups > 1 ? model.groups - 1 : 0));
  for (size_t g = 0; g < groupImages.size(); ++g) writeHeaderStart(groupImages[g], "KSEQ", model.name);
  for (size_t i = 0; i < model.sequences.size(); ++i) {
    const MdlSequence& seq = model.sequences[i];
    // Checked before the group picks an image: group 2 uses groupImages[1], as group 0 lives in
    // the main one.
    if (seq.group < 0 || seq.group >= model.groups) throw std::runtime_error("sequence group out of range");
    size_t at = sequences + i * kSequenceSize;
    img.text(at, seq.name, 32);
    img.f32(at + 32, seq.framesPerSecond);
    // Stored as given; the stream lengths are not compared with it and should match.
    img.i32(at + 56, seq.frames);
    img.i32(at + 120, 1);
    img.i32(at + 156, seq.group);
    FileImage& target = seq.group == 0 ? img : groupImages[static_cast<size_t>(seq.group - 1)];
    // The offset counts from the start of the image that received the animation, while the
    // sequence record itself stays in the main file.
    img.i32(at + 124, offset(writeAnimation(target, seq, model.bones.size())));
  }
  // Taken only now, because the animation of group 0 was still being appended to this image in the
  // loop above.
  files.main = img.bytes();
  for (const FileImage& g : groupImages) files.groupFiles.push_back(g.bytes());

  if (model.texturesInCompanion) {
    FileImage t;
    writeHeaderStart(t, "KMDL", model.name + "T");
    writeTextures(t, model);
    files.textureFile = t.bytes();
  }
  return files;
}

}  // namespace datagen
