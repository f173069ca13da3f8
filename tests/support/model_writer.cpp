/*
 * Turns a plain description into the bytes of a model image by appending arrays to a growing
 * string and patching their counts and offsets into fields already laid down. writeMdl reserves a
 * record array at the current end, fills in its fields and lets nested data follow; positions are
 * kept as byte offsets, since a pointer would dangle when the string grows. Textures come next, in
 * the main image or a companion, and animation last, in the main image or its group's image.
 * writeMdlFiles then puts the images on disk under names derived from the main one.
 */
#include "tests/support/model_writer.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace testing_support {

namespace {

constexpr size_t kHeaderSize = 256;  // 212 bytes read, padded
constexpr size_t kGroupRecordSize = 104;
// Zero bytes that open a group image, so the first animation block in one starts at 76.
constexpr size_t kGroupFileHeader = 76;

// Grows the string with zeros when the write runs past the end, so writing at bytes.size()
// appends. A write that fits inside overwrites in place and leaves the length alone.
void putBytes(std::string& bytes, size_t offset, const void* data, size_t size) {
  if (bytes.size() < offset + size) bytes.resize(offset + size, '\0');
  std::memcpy(&bytes[offset], data, size);
}

// Low byte first whatever the host's byte order; -4 becomes FC FF.
void putInt16(std::string& bytes, size_t offset, int16_t value) {
  uint8_t b[2] = {uint8_t(value & 0xFF), uint8_t((uint16_t(value) >> 8) & 0xFF)};
  putBytes(bytes, offset, b, 2);
}

void putFloat(std::string& bytes, size_t offset, float value) {
  int32_t bits;
  std::memcpy(&bits, &value, 4);
  putInt32(bytes, offset, bits);
}

// A longer name is cut to the field, and one that fills it exactly gets no terminating zero, as
// with the four letters of IDST.
void putName(std::string& bytes, size_t offset, const std::string& name, size_t field) {
  std::string padded = name.substr(0, field);
  padded.resize(field, '\0');
  putBytes(bytes, offset, padded.data(), field);
}

// Reserves `size` zero bytes at the end and returns where they start.
size_t reserve(std::string& bytes, size_t size) {
  size_t at = bytes.size();
  bytes.resize(at + size, '\0');
  return at;
}

// One sequence's animation block: the bone records, then their streams.
void writeAnimation(std::string& bytes, const MdlSequence& s, size_t boneCount) {
  size_t records = boneCount * size_t(s.blendCount);
  // The records come first, 12 bytes each for six int16 offsets, and the streams follow the last
  // one. Entries missing from the description keep zero offsets.
  size_t base = reserve(bytes, records * 12);
  for (size_t r = 0; r < records && r < s.animation.size(); ++r) {
    size_t record = base + r * 12;
    for (int j = 0; j < 6; ++j) {
      const MdlStream& stream = s.animation[r][size_t(j)];
      if (stream.empty()) continue;
      size_t at = bytes.size();
      // The offset counts from this bone's own record, not from the block. With two bones and one
      // blend, the second record is at base + 12 and the first stream at base + 24, so the second
      // bone stores 12. Zero is free to mean "no stream", as a stream starts past the records.
      putInt16(bytes, record + 2 * size_t(j), int16_t(at - record));
      for (const MdlRun& run : stream) {
        // A run is one byte for the stored values, one for the frames covered, then the values:
        // {0, 4, 8} over 11 frames gives 3, 11 and three int16s. Both counts must fit in a byte.
        uint8_t head[2] = {uint8_t(run.values.size()), uint8_t(run.total)};
        putBytes(bytes, bytes.size(), head, 2);
        for (int16_t v : run.values) putInt16(bytes, bytes.size(), v);
      }
    }
  }
}

// Positions are relative to the image passed in, so the same code serves the main file and the
// companion.
void writeTextures(std::string& bytes, const MdlDescription& d, std::map<std::string, size_t>* offsets) {
  size_t at = reserve(bytes, 80 * d.textures.size());
  putInt32(bytes, 180, int32_t(d.textures.size()));
  putInt32(bytes, 184, d.textures.empty() ? 0 : int32_t(at));
  for (size_t i = 0; i < d.textures.size(); ++i) {
    size_t t = at + 80 * i;
    putName(bytes, t, d.textures[i].name, 64);
    putInt32(bytes, t + 64, d.textures[i].flags);
    putInt32(bytes, t + 68, d.textures[i].width);
    putInt32(bytes, t + 72, d.textures[i].height);
  }
  int refs = d.skinReferences >= 0 ? d.skinReferences : int(d.textures.size());
  std::vector<int16_t> skins = d.skins;
  // Without an explicit table each family maps reference r to texture r: two references and two
  // families give 0, 1, 0, 1. An explicit table is written as it stands, its length not compared
  // with references times families.
  if (skins.empty())
    for (int f = 0; f < d.skinFamilies; ++f)
      for (int r = 0; r < refs; ++r) skins.push_back(int16_t(r));
  size_t skinAt = reserve(bytes, 2 * skins.size());
  for (size_t i = 0; i < skins.size(); ++i) putInt16(bytes, skinAt + 2 * i, skins[i]);
  putInt32(bytes, 192, refs);
  putInt32(bytes, 196, d.skinFamilies);
  putInt32(bytes, 200, int32_t(skinAt));
  if (offsets) {
    (*offsets)["textures"] = at;
    (*offsets)["skins"] = skinAt;
  }
}

}  // namespace

void putInt32(std::string& bytes, size_t offset, int32_t value) {
  uint8_t b[4] = {uint8_t(value & 0xFF), uint8_t((uint32_t(value) >> 8) & 0xFF),
                  uint8_t((uint32_t(value) >> 16) & 0xFF), uint8_t((uint32_t(value) >> 24) & 0xFF)};
  putBytes(bytes, offset, b, 4);
}

MdlImages writeMdl(const MdlDescription& d) {
  MdlImages out;
  std::string& m = out.main;
  // The header goes in first as zeros, so the arrays start at 256 and header fields not set below
  // read as zero.
  m.assign(kHeaderSize, '\0');
  putName(m, 0, "IDST", 4);
  putInt32(m, 4, 10);

  size_t bones = reserve(m, 112 * d.bones.size());
  out.offsets["bones"] = bones;
  putInt32(m, 140, int32_t(d.bones.size()));
  putInt32(m, 144, int32_t(bones));
  for (size_t i = 0; i < d.bones.size(); ++i) {
    size_t b = bones + 112 * i;
    putName(m, b, "bone" + std::to_string(i), 32);
    putInt32(m, b + 32, d.bones[i].parent);
    for (size_t j = 0; j < 6; ++j) {
      putInt32(m, b + 40 + 4 * j, d.bones[i].controller[j]);
      putFloat(m, b + 64 + 4 * j, d.bones[i].value[j]);
      putFloat(m, b + 88 + 4 * j, d.bones[i].scale[j]);
    }
  }

  size_t controllers = reserve(m, 24 * d.controllers.size());
  out.offsets["controllers"] = controllers;
  putInt32(m, 148, int32_t(d.controllers.size()));
  putInt32(m, 152, int32_t(controllers));
  for (size_t i = 0; i < d.controllers.size(); ++i) {
    size_t c = controllers + 24 * i;
    putInt32(m, c, 0);
    putInt32(m, c + 4, d.controllers[i].type);
    putFloat(m, c + 8, d.controllers[i].start);
    putFloat(m, c + 12, d.controllers[i].end);
    putInt32(m, c + 20, d.controllers[i].index);
  }

  size_t sequences = reserve(m, 176 * d.sequences.size());
  out.offsets["sequences"] = sequences;
  putInt32(m, 164, int32_t(d.sequences.size()));
  putInt32(m, 168, int32_t(sequences));
  for (size_t i = 0; i < d.sequences.size(); ++i) {
    const MdlSequence& s = d.sequences[i];
    size_t at = sequences + 176 * i;
    putName(m, at, s.name, 32);
    putFloat(m, at + 32, s.fps);
    putInt32(m, at + 56, s.frames);
    putInt32(m, at + 68, s.motionType);
    putInt32(m, at + 72, s.motionBone);
    putInt32(m, at + 120, s.blendCount);
    for (size_t k = 0; k < 2; ++k) {
      putInt32(m, at + 128 + 4 * k, s.blendType[k]);
      putFloat(m, at + 136 + 4 * k, s.blendStart[k]);
      putFloat(m, at + 144 + 4 * k, s.blendEnd[k]);
    }
    putInt32(m, at + 156, s.group);
  }

  size_t groups = reserve(m, kGroupRecordSize * size_t(d.sequenceGroups));
  out.offsets["groups"] = groups;
  putInt32(m, 172, d.sequenceGroups);
  putInt32(m, 176, int32_t(groups));
  if (d.sequenceGroups > 0) putInt32(m, groups + 100, d.groupZeroDataOffset);

  size_t parts = reserve(m, 76 * d.bodyParts.size());
  out.offsets["bodyparts"] = parts;
  putInt32(m, 204, int32_t(d.bodyParts.size()));
  putInt32(m, 208, int32_t(parts));
  for (size_t p = 0; p < d.bodyParts.size(); ++p) {
    const MdlBodyPart& part = d.bodyParts[p];
    size_t at = parts + 76 * p;
    putName(m, at, "part" + std::to_string(p), 64);
    // Nested arrays are reserved as they are reached, so the models of two parts are not
    // contiguous; find them through the stored offsets.
    size_t models = reserve(m, 112 * part.models.size());
    if (p == 0) out.offsets["models"] = models;
    putInt32(m, at + 64, int32_t(part.models.size()));
    putInt32(m, at + 68, part.base);
    putInt32(m, at + 72, int32_t(models));
    for (size_t i = 0; i < part.models.size(); ++i) {
      const MdlModel& model = part.models[i];
      size_t rec = models + 112 * i;
      size_t meshes = reserve(m, 20 * model.meshes.size());
      size_t vertices = reserve(m, 12 * model.vertices.size());
      size_t vertexBones = reserve(m, model.vertices.size());
      // The map has one entry per kind of array, so only the first model of the first part is
      // noted.
      if (p == 0 && i == 0) {
        out.offsets["meshes"] = meshes;
        out.offsets["vertices"] = vertices;
        out.offsets["vertexbones"] = vertexBones;
      }
      putInt32(m, rec + 72, int32_t(model.meshes.size()));
      putInt32(m, rec + 76, int32_t(meshes));
      putInt32(m, rec + 80, int32_t(model.vertices.size()));
      putInt32(m, rec + 84, int32_t(vertexBones));
      putInt32(m, rec + 88, int32_t(vertices));
      for (size_t v = 0; v < model.vertices.size(); ++v) {
        for (size_t c = 0; c < 3; ++c) putFloat(m, vertices + 12 * v + 4 * c, model.vertices[v][c]);
        uint8_t bone = v < model.vertexBones.size() ? model.vertexBones[v] : 0;
        putBytes(m, vertexBones + v, &bone, 1);
      }
      for (size_t k = 0; k < model.meshes.size(); ++k) {
        const MdlMesh& mesh = model.meshes[k];
        size_t commands = m.size();
        if (p == 0 && i == 0 && k == 0) out.offsets["commands"] = commands;
        int triangles = 0;
        for (const MdlTriangleRun& run : mesh.runs) {
          int n = int(run.vertices.size());
          // A run of n vertices makes n - 2 triangles, strip or fan: four give two. The sign of
          // the stored count tells the kinds apart, so a fan of four is stored as -4.
          triangles += n > 2 ? n - 2 : 0;
          putInt16(m, m.size(), int16_t(run.fan ? -n : n));
          for (const MdlCommandVertex& v : run.vertices) {
            size_t at = reserve(m, 8);
            putInt16(m, at, int16_t(v.vertex));
            putInt16(m, at + 2, int16_t(v.vertex));
            putInt16(m, at + 4, int16_t(v.s));
            putInt16(m, at + 6, int16_t(v.t));
          }
        }
        // A zero count ends the mesh's commands, so a run must have vertices or its own count
        // would read as the end.
        putInt16(m, m.size(), 0);
        size_t at = meshes + 20 * k;
        // A count given in the description wins even when it disagrees with the runs.
        putInt32(m, at, mesh.triangleCount >= 0 ? mesh.triangleCount : triangles);
        putInt32(m, at + 4, int32_t(commands));
        putInt32(m, at + 8, mesh.skinReference);
      }
    }
  }

  if (d.texturesInCompanion) {
    out.textures.assign(kHeaderSize, '\0');
    putName(out.textures, 0, "IDST", 4);
    writeTextures(out.textures, d, nullptr);
  } else {
    writeTextures(m, d, &out.offsets);
  }

  // Group 0 lives in the main image, so n groups need n - 1 images and group g sits at index g -
  // 1.
  out.groups.assign(size_t(d.sequenceGroups > 1 ? d.sequenceGroups - 1 : 0), std::string(kGroupFileHeader, '\0'));
  out.offsets["animation"] = m.size();
  for (size_t i = 0; i < d.sequences.size(); ++i) {
    const MdlSequence& s = d.sequences[i];
    // at() throws when a sequence names a group that has no image.
    std::string& holder = s.group == 0 ? m : out.groups.at(size_t(s.group) - 1);
    size_t at = holder.size();
    // For group 0 the stored offset plus the data offset in the group's record gives the real
    // position: a block at 2000 with a data offset of 500 stores 1500.
    int32_t offset = int32_t(at) - (s.group == 0 ? d.groupZeroDataOffset : 0);
    // The sequence record is in the main image even when its animation goes to a group's image.
    putInt32(m, sequences + 176 * i + 124, offset);
    writeAnimation(holder, s, d.bones.size());
  }
  return out;
}

void writeMdlFiles(const std::string& folder, const std::string& name, const MdlImages& images) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  auto write = [&](const std::string& file, const std::string& bytes) {
    std::ofstream(fs::path(folder) / file, std::ios::binary) << bytes;
  };
  // Drops the four characters of ".mdl": "barrel.mdl" gets "barrelT.mdl" for textures and
  // "barrel01.mdl" for group 1, which is groups[0].
  std::string stem = name.substr(0, name.size() - 4);
  write(name, images.main);
  if (!images.textures.empty()) write(stem + "T.mdl", images.textures);
  for (size_t i = 0; i < images.groups.size(); ++i) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%02zu.mdl", i + 1);
    write(stem + suffix, images.groups[i]);
  }
}

// ---------------------------------------------------------------- fixtures

namespace {

// A 10 by 10 square drawn as one strip of four vertices, so two triangles. Vertices are dealt to
// the bones in turn, 0, 1, 0, 1 for two bones; boneCount must not be zero because of the modulo.
MdlModel triangleModel(size_t boneCount) {
  MdlModel model;
  model.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  for (size_t v = 0; v < model.vertices.size(); ++v) model.vertexBones.push_back(uint8_t(v % boneCount));
  MdlMesh mesh;
  mesh.runs.push_back({false, {{0, 0, 0}, {1, 64, 0}, {2, 0, 64}, {3, 64, 64}}});
  model.meshes.push_back(mesh);
  return model;
}

// One entry per bone, with no streams, so the bones hold their default values until a caller fills
// a channel in.
MdlSequence stillSequence(const std::string& name, int frames, size_t boneCount) {
  MdlSequence s;
  s.name = name;
  s.frames = frames;
  s.animation.resize(boneCount);
  return s;
}

}  // namespace

MdlDescription oneBoneModel() {
  MdlDescription d;
  d.bones.push_back(MdlBone{});
  d.sequences.push_back(stillSequence("idle", 11, 1));
  d.textures.push_back({"skin.bmp", 0, 64, 64});
  d.bodyParts.push_back({1, {triangleModel(1)}});
  return d;
}

MdlDescription twoBoneControllerModel() {
  MdlDescription d;
  MdlBone root, child;
  root.controller[5] = 0;  // z rotation under controller record 0
  child.parent = 0;
  // Places the child 20 along z from its parent.
  child.value = {0, 0, 20, 0, 0, 0};
  d.bones = {root, child};
  d.controllers.push_back({32 /* z rotation */, -45, 45, 0});
  MdlSequence idle = stillSequence("idle", 11, 2);
  // The child's x position walks 0, 4, 8 over three frames, then holds.
  idle.animation[1][0] = {MdlRun{{0, 4, 8}, 11}};
  d.sequences.push_back(idle);
  d.sequences.push_back(stillSequence("shoot1", 5, 2));
  d.textures.push_back({"barrel.tga", 0, 32, 32});
  d.bodyParts.push_back({1, {triangleModel(2)}});
  return d;
}

MdlDescription companionTextureModel() {
  // Keeps the single mesh of the base model, whose skin reference 0 now leads to hull.jpg through
  // the default table.
  MdlDescription d = oneBoneModel();
  d.texturesInCompanion = true;
  d.textures = {{"hull.jpg", 0, 64, 64}, {"glass.tga", 0, 16, 16}};
  return d;
}

MdlDescription twoSequenceGroupModel() {
  MdlDescription d = oneBoneModel();
  d.sequenceGroups = 2;
  MdlSequence shoot = stillSequence("shoot1", 3, 1);
  // Sends this animation to groups[0], where it starts right after the 76 header bytes.
  shoot.group = 1;
  shoot.animation[0][0] = {MdlRun{{1, 2, 3}, 3}};
  d.sequences.push_back(shoot);
  return d;
}

}  // namespace testing_support
