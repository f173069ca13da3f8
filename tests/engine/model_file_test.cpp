/*
 * Builds small model images in memory and checks that parsing reads back what was described, and
 * that damaged images are refused. A test takes a description, turns it into byte strings with
 * writeMdl, and may then cut them or overwrite fields at offsets the writer reported. checkImages
 * runs parsing followed by the cross-check of main, texture and group images, so a fault may
 * surface in either step. An empty result means the set was accepted.
 */
#include "engine/model_file.h"

#include <gtest/gtest.h>

#include "tests/support/model_writer.h"

namespace {

using namespace testing_support;

// Copies by iterator, not as a C string, so the zero bytes inside an image survive.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Parses and cross-checks a set of images the way loading does; the reason
// of the first failure, empty when the set is sound.
std::string checkImages(const MdlImages& images) {
  ModelParseResult main = parseModelFile(bytesOf(images.main));
  if (!main.ok()) return main.error;
  ModelFilePtr textures = main.file;
  // With no companion image the main file also stands in as the texture source, so the cross-check
  // takes a texture file in both cases.
  if (!images.textures.empty()) {
    ModelParseResult t = parseModelFile(bytesOf(images.textures));
    if (!t.ok()) return t.error;
    textures = t.file;
  }
  // The first vector owns the files and the second holds plain pointers to them, so the owners
  // must stay alive until checkModelSet returns.
  std::vector<ModelFilePtr> groups;
  std::vector<const ModelFile*> groupViews;
  for (const auto& g : images.groups) {
    // Group images skip parseModelFile, so damage in them can only show up in the cross-check
    // below.
    groups.push_back(rawModelFile(bytesOf(g)));
    groupViews.push_back(groups.back().get());
  }
  return checkModelSet(*main.file, *textures, groupViews);
}

TEST(ModelFile, ParsesTheRecordsOfATwoBoneModel) {
  MdlImages images = writeMdl(twoBoneControllerModel());
  ModelParseResult parsed = parseModelFile(bytesOf(images.main));
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const ModelFile& f = *parsed.file;
  ASSERT_EQ(f.bones.size(), 2u);
  EXPECT_EQ(f.bones[0].parent, -1);
  EXPECT_EQ(f.bones[1].parent, 0);
  // Slot 5 holds an index into the controller list, not a controller number; 0 is the one
  // controller checked next.
  EXPECT_EQ(f.bones[0].controller[5], 0);
  EXPECT_FLOAT_EQ(f.bones[1].value[2], 20);
  ASSERT_EQ(f.controllers.size(), 1u);
  EXPECT_EQ(f.controllers[0].type, MODEL_CONTROL_ZR);
  EXPECT_FLOAT_EQ(f.controllers[0].start, -45);
  EXPECT_FLOAT_EQ(f.controllers[0].end, 45);
  ASSERT_EQ(f.sequences.size(), 2u);
  EXPECT_EQ(f.sequences[0].name, "idle");
  EXPECT_EQ(f.sequences[1].name, "shoot1");
  EXPECT_EQ(f.sequences[0].frameCount, 11);
  EXPECT_FLOAT_EQ(f.sequences[0].fps, 10);
  ASSERT_EQ(f.textures.size(), 1u);
  EXPECT_EQ(f.textures[0].name, "barrel.tga");
  EXPECT_EQ(f.textures[0].width, 32);
  EXPECT_EQ(f.skinReferenceCount, 1);
  EXPECT_EQ(f.skins, std::vector<int16_t>{0});
  ASSERT_EQ(f.bodyParts.size(), 1u);
  ASSERT_EQ(f.bodyParts[0].models.size(), 1u);
  const ModelRecord& model = f.bodyParts[0].models[0];
  ASSERT_EQ(model.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(model.vertices[1].x, 10);
  EXPECT_EQ(model.vertexBones, (std::vector<uint8_t>{0, 1, 0, 1}));
  ASSERT_EQ(model.meshes.size(), 1u);
  const ModelMesh& mesh = model.meshes[0];
  EXPECT_EQ(mesh.triangleCount, 2);
  ASSERT_EQ(mesh.runs.size(), 1u);
  // One strip of 4 vertices yields 4 - 2 = 2 triangles, which agrees with the mesh's triangle
  // count above.
  EXPECT_FALSE(mesh.runs[0].fan);
  EXPECT_EQ(mesh.runs[0].count, 4u);
  EXPECT_EQ(mesh.commandVertices[3].vertex, 3);
  EXPECT_EQ(mesh.commandVertices[3].s, 64);
  EXPECT_EQ(checkImages(images), "");
}

// The two limits differ: a 40-character sequence name comes back as 32 characters, while a
// 70-character texture name comes back as 63.
TEST(ModelFile, NamesThatFillTheirFieldsAreCutAtTheField) {
  MdlDescription d = oneBoneModel();
  d.sequences[0].name = std::string(40, 's');
  d.textures[0].name = std::string(70, 't');
  ModelParseResult parsed = parseModelFile(bytesOf(writeMdl(d).main));
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.file->sequences[0].name, std::string(32, 's'));
  EXPECT_EQ(parsed.file->textures[0].name, std::string(63, 't'));
}

TEST(ModelFile, CompanionImagesCarryTexturesAndAnimation) {
  MdlImages companion = writeMdl(companionTextureModel());
  EXPECT_EQ(parseModelFile(bytesOf(companion.main)).file->textureCount, 0);
  EXPECT_EQ(parseModelFile(bytesOf(companion.textures)).file->textures.size(), 2u);
  EXPECT_EQ(checkImages(companion), "");

  MdlImages grouped = writeMdl(twoSequenceGroupModel());
  ASSERT_EQ(grouped.groups.size(), 1u);
  EXPECT_EQ(checkImages(grouped), "");
  // The main image is unchanged and passed a moment ago, so the refusal now comes from the
  // cross-check noticing that the group is gone.
  grouped.groups.clear();
  EXPECT_NE(checkImages(grouped), "");
}

TEST(ModelFile, ReadsAStreamAcrossRuns) {
  // Run 1: values 5, 6 over 4 frames; run 2: value 9 over 2 frames.
  std::vector<uint8_t> s = {2, 4, 5, 0, 6, 0, 1, 2, 9, 0};
  // A run is a byte with the number of stored values, a byte with the number of frames covered,
  // then the values as 16-bit integers, low byte first. Run 1 takes 2 + 2 * 2 = 6 bytes, so run 2
  // starts at byte 6 and covers frames 4 and 5.
  ModelImageView view(s);
  struct Case {
    int frame;
    int16_t value, following;
    // `within` says the frame has its own stored value, `followingStored` that the next value is
    // stored in the same run, and `nextRun` that the frame is the last of its run. The last is set
    // even at the end of the stream, where no further run exists.
    bool within, followingStored, nextRun;
  } cases[] = {
      {0, 5, 6, true, true, false},    // inside the stored values
      {1, 6, 6, true, false, false},   // last stored value, run goes on
      {2, 6, 6, false, false, false},  // past the stored values: the last one holds
      {3, 6, 9, false, false, true},   // run's last frame: the next run's first value follows
      {4, 9, 9, true, false, false},
      {5, 9, 9, false, false, true},   // the stream's last frame: nothing follows, the value holds
      {-3, 5, 6, true, true, false},   // a negative frame reads frame 0
  };
  for (const auto& c : cases) {
    ModelStreamSample out;
    ASSERT_TRUE(sampleModelStream(view, 0, c.frame, out)) << c.frame;
    EXPECT_EQ(out.value, c.value) << c.frame;
    EXPECT_EQ(out.following, c.following) << c.frame;
    EXPECT_EQ(out.withinStored, c.within) << c.frame;
    EXPECT_EQ(out.followingStored, c.followingStored) << c.frame;
    EXPECT_EQ(out.followingNextRun, c.nextRun) << c.frame;
  }
  ModelStreamSample out;
  EXPECT_FALSE(sampleModelStream(view, 0, 6, out));  // past the last run
  // A run that covers 0 frames never brings the search closer to the wanted frame, so it has to be
  // refused, not stepped over.
  std::vector<uint8_t> zeroTotal = {1, 0, 5, 0, 1, 0, 5, 0};
  EXPECT_FALSE(sampleModelStream(ModelImageView(zeroTotal), 0, 1, out));
  // This run claims 4 frames but stores nothing, so there is no last value to hold.
  std::vector<uint8_t> noValues = {0, 4, 5, 0};
  EXPECT_FALSE(sampleModelStream(ModelImageView(noValues), 0, 1, out));
}

TEST(ModelFile, EveryTruncationOfEveryImageFails) {
  for (const MdlDescription& d :
       {oneBoneModel(), twoBoneControllerModel(), companionTextureModel(), twoSequenceGroupModel()}) {
    const MdlImages images = writeMdl(d);
    // The cut length stops one short of the full size, since the whole image is valid and would be
    // accepted.
    for (size_t n = 0; n < images.main.size(); ++n) {
      MdlImages cut = images;
      cut.main.resize(n);
      EXPECT_NE(checkImages(cut), "") << "main cut at " << n;
    }
    // Models without a companion have an empty texture image, so this loop does nothing for them.
    for (size_t n = 0; n < images.textures.size(); ++n) {
      MdlImages cut = images;
      cut.textures.resize(n);
      if (n == 0) cut.textures = std::string(1, '\0');  // empty means "no companion" to the helper
      EXPECT_NE(checkImages(cut), "") << "texture file cut at " << n;
    }
    for (size_t g = 0; g < images.groups.size(); ++g)
      for (size_t n = 0; n < images.groups[g].size(); ++n) {
        MdlImages cut = images;
        cut.groups[g].resize(n);
        // Only the animation block at the end is read; the short header is not.
        if (n < 76) continue;
        EXPECT_NE(checkImages(cut), "") << "group file cut at " << n;
      }
  }
}

// One int32 of the main image set to a bad value.
struct Corruption {
  const char* what;
  const char* array;  // record array whose start `offset` counts from; "" for the header
  // Counted in bytes. Later records are reached by adding the record size: 112 + 32 is the parent
  // field at 32 in the second 112-byte bone, and setting it to 1 makes bone 1 its own parent.
  size_t offset;
  // For the 16-bit and 8-bit arrays only the low bytes are written, so 0xFFFF reads back as -1 in
  // a signed 16-bit field.
  int32_t value;
};

TEST(ModelFile, CorruptedCountsOffsetsAndIndicesFail) {
  const Corruption cases[] = {
      {"bone count over 128", "", 140, 129},
      {"negative bone count", "", 140, -1},
      {"bone offset past the end", "", 144, 1 << 30},
      {"negative bone offset", "", 144, -8},
      {"controller count over 4", "", 148, 5},
      {"controller offset past the end", "", 152, 1 << 30},
      {"huge sequence count", "", 164, 0x7FFFFFFF},
      {"no sequences", "", 164, 0},
      {"sequence offset past the end", "", 168, 1 << 30},
      {"sequence group count over 32", "", 172, 33},
      {"no sequence groups", "", 172, 0},
      {"group offset past the end", "", 176, 1 << 30},
      {"texture count past the end", "", 180, 1 << 20},
      {"skin references past the end", "", 192, 1 << 20},
      {"skin family count huge", "", 196, 0x7FFFFFFF},
      {"negative skin families", "", 196, -1},
      {"body part count huge", "", 204, 1 << 24},
      {"body part offset negative", "", 208, -4},
      {"parent is the bone itself", "bones", 112 + 32, 1},
      {"parent below -1", "bones", 32, -2},
      {"bone names controller 1 of 1", "bones", 40 + 20, 1},
      {"controller number 5", "controllers", 20, 5},
      {"blend count 3", "sequences", 120, 3},
      {"blend count 0", "sequences", 120, 0},
      {"sequence group 1 of 1", "sequences", 156, 1},
      {"negative animation offset", "sequences", 124, -1},
      {"animation offset past the end", "sequences", 124, 1 << 20},
      {"motion bone missing", "sequences", 72, 2},
      {"frame count past the streams", "sequences", 56, 400},
      {"group 0 data offset past the end", "groups", 100, 1 << 20},
      {"model count huge", "bodyparts", 64, 1 << 24},
      {"model offset past the end", "bodyparts", 72, 1 << 30},
      {"vertex count over 2048", "models", 80, 2049},
      {"vertex offset past the end", "models", 88, 1 << 30},
      {"vertex bone offset past the end", "models", 84, 1 << 30},
      {"mesh count huge", "models", 72, 1 << 20},
      {"mesh offset past the end", "models", 76, 1 << 30},
      {"command offset past the end", "meshes", 4, 1 << 30},
      {"skin reference 1 of 1", "meshes", 8, 1},
      {"negative triangle count", "meshes", 0, -1},
      {"strip longer than the scratch buffer", "commands", 0, 10001},
      {"fan of -32768", "commands", 0, 0x8000},
      {"vertex index 4 of 4", "commands", 2, 4},
      {"vertex index -1", "commands", 2, 0xFFFF},
      {"vertex on bone 1 of 1", "vertexbones", 0, 1},
      {"skin table names texture 1 of 1", "skins", 0, 1},
  };
  MdlDescription moving = twoBoneControllerModel();
  moving.sequences[0].motionType = MODEL_CONTROL_X;  // so that its motion bone is read
  const MdlImages good = writeMdl(moving);
  // The undamaged set must pass first, or the cases below could be refused for a reason unrelated
  // to the value they change.
  ASSERT_EQ(checkImages(good), "");
  const MdlImages oneBone = writeMdl(oneBoneModel());
  for (const auto& c : cases) {
    // Bone-count and bone-index cases need the one-bone model to go wrong.
    std::string what = c.what;
    // The label picks the model: text containing "1 of 1" selects the one-bone images, where index
    // 1 is already out of range. Rewording a label can therefore change what its case tests.
    bool single = what.find("1 of 1") != std::string::npos;
    MdlImages images = single ? oneBone : good;
    // Header cases count from byte 0; the others count from where the writer placed the named
    // array.
    size_t base = *c.array ? images.offsets.at(c.array) : 0;
    if (std::string(c.array) == "commands" || std::string(c.array) == "vertexbones" ||
        std::string(c.array) == "skins") {
      // 16-bit and 8-bit fields: write only their own bytes.
      size_t width = std::string(c.array) == "vertexbones" ? 1 : 2;
      // Low byte first: 10001 is 0x2711, so 0x11 is written and then 0x27. A full int32 would also
      // overwrite the neighbouring entries, and the case might then fail because of them.
      for (size_t i = 0; i < width; ++i) images.main[base + c.offset + i] = char((c.value >> (8 * i)) & 0xFF);
    } else {
      putInt32(images.main, base + c.offset, c.value);
    }
    EXPECT_NE(checkImages(images), "") << c.what;
  }
}

// The sequence has 11 frames. The first two cases have runs adding up to 11, so only the empty or
// zero-length run is at fault; the third covers just 5.
TEST(ModelFile, DamagedAnimationStreamsFail) {
  MdlDescription d = twoBoneControllerModel();
  struct Case {
    const char* what;
    testing_support::MdlStream stream;
  } cases[] = {
      {"run with no values", {MdlRun{{}, 11}}},
      {"run with a total of 0", {MdlRun{{1}, 0}, MdlRun{{2}, 11}}},
      {"runs cover too few frames", {MdlRun{{1}, 5}}},
  };
  for (const auto& c : cases) {
    // Each case replaces the same stream, so damage from an earlier case does not carry over into
    // the next.
    d.sequences[0].animation[1][0] = c.stream;
    EXPECT_NE(checkImages(writeMdl(d)), "") << c.what;
  }
}

TEST(ModelFile, RecordsSharedOverAndOverAreRefused) {
  // Ten body parts whose models are all the first part's 2,000-vertex model:
  // a small file that would decode into a large one.
  MdlDescription d = oneBoneModel();
  // This refers into d.bodyParts, and appending parts may move its elements, so the vertices are
  // added before the parts and the reference is not used afterwards.
  MdlModel& big = d.bodyParts[0].models[0];
  for (int v = 4; v < 2000; ++v) big.vertices.push_back({float(v), 0, 0});
  for (int i = 0; i < 10; ++i) d.bodyParts.push_back({1, {MdlModel{}}});
  MdlImages images = writeMdl(d);
  // The same model with separate records is accepted, and its 2,000 vertices stay under the limit
  // of 2048, so the later refusal is due to the sharing alone.
  EXPECT_EQ(checkImages(images), "");
  const size_t parts = images.offsets.at("bodyparts");
  const int32_t firstModels = int32_t(images.offsets.at("models"));
  // Body part records are 76 bytes with the model offset at 72, so part 1 is patched at 148 bytes
  // past the array's start. Part 0 already points at the big model; with the ten others, 11 parts
  // would decode 22,000 vertices.
  for (size_t i = 1; i < d.bodyParts.size(); ++i) putInt32(images.main, parts + 76 * i + 72, firstModels);
  // The exact message is compared so that a refusal by some other check does not pass for this
  // one.
  EXPECT_EQ(checkImages(images), "records overlap beyond the file's size");
}

TEST(ModelFile, AnimationSharedOverAndOverIsRefused) {
  // One long stream, and fifty sequences whose records all point at it: the
  // check would walk far more runs than the file has bytes.
  MdlDescription d = twoBoneControllerModel();
  MdlStream longStream;
  // One value and one frame per run makes the stream as long as it can be for its frames: 250 runs
  // of 4 bytes, or 1,000 bytes. Fifty more sequences walking it would read 50,000 bytes.
  for (int i = 0; i < 250; ++i) longStream.push_back(MdlRun{{int16_t(i)}, 1});
  d.sequences[0].frames = 250;
  d.sequences[0].animation[1][0] = longStream;
  EXPECT_EQ(checkImages(writeMdl(d)), "");
  for (int i = 0; i < 50; ++i) {
    MdlSequence copy = d.sequences[0];
    // The copies keep the 250 frames but bring no streams of their own, which keeps the file small
    // until their offsets are redirected.
    copy.animation.clear();
    d.sequences.push_back(copy);
  }
  MdlImages images = writeMdl(d);
  ModelParseResult parsed = parseModelFile(bytesOf(images.main));
  ASSERT_TRUE(parsed.ok());
  const int32_t shared = parsed.file->sequences[0].animationOffset;
  // Sequence records are 176 bytes with the animation offset at 124. Starting at 1 also redirects
  // the model's own second sequence, so 51 records end up sharing the first one's data.
  for (size_t i = 1; i < d.sequences.size(); ++i)
    putInt32(images.main, images.offsets.at("sequences") + 176 * i + 124, shared);
  EXPECT_EQ(checkImages(images), "animation data overlaps beyond the files' size");
}

}  // namespace
