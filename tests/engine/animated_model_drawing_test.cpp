/*
 * Checks how AnimatedModel turns a model file into draw calls. A test describes a model in memory,
 * has ModelFolder write it out, loads it by name and draws it on a recording device, which keeps
 * the vertices and device state of the draws it accepts. The expectations then read those records.
 * The fixture begins a scene and sets activeApplication before the test body runs. Records pile up
 * from draw to draw, so tests that loop over cases clear them first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/animated_model.h"
#include "engine/texture_tables.h"
#include "shell/application.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_platform.h"
#include "tests/engine/model_test_support.h"
#include "tests/support/recording_device_fixture.h"

namespace {

using namespace testing_support;
using model_testing::ModelFolder;
using platform::headless::DrawRecord;

// Mirrors the drawn vertex layout: 12 bytes of position, 4 of colour and 8 of texture coordinates,
// 24 in all. verticesOf copies raw bytes into it, so the fields must keep this order and match the
// stride of the draws.
struct DrawnVertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};

std::vector<DrawnVertex> verticesOf(const DrawRecord& draw) {
  // The division rounds down, so bytes that don't fill a whole vertex are dropped and the copy
  // stays within both buffers.
  std::vector<DrawnVertex> out(draw.vertices.size() / sizeof(DrawnVertex));
  std::memcpy(out.data(), draw.vertices.data(), out.size() * sizeof(DrawnVertex));
  return out;
}

// Five vertices on one bone at x = 0, 10, 20, 30, 40, so a drawn vertex's
// x / 10 is its index.
MdlModel fiveVertexModel(std::vector<MdlMesh> meshes) {
  MdlModel model;
  for (int i = 0; i < 5; ++i) model.vertices.push_back({float(10 * i), 0, 0});
  model.meshes = std::move(meshes);
  return model;
}

// Builds a strip or fan that visits vertices 0 to n - 1 in order, with s = 8i and t = 4i in
// texels. Vertex 2 thus carries s 16 and t 8, which the texture checks rely on.
MdlTriangleRun run(bool fan, int n) {
  MdlTriangleRun r;
  r.fan = fan;
  for (int i = 0; i < n; ++i) r.vertices.push_back({i, 8 * i, 4 * i});
  return r;
}

class ModelDrawing : public RecordingDeviceTest {
 protected:
  void SetUp() override {
    RecordingDeviceTest::SetUp();
    application.device = device;
    // This global points at a member of the fixture, so TearDown has to clear it before the
    // fixture goes away.
    activeApplication = &application;
    device->beginScene();
  }
  void TearDown() override {
    activeApplication = nullptr;
    if (device) device->endScene();
    RecordingDeviceTest::TearDown();
  }

  // Triangles of a draw as vertex indices (x / 10).
  std::vector<std::array<int, 3>> triangles(const DrawRecord& draw) {
    std::vector<DrawnVertex> v = verticesOf(draw);
    std::vector<std::array<int, 3>> out;
    // The bound i + 2 < v.size() skips an incomplete last triangle and, unlike v.size() - 3, can't
    // wrap round on an empty draw. Adding 0.5 rounds to the nearest index: an x of 29.999 gives 3,
    // not 2.
    for (size_t i = 0; i + 2 < v.size(); i += 3)
      out.push_back({int(v[i].x / 10 + 0.5f), int(v[i + 1].x / 10 + 0.5f), int(v[i + 2].x / 10 + 0.5f)});
    return out;
  }

  ModelFolder folder;
  Application application;
};

TEST_F(ModelDrawing, StripsAndFansBecomeTriangleLists) {
  MdlDescription d = oneBoneModel();
  d.textures = {{"strip.bmp", 0, 80, 40}};
  d.bodyParts = {{1, {fiveVertexModel({MdlMesh{-1, 0, {run(false, 5)}}, MdlMesh{-1, 0, {run(true, 5)}}})}}};
  folder.write("runs.mdl", d);
  AnimatedModel model("runs.mdl", 0, 0, 0);
  model.draw(device, nullptr, 0);
  ASSERT_EQ(device->draws.size(), 2u);
  using T = std::vector<std::array<int, 3>>;
  // The strip's even triangles come first, reversed: (0, 1, 2) becomes (2, 1, 0) and (2, 3, 4)
  // becomes (4, 3, 2). The odd one, (1, 2, 3), becomes (3, 1, 2), which keeps its turn. A strip
  // alternates its winding, so all three end up facing the same way.
  EXPECT_EQ(triangles(device->draws[0]), (T{{2, 1, 0}, {4, 3, 2}, {3, 1, 2}}));
  EXPECT_EQ(triangles(device->draws[1]), (T{{2, 1, 0}, {3, 2, 0}, {4, 3, 0}}));
  // The second mesh's triangles follow the first's in the one buffer.
  EXPECT_EQ(device->draws[0].startVertex, 0u);
  // Three triangles of three vertices fill places 0 to 8, so the second mesh begins at 9.
  EXPECT_EQ(device->draws[1].startVertex, 9u);
  EXPECT_EQ(device->draws[1].primitiveCount, 3u);
  // Texture positions in texels over the texture's size; opaque white.
  DrawnVertex first = verticesOf(device->draws[0])[0];  // vertex 2: s 16, t 8
  EXPECT_FLOAT_EQ(first.u, 16.0f / 80);
  EXPECT_FLOAT_EQ(first.v, 8.0f / 40);
  EXPECT_EQ(first.color, 0xFFFFFFFFu);
  EXPECT_EQ(device->draws[0].type, platform::PRIMITIVE_TRIANGLE_LIST);
  EXPECT_EQ(device->draws[0].stride, 24u);
  EXPECT_EQ(device->draws[0].state.vertexShader, platform::FVF_POSITION_COLOR_UV);
}

TEST_F(ModelDrawing, AHiddenMeshDrawsWithACountOfZero) {
  MdlDescription d = oneBoneModel();
  d.textures = {{"shown.bmp", 0, 64, 64}, {"hidden.bmp", MODEL_TEXTURE_HIDDEN | 1, 64, 64}};
  // The first mesh uses texture 1, the hidden one. The visible fan of 4 makes 2 triangles and
  // still starts at vertex 0, so the hidden mesh takes no room in the buffer.
  d.bodyParts = {{1, {fiveVertexModel({MdlMesh{-1, 1, {run(false, 5)}}, MdlMesh{-1, 0, {run(true, 4)}}})}}};
  folder.write("hidden.mdl", d);
  AnimatedModel model("hidden.mdl", 0, 0, 0);
  model.draw(device, nullptr, 0);
  // The hidden mesh still issues its draw, with no triangles: the device refuses it.
  EXPECT_EQ(device->faults, std::vector<std::string>{"draw of no primitives"});
  // A refused draw is listed in faults but not in draws, so two meshes leave one record.
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].startVertex, 0u);
  EXPECT_EQ(device->draws[0].primitiveCount, 2u);
}

TEST_F(ModelDrawing, TargaTexturesLeaveTheirBlendStatesBehind) {
  struct Case {
    const char* texture;
    bool targa;
  } cases[] = {{"barrel.tga", true}, {"BARREL.TGA", true}, {"barrel.Tga", false}, {"barrel.bmp", false},
               {"barrel.old.tga", false}};  // the extension is everything after the first dot
  for (const auto& c : cases) {
    device->draws.clear();
    MdlDescription d = oneBoneModel();
    d.textures = {{c.texture, 0, 64, 64}};
    // Each pass writes t.mdl again with another texture name, so the checks hold only if the model
    // just written is loaded and not one cached by an earlier pass.
    ModelFolder own;
    own.write("t.mdl", d);
    AnimatedModel model("t.mdl", 0, 0, 0);
    // Lighting is switched on before each draw so that a 0 in the record can only have come from
    // the draw itself.
    device->setRenderState(platform::RS_LIGHTING, 1);
    model.draw(device, nullptr, 0);
    ASSERT_EQ(device->draws.size(), 1u) << c.texture;
    const auto& rs = device->draws[0].state.renderStates;
    const auto& stage = device->draws[0].state.stageStates[0];
    EXPECT_EQ(rs[platform::RS_ALPHATESTENABLE], 0u) << c.texture;
    EXPECT_EQ(rs[platform::RS_ALPHABLENDENABLE], 0u) << c.texture;
    EXPECT_EQ(rs[platform::RS_ZWRITEENABLE], 1u);
    EXPECT_EQ(rs[platform::RS_ZENABLE], 1u);
    EXPECT_EQ(rs[platform::RS_SHADEMODE], uint32_t(platform::SHADE_GOURAUD));
    EXPECT_EQ(stage[platform::TSS_MINFILTER], uint32_t(platform::TEXF_LINEAR));
    EXPECT_EQ(stage[platform::TSS_MAGFILTER], uint32_t(platform::TEXF_LINEAR));
    EXPECT_EQ(stage[platform::TSS_MIPFILTER], uint32_t(platform::TEXF_LINEAR));
    if (c.targa) {
      EXPECT_EQ(rs[platform::RS_ALPHAREF], 31u);
      EXPECT_EQ(rs[platform::RS_ALPHAFUNC], uint32_t(platform::CMP_GREATEREQUAL));
      EXPECT_EQ(rs[platform::RS_SRCBLEND], 14u);
      EXPECT_EQ(rs[platform::RS_DESTBLEND], uint32_t(platform::BLEND_INVDESTALPHA));
      EXPECT_EQ(rs[platform::RS_FOGENABLE], 0u);
      EXPECT_EQ(rs[platform::RS_LIGHTING], 0u);
      EXPECT_EQ(stage[platform::TSS_COLOROP], uint32_t(platform::TOP_BLENDFACTORALPHA));
      EXPECT_EQ(stage[platform::TSS_ALPHAOP], uint32_t(platform::TOP_MODULATE));
    } else {
      // The device is shared by the whole loop, and barrel.Tga follows a targa case. SELECTARG1
      // here shows that the colour operation is set again and not inherited from the draw before.
      EXPECT_EQ(rs[platform::RS_LIGHTING], 1u) << c.texture;
      EXPECT_EQ(stage[platform::TSS_COLOROP], uint32_t(platform::TOP_SELECTARG1)) << c.texture;
    }
  }
}

TEST_F(ModelDrawing, VerticesAreSkinnedIntoWorldSpace) {
  // The two-bone model: the child stands 20 units up the root's z axis, which
  // the quarter turn stands upright along the world's y.
  folder.write("gun1.mdl", twoBoneControllerModel());
  AnimatedModel model("gun1.mdl", 100, 0, 50);
  model.controllers[0] = 127;
  model.draw(device, nullptr, 0);
  ASSERT_EQ(device->draws.size(), 1u);
  std::vector<DrawnVertex> v = verticesOf(device->draws[0]);
  // The strip's first triangle is (2, 1, 0): vertex 2 (0, 10, 0) on the root,
  // vertex 1 (10, 0, 0) on the child.
  ASSERT_EQ(v.size(), 6u);
  // The controller's -0.0031 rad about z leans vertex 2 by 0.03 units.
  EXPECT_NEAR(v[0].x, 100.031, 0.001);
  EXPECT_NEAR(v[0].y, 0, 0.01);
  EXPECT_NEAR(v[0].z, 50 - 10, 0.01);  // the model's y points away along -z
  // Both tolerances of 0.05 leave room for the controller's small turn, which shifts a point 10
  // units out by about 10 * 0.0031 = 0.031.
  EXPECT_NEAR(v[1].x, 110, 0.05);
  EXPECT_NEAR(v[1].y, 20, 0.01);
  EXPECT_NEAR(v[1].z, 50, 0.05);
  // No world matrix is set: the vertices are in world space already.
  platform::Matrix world;
  device->getTransform(platform::TRANSFORM_WORLD, &world);
  // The model stands at x = 100, so a world matrix carrying its position would hold 100 in
  // m[3][0]. Such a matrix on top of the skinned vertices would move the model twice.
  EXPECT_EQ(world.m[0][0], 1);
  EXPECT_EQ(world.m[3][0], 0);
  // The frame's axes are back where they were after the full turn.
  EXPECT_NEAR(model.frame.forward.z, 1, 1e-5);
  EXPECT_NEAR(model.frame.up.y, 1, 1e-5);
}

TEST_F(ModelDrawing, TheBufferHoldsTheLargestBodyPart) {
  MdlDescription d = oneBoneModel();
  MdlModel big = fiveVertexModel({MdlMesh{-1, 0, {run(false, 5), run(true, 5)}}});
  MdlModel small = fiveVertexModel({MdlMesh{-1, 0, {run(false, 3)}}});
  d.bodyParts = {{1, {big}}, {1, {small}}};
  folder.write("parts.mdl", d);
  AnimatedModel model("parts.mdl", 0, 0, 0);
  ASSERT_NE(model.vertexBuffer, nullptr);
  // The larger part has 3 strip and 3 fan triangles. 6 * 1.2 = 7.2 is cut to 7, and 7 * 72 = 504
  // bytes. Adding up both parts would give 8 triangles and 576 bytes, so the length tells the two
  // rules apart.
  EXPECT_EQ(model.vertexBuffer->length(), uint32_t(6 * 1.2) * 72);
  EXPECT_EQ(model.triangleCount(), 1);  // the last part's model stays current
  model.draw(device, nullptr, 0);
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].primitiveCount, 6u);
  EXPECT_EQ(device->draws[1].primitiveCount, 1u);
  EXPECT_EQ(device->draws[1].startVertex, 0u);  // each body part fills the buffer from its start
}

TEST_F(ModelDrawing, TheBufferIsSizedByTheTriangleCommandsNotTheStatedCounts) {
  // Every mesh is a strip of 5 (3 triangles) stating the counts below; a
  // damaged count once sized the buffer (20,000,000 gave 1.7 GB, counts above
  // 59.6 million wrapped the 32-bit size, two of INT32_MAX overflowed the sum).
  struct Case {
    const char* name;
    std::vector<int> stated;
  };
  // 59,652,324 is the smallest count whose size at 72 bytes a triangle passes 32 bits: it comes to
  // 4,294,967,328, which wraps to 32. The last case states fewer triangles than its meshes hold,
  // so a buffer sized by it would be too small.
  const Case cases[] = {{"sound", {3}},
                        {"inflated", {20'000'000}},
                        {"past 32 bits", {59'652'324}},
                        {"largest", {INT32_MAX}},
                        {"two largest", {INT32_MAX, INT32_MAX}},
                        {"understated", {0, 1}}};
  for (const Case& c : cases) {
    std::vector<MdlMesh> meshes;
    for (int stated : c.stated) meshes.push_back(MdlMesh{stated, 0, {run(false, 5)}});
    MdlDescription d = oneBoneModel();
    d.bodyParts = {{1, {fiveVertexModel(meshes)}}};
    // Models are cached by file name, so each case needs a name of its own.
    const std::string name = std::string(c.name) + ".mdl";
    folder.write(name, d);
    AnimatedModel model(name, 0, 0, 0);
    // One mesh gives 3 * 1.2 = 3.6, cut to 3 triangles; two give 7.2, cut to 7. The cut comes
    // before the multiplication, so the size is a whole number of triangles.
    const uint32_t bytes = uint32_t(3 * c.stated.size() * 1.2) * MODEL_TRIANGLE_BYTES;
    ASSERT_NE(model.vertexBuffer, nullptr) << c.name;
    EXPECT_EQ(model.vertexBuffer->length(), bytes) << c.name;
    EXPECT_EQ(model.vertexData.size(), bytes) << c.name;
    device->draws.clear();
    model.draw(device, nullptr, 0);
    ASSERT_EQ(device->draws.size(), c.stated.size()) << c.name;
    for (const auto& draw : device->draws) EXPECT_EQ(draw.primitiveCount, 3u) << c.name;
    model.releaseVertexBuffer();
  }
}

TEST_F(ModelDrawing, CommandsBeyondTheLargestBufferAreCutAtItsEnd) {
  // 25 strips of 10,000 vertices make 249,950 triangles, more than the largest buffer holds.
  MdlMesh mesh{-1, 0, {}};
  MdlTriangleRun strip;
  // The indices cycle through 0 to 4 because the model has only five vertices. A strip of 10,000
  // gives 9,998 triangles, so it takes many runs to pass the limit.
  for (int i = 0; i < MODEL_MAX_RUN_VERTICES; ++i) strip.vertices.push_back({i % 5, 0, 0});
  mesh.runs.assign(25, strip);
  MdlDescription d = oneBoneModel();
  d.bodyParts = {{1, {fiveVertexModel({mesh})}}};
  folder.write("huge.mdl", d);
  AnimatedModel model("huge.mdl", 0, 0, 0);
  ASSERT_NE(model.vertexBuffer, nullptr);
  EXPECT_EQ(model.vertexBuffer->length(), MODEL_MAX_VERTEX_BUFFER_BYTES);
  EXPECT_EQ(model.vertexData.size(), MODEL_MAX_VERTEX_BUFFER_BYTES);
  model.draw(device, nullptr, 0);
  ASSERT_EQ(device->draws.size(), 1u);
  // The integer division counts the complete triangles that fit, so the cut never leaves part of
  // one. The runs all belong to one mesh, hence the single draw.
  EXPECT_EQ(device->draws[0].primitiveCount, MODEL_MAX_VERTEX_BUFFER_BYTES / MODEL_TRIANGLE_BYTES);
  model.releaseVertexBuffer();
}

TEST_F(ModelDrawing, AMeshStatingTooFewTrianglesStillFits) {
  MdlDescription d = oneBoneModel();
  // The mesh states 1 triangle, but its strip and fan hold 3 each, and all 6 must reach the device
  // without a fault.
  d.bodyParts = {{1, {fiveVertexModel({MdlMesh{1, 0, {run(false, 5), run(true, 5)}}})}}};
  folder.write("few.mdl", d);
  AnimatedModel model("few.mdl", 0, 0, 0);
  model.draw(device, nullptr, 0);
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].primitiveCount, 6u);
  EXPECT_TRUE(device->faults.empty());
}

TEST_F(ModelDrawing, BodyPartsSkinsAndVisibility) {
  MdlDescription d = oneBoneModel();
  d.textures = {{"red.bmp", 0, 64, 64}, {"blue.bmp", 0, 32, 32}};
  d.skinReferences = 1;
  d.skinFamilies = 2;
  // Two families of one reference each: skin 0 leads to red.bmp and skin 1 to blue.bmp. Their
  // widths differ so that u reveals the texture used, 16 / 64 = 0.25 against 16 / 32 = 0.5.
  d.skins = {0, 1};
  MdlModel one = fiveVertexModel({MdlMesh{-1, 0, {run(false, 3)}}});
  MdlModel two = fiveVertexModel({MdlMesh{-1, 0, {run(false, 4)}}});
  d.bodyParts = {{2, {one, two}}};
  folder.write("skins.mdl", d);
  AnimatedModel model("skins.mdl", 0, 0, 0);
  // The model is body / 2 modulo 2: body 3 gives 1, the model with 2 triangles, and body 4 gives
  // 2, which wraps to model 0. Body -2 lands on model 1 as well. Skins outside the two families, 5
  // and -1, fall back to family 0.
  struct Case {
    int body, skin;
    uint32_t triangles;
    float u;  // vertex 2's s of 16 over the skin's width
  } cases[] = {{0, 0, 1, 16.0f / 64}, {2, 0, 2, 16.0f / 64}, {4, 1, 1, 16.0f / 32}, {3, 5, 2, 16.0f / 64},
               {-2, -1, 2, 16.0f / 64}};
  for (const auto& c : cases) {
    device->draws.clear();
    model.bodyNumber = c.body;
    model.skinNumber = c.skin;
    model.draw(device, nullptr, 0);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].primitiveCount, c.triangles) << c.body;
    EXPECT_FLOAT_EQ(verticesOf(device->draws[0])[0].u, c.u) << c.skin;
  }
  model.setUpBodyPart(1);  // one past the last part: part 0
  // bodyNumber is still -2 from the last case, which is why model 1 is expected.
  EXPECT_EQ(model.currentModel, &model.header->bodyParts[0].models[1]);

  device->draws.clear();
  model.visible = 0;
  model.draw(device, nullptr, 0);
  EXPECT_TRUE(device->draws.empty());
}

TEST_F(ModelDrawing, TexturesAreFoundByNameThroughTheBoundedAccessor) {
  folder.write("gun1.mdl", twoBoneControllerModel());
  AnimatedModel model("gun1.mdl", 0, 0, 0);
  ASSERT_EQ(modelTextureCache.find("barrel.tga"), 0);
  platform::Texture* texture = nullptr;
  ASSERT_EQ(device->createTexture(4, 4, 1, 0, platform::FORMAT_A8R8G8B8, platform::POOL_MANAGED, &texture),
            platform::RESULT_OK);
  // The same table goes into both draws, so only the count can make the second one come out
  // without a texture.
  platform::Texture* table[1] = {texture};
  model.draw(device, table, 1);
  model.draw(device, table, 0);  // an index at the count reads as no texture
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].state.textures[0], texture);
  EXPECT_EQ(device->draws[1].state.textures[0], nullptr);
  EXPECT_EQ(currentTexture, nullptr);
  // The test owns the reference it got from createTexture and gives it back once the recorded
  // pointers have been compared.
  texture->release();
}

TEST_F(ModelDrawing, BlendedSequencesMixTheirPoses) {
  // Blends whose root x positions are 0, 10, 20 and 30; vertex 0 sits on the
  // root's origin, so its drawn x is the blended position.
  MdlDescription d = oneBoneModel();
  d.sequences[0].blendCount = 4;
  d.sequences[0].animation.resize(4);
  for (int b = 0; b < 4; ++b) d.sequences[0].animation[size_t(b)][0] = {MdlRun{{int16_t(10 * b)}, 11}};
  MdlDescription two = d;
  two.sequences[0].blendCount = 2;
  two.sequences[0].animation.resize(2);
  folder.write("four.mdl", d);
  folder.write("two.mdl", two);
  AnimatedModel four("four.mdl", 0, 0, 0), pair("two.mdl", 0, 0, 0);
  struct Case {
    AnimatedModel* model;
    uint8_t blend0, blend1;
    float x;
  } cases[] = {{&four, 0, 0, 0},   {&four, 255, 0, 10}, {&four, 0, 255, 20},
               {&four, 255, 255, 30}, {&pair, 255, 255, 10}, {&pair, 51, 0, 2}};
  // blend0 mixes blend 0 with 1 and 2 with 3, and blend1 mixes those two results, with 255 as full
  // weight. A model with two blends ignores blend1, so 255, 255 gives 10. A weight of 51 is 51 /
  // 255 = 0.2, and 0.2 * 10 = 2.
  for (const auto& c : cases) {
    device->draws.clear();
    c.model->blending = {c.blend0, c.blend1};
    c.model->draw(device, nullptr, 0);
    ASSERT_EQ(device->draws.size(), 1u);
    // The first triangle is stored as (2, 1, 0), so vertex 0 is the third one drawn.
    EXPECT_NEAR(verticesOf(device->draws[0])[2].x, c.x, 1e-4) << int(c.blend0) << " " << int(c.blend1);
  }
}

TEST_F(ModelDrawing, ZeroSizesAndCountsDivideByNothing) {
  MdlDescription d = oneBoneModel();
  d.textures = {{"flat.bmp", 0, 0, 0}};
  MdlModel model = fiveVertexModel({MdlMesh{-1, 0, {run(false, 3)}}});
  // Both the base and the number of models act as divisors when a model is chosen. The two models
  // are the same, so the checks show that drawing gets through, not which one was picked.
  d.bodyParts = {{0, {model, model}}, {1, {}}};  // base 0; a part without models
  folder.write("zero.mdl", d);
  AnimatedModel m("zero.mdl", 0, 0, 0);
  m.bodyNumber = 1;
  m.draw(device, nullptr, 0);
  ASSERT_EQ(device->draws.size(), 1u);  // the empty part draws nothing
  DrawnVertex v = verticesOf(device->draws[0])[0];
  EXPECT_FLOAT_EQ(v.u, 16);  // s over a width taken as 1
  EXPECT_FLOAT_EQ(v.v, 8);
  m.setUpBodyPart(1);
  // A part without models leaves currentModel null, and triangleCount must answer 0 for that
  // instead of following the pointer.
  EXPECT_EQ(m.currentModel, nullptr);
  EXPECT_EQ(m.triangleCount(), 0);
}

}  // namespace
