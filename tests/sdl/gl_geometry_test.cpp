// Lighting, culling, depth and screen-space placement on the OpenGL device.

#include <vector>

#include "tests/sdl/gl_device_fixture.h"

namespace gltest {
namespace {

// A triangle facing the camera at depth z, clockwise on screen (the front).
void frontTriangle(float z, float nz, LitVertex out[3]) {
  // The corners run lower left, top, lower right, which is clockwise with y up. nz goes into the
  // normals alone, so a caller can turn the face away from the light without changing its winding
  // or how it is culled.
  out[0] = {-2, -2, z, 0, 0, nz, 0, 0};
  out[1] = {0, 2, z, 0, 0, nz, 0, 0};
  out[2] = {2, -2, z, 0, 0, nz, 0, 0};
}

TEST_F(GlDeviceTest, DirectionalLightColoursTheFaceTurnedToItOnly) {
  struct Case {
    const char* name;
    bool lighting;
    float normalZ;  // -1: toward the camera and the light
    Color32 expected;
  } cases[] = {
      {"lit_facing", true, -1, makeArgb(255, 255, 128, 64)},
      {"lit_turned_away", true, 1, makeArgb(255, 0, 0, 0)},
      {"unlit", false, 1, makeArgb(255, 255, 255, 255)},  // no diffuse in the vertex: white
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    perspectiveCamera();
    lightAlongTheView({1.0f, 0.5f, 0.25f, 1});  // onto the triangle's front
    Material material;
    material.diffuse = {1, 1, 1, 1};
    device_->setMaterial(material);
    device_->setRenderState(RS_LIGHTING, c.lighting);
    device_->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->setTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
    device_->setTexture(0, nullptr);
    LitVertex tri[3];
    frontTriangle(5, c.normalZ, tri);
    // The background is neither black nor white, so a triangle drawn black in the turned-away case
    // can be told from one that was not drawn.
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, makeArgb(255, 20, 40, 60), 1, 0);
    ASSERT_EQ(device_->beginScene(), RESULT_OK);
    ASSERT_EQ(device_->setVertexShader(FVF_POSITION_NORMAL_UV), RESULT_OK);
    ASSERT_EQ(device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_LIST, 1, tri, sizeof(LitVertex)), RESULT_OK);
    ASSERT_EQ(device_->endScene(), RESULT_OK);
    auto px = backBuffer(std::string("light_") + c.name);
    EXPECT_TRUE(near(at(px, 32, 34), c.expected));
    EXPECT_TRUE(near(at(px, 1, 1), makeArgb(255, 20, 40, 60)));  // background untouched
  }
}

// The triangle's plane is 60 units from the light and its corners are further off: about 82 at the
// bottom (40, 40, 60) and 72 at the top (0, 40, 60). The whole triangle is within a range of 100
// and outside one of 50. Lighting is left at its default, on.
TEST_F(GlDeviceTest, PointLightBeyondItsRangeLeavesTheObjectDark) {
  perspectiveCamera();
  Material material;
  material.diffuse = {1, 1, 1, 1};
  device_->setMaterial(material);
  Light light;
  light.type = LIGHT_POINT;
  light.diffuse = {1, 1, 1, 1};
  light.position = {0, 0, 0};
  light.attenuation0 = 1;
  for (float range : {100.0f, 50.0f}) {
    light.range = range;
    device_->setLight(0, light);
    device_->lightEnable(0, true);
    Matrix world;
    matrixTranslation(&world, 0, 0, 60);  // the object's origin 60 units from the light
    device_->setTransform(TRANSFORM_WORLD, world);
    LitVertex tri[3];
    frontTriangle(0, -1, tri);
    // Only x and y grow, to 40 units either side; the normals keep unit length. The cosine is 60 /
    // 82 = 0.73 at the bottom corners and 60 / 72 = 0.83 at the top, so the middle comes to about
    // 0.78 x 255 = 199, well over the 150 asked for below.
    for (auto& v : tri) v.x *= 20, v.y *= 20;
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    device_->setVertexShader(FVF_POSITION_NORMAL_UV);
    device_->setTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
    device_->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_LIST, 1, tri, sizeof(LitVertex));
    device_->endScene();
    auto px = backBuffer("light_range_" + std::to_string(static_cast<int>(range)));
    // Lit per vertex, so the middle is a little short of full white.
    if (range > 60)
      EXPECT_GT(red(at(px, 32, 34)), 150) << "range " << range;
    else
      EXPECT_EQ(red(at(px, 32, 34)), 0) << "range " << range;
  }
}

// The two draws share light, material, positions and normals; only the diffuse colour in the
// vertex format differs. Both get 0.25 x 255 = 64 red from the emissive part. With the vertex
// colour green 200 is added, without it the material's blue 255.
TEST_F(GlDeviceTest, LitVertexColoursGiveTheDiffusePartAndMaterialTheRest) {
  perspectiveCamera();
  lightAlongTheView({1, 1, 1, 1});
  Material material;
  material.diffuse = {0, 0, 1, 1};         // replaced by the vertex colour
  material.emissive = {0.25f, 0, 0, 0};    // kept
  device_->setMaterial(material);
  device_->setRenderState(RS_CULLMODE, CULL_NONE);
  device_->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
  device_->setTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
  // The fields must follow the order the format flags stand for: position, normal, diffuse colour,
  // texture coordinates. The device sees only a pointer, a format and a stride.
  struct Vertex {
    float x, y, z, nx, ny, nz;
    Color32 color;
    float u, v;
  };
  const Color32 green = makeArgb(255, 0, 200, 0);
  const Vertex coloured[3] = {{-2, -2, 5, 0, 0, -1, green, 0, 0}, {0, 2, 5, 0, 0, -1, green, 0, 0},
                              {2, -2, 5, 0, 0, -1, green, 0, 0}};
  LitVertex plain[3];
  frontTriangle(5, -1, plain);
  struct Case {
    const char* name;
    uint32_t fvf;
    const void* vertices;
    uint32_t stride;
    Color32 expected;  // emissive red + light x (vertex colour, or the material's blue)
  } cases[] = {
      {"vertex_colour", FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE | FVF_TEX1, coloured, sizeof(Vertex),
       makeArgb(255, 64, 200, 0)},
      {"material_colour", FVF_POSITION_NORMAL_UV, plain, sizeof(LitVertex), makeArgb(255, 64, 0, 255)},
  };
  for (const auto& c : cases) {
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    ASSERT_EQ(device_->setVertexShader(c.fvf), RESULT_OK);
    device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_LIST, 1, c.vertices, c.stride);
    device_->endScene();
    auto px = backBuffer(std::string("light_") + c.name);
    EXPECT_TRUE(near(at(px, 32, 34), c.expected)) << c.name;
  }
}

// The base vertex is added to each index, so 0, 1, 2, 2, 1, 3 with base 1 reads vertices 1, 2, 3,
// 3, 2, 4, the red quad. Without the addition both the blue decoy and an unpainted lower right
// corner would show.
TEST_F(GlDeviceTest, IndexedDrawsReadTheirVerticesFromTheBaseVertexOn) {
  perspectiveCamera();
  plainStates();
  VertexBuffer* vb = nullptr;
  IndexBuffer* ib = nullptr;
  ASSERT_EQ(device_->createVertexBuffer(7 * sizeof(ColorVertex), 0, FVF_POSITION_COLOR_UV, POOL_MANAGED, &vb),
            RESULT_OK);
  ASSERT_EQ(device_->createIndexBuffer(6 * 2, 0, FORMAT_INDEX16, POOL_MANAGED, &ib), RESULT_OK);
  const Color32 red = makeArgb(255, 255, 0, 0), blue = makeArgb(255, 0, 0, 255);
  // Vertex 0 is a decoy; from vertex 1 on, a quad (the full view at z 10).
  const ColorVertex vertices[7] = {{0, 0, 10, blue, 0, 0},    {-20, 20, 10, red, 0, 0}, {20, 20, 10, red, 0, 0},
                                   {-20, -20, 10, red, 0, 0}, {20, -20, 10, red, 0, 0}, {0, 0, 10, blue, 0, 0},
                                   {0, 0, 10, blue, 0, 0}};
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  uint8_t* bytes = nullptr;
  ASSERT_EQ(vb->lock(0, 0, &bytes, 0), RESULT_OK);
  std::memcpy(bytes, vertices, sizeof vertices);
  vb->unlock();
  ASSERT_EQ(ib->lock(0, 0, &bytes, 0), RESULT_OK);
  std::memcpy(bytes, indices, sizeof indices);
  ib->unlock();
  device_->setVertexShader(FVF_POSITION_COLOR_UV);
  device_->setStreamSource(0, vb, sizeof(ColorVertex));
  device_->setIndices(ib, 1);
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  device_->beginScene();
  // The lowest index 0 and the count of 4 describe the indices before the base is added: they span
  // 0 to 3, though the vertices read are 1 to 4.
  EXPECT_EQ(device_->drawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 4, 0, 2), RESULT_OK);
  device_->endScene();
  auto px = backBuffer("indexed_base_vertex");
  for (auto [x, y] : {std::pair{2, 2}, {61, 2}, {32, 32}, {2, 61}, {61, 61}})
    EXPECT_TRUE(near(at(px, x, y), red, 0)) << x << "," << y;
  device_->setStreamSource(0, nullptr, 0);
  device_->setIndices(nullptr, 0);
  vb->release();
  ib->release();
}

// Draws copy their vertices one after another into buffers OpenGL reads
// later: draws bigger than the buffer, and enough of them to come round its
// start several times in one frame, must each keep their own vertices, as
// must indexed draws that start far into their vertex buffer.
TEST_F(GlDeviceTest, EveryDrawKeepsItsOwnVerticesHoweverMuchAFrameDraws) {
  plainStates();
  // Neighbouring columns switch blue between 0 and 255, and each column has its own red and green,
  // so vertices taken from another draw show as a wrong colour. Column 63 gives red 252 and green
  // 3, still within eight bits.
  const auto colour = [](int column) { return makeArgb(255, column * 4, 255 - column * 4, column % 2 * 255); };
  // Top half: one screen-space column each, its quad followed by thousands
  // of empty triangles (about 300 KB a draw); the last draw is 6 MB.
  std::vector<ScreenVertex> padded;
  // Refills the shared vector and draws from it at once. The next call overwrites the same
  // storage, so the device must have taken the vertices by the time drawPrimitiveUP returns.
  const auto column = [&](int x, int emptyTriangles) {
    const float l = static_cast<float>(x), r = l + 1;
    const Color32 c = colour(x);
    padded = {{l, 0, 0.5f, 1, c, 0, 0}, {r, 0, 0.5f, 1, c, 0, 0}, {l, 32, 0.5f, 1, c, 0, 0},
              {r, 0, 0.5f, 1, c, 0, 0}, {r, 32, 0.5f, 1, c, 0, 0}, {l, 32, 0.5f, 1, c, 0, 0}};
    // The padding triangles have three equal corners, so they cover no pixel and only use up
    // vertex space. With 2300 of them and the quad's two, a draw has 2302 triangles, or 6906
    // vertices.
    padded.resize(padded.size() + 3 * static_cast<size_t>(emptyTriangles), {l, 0, 0.5f, 1, c, 0, 0});
    return device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_LIST, static_cast<uint32_t>(padded.size() / 3), padded.data(),
                                    sizeof(ScreenVertex));
  };
  // Bottom half: indexed quads from one buffer, each draw reading only its own four vertices.
  VertexBuffer* vb = nullptr;
  IndexBuffer* ib = nullptr;
  ASSERT_EQ(device_->createVertexBuffer(kSize * 4 * sizeof(ScreenVertex), 0, FVF_SCREEN_COLOR_UV, POOL_MANAGED, &vb),
            RESULT_OK);
  ASSERT_EQ(device_->createIndexBuffer(kSize * 6 * 2, 0, FORMAT_INDEX16, POOL_MANAGED, &ib), RESULT_OK);
  uint8_t* bytes = nullptr;
  ASSERT_EQ(vb->lock(0, 0, &bytes, 0), RESULT_OK);
  // This pointer is taken before the index lock below reuses the same variable; both buffers then
  // stay locked while the loop fills them.
  auto* quads = reinterpret_cast<ScreenVertex*>(bytes);
  ASSERT_EQ(ib->lock(0, 0, &bytes, 0), RESULT_OK);
  auto* indices = reinterpret_cast<uint16_t*>(bytes);
  for (int x = 0; x < kSize; ++x) {
    const float l = static_cast<float>(x), r = l + 1;
    // The colours run the other way from the top half: column 0 has colour 0 above and colour 63
    // below. No column has the same colour in both halves, so a mix-up between the two kinds of
    // draw shows.
    const Color32 c = colour(kSize - 1 - x);
    ScreenVertex* q = quads + 4 * x;
    q[0] = {l, 32, 0.5f, 1, c, 0, 0}, q[1] = {r, 32, 0.5f, 1, c, 0, 0};
    q[2] = {l, 64, 0.5f, 1, c, 0, 0}, q[3] = {r, 64, 0.5f, 1, c, 0, 0};
    const auto first = static_cast<uint16_t>(4 * x);
    const uint16_t quad[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                              static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 3),
                              static_cast<uint16_t>(first + 2)};
    std::memcpy(indices + 6 * x, quad, sizeof quad);
  }
  vb->unlock();
  ib->unlock();
  // The second frame starts from whatever the first left in the device's buffers, so a reuse that
  // only goes wrong later is caught too.
  for (int frame = 0; frame < 2; ++frame) {
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    device_->setVertexShader(FVF_SCREEN_COLOR_UV);
    for (int x = 0; x < kSize - 1; ++x) ASSERT_EQ(column(x, 2300), RESULT_OK);
    ASSERT_EQ(column(kSize - 1, 48000), RESULT_OK);
    device_->setStreamSource(0, vb, sizeof(ScreenVertex));
    device_->setIndices(ib, 0);
    // The numbers are the lowest index, the vertex count, the first index and the triangle count.
    // Column 10 passes 40, 4, 60, 2 and so reads only its own slice of both buffers.
    for (int x = 0; x < kSize; ++x)
      ASSERT_EQ(device_->drawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 4 * x, 4, 6 * x, 2), RESULT_OK);
    device_->endScene();
    auto px = backBuffer("streamed_columns");
    // Counts the bad columns to report once a frame. Rows 16 and 48 are the middles of the two
    // halves, and the colours must match exactly.
    int wrong = 0;
    for (int x = 0; x < kSize; ++x)
      wrong += at(px, x, 16) != colour(x) || at(px, x, 48) != colour(kSize - 1 - x);
    EXPECT_EQ(wrong, 0) << "frame " << frame;
    ASSERT_EQ(device_->present(), RESULT_OK);
  }
  device_->setStreamSource(0, nullptr, 0);
  device_->setIndices(nullptr, 0);
  vb->release();
  ib->release();
}

// A cull mode names the winding that is dropped, so CULL_CCW keeps the clockwise triangle on the
// left and CULL_CW keeps the one on the right.
TEST_F(GlDeviceTest, CounterClockwiseTrianglesAreCulledByDefault) {
  perspectiveCamera();
  device_->setRenderState(RS_LIGHTING, 0);
  device_->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
  device_->setTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
  const Color32 white = makeArgb(255, 255, 255, 255);
  // Left: clockwise on screen; right: the same triangle wound the other way.
  const ColorVertex clockwise[3] = {{-3, -1, 5, white, 0, 0}, {-2, 1, 5, white, 0, 0}, {-1, -1, 5, white, 0, 0}};
  const ColorVertex counter[3] = {{1, -1, 5, white, 0, 0}, {2, 1, 5, white, 0, 0}, {3, -1, 5, white, 0, 0}};
  // Swapping the last two corners reverses the winding but keeps the shape and place, so culling
  // alone decides whether it shows.
  const ColorVertex counterWound[3] = {counter[0], counter[2], counter[1]};
  struct Case {
    uint32_t cullMode;
    bool leftShown, rightShown;
  } cases[] = {{CULL_CCW, true, false}, {CULL_CW, false, true}, {CULL_NONE, true, true}};
  for (const auto& c : cases) {
    device_->setRenderState(RS_CULLMODE, c.cullMode);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    device_->setVertexShader(FVF_POSITION_COLOR_UV);
    device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_LIST, 1, clockwise, sizeof(ColorVertex));
    device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_LIST, 1, counterWound, sizeof(ColorVertex));
    device_->endScene();
    auto px = backBuffer("cull_" + std::to_string(c.cullMode));
    // Pixels 13 and 51 are 19 either side of column 32, one inside each triangle. The clear colour
    // has alpha 0, yet an unpainted pixel reads back as opaque black, hence 0xFF000000.
    EXPECT_EQ(at(px, 13, 33) != 0xFF000000u, c.leftShown) << "cull mode " << c.cullMode;
    EXPECT_EQ(at(px, 51, 33) != 0xFF000000u, c.rightShown) << "cull mode " << c.cullMode;
  }
}

// Both quads cover the middle pixel. With the depth test on, red at z 10 wins in either order;
// with it off the later draw wins, so near first gives green. Far first would give red with or
// without the test and tell nothing.
TEST_F(GlDeviceTest, NearerGeometryWinsWhateverTheDrawOrder) {
  perspectiveCamera();
  plainStates();
  const Color32 red = makeArgb(255, 255, 0, 0), green = makeArgb(255, 0, 255, 0);
  auto quad = [](float z, Color32 color, ColorVertex out[4]) {
    out[0] = {-5, 5, z, color, 0, 0};
    out[1] = {5, 5, z, color, 0, 0};
    out[2] = {-5, -5, z, color, 0, 0};
    out[3] = {5, -5, z, color, 0, 0};
  };
  ColorVertex nearQuad[4], farQuad[4];
  quad(10, red, nearQuad);
  quad(20, green, farQuad);
  struct Case {
    bool nearFirst;
    uint32_t zEnable;
    Color32 expected;
  } cases[] = {{true, ZB_TRUE, red}, {false, ZB_TRUE, red}, {true, ZB_FALSE, green}};
  for (const auto& c : cases) {
    device_->setRenderState(RS_ZENABLE, c.zEnable);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    device_->setVertexShader(FVF_POSITION_COLOR_UV);
    // The braces build a vector of two pointers, one to each quad; they do not make a range
    // running from one array to the other.
    for (const ColorVertex* q : c.nearFirst ? std::vector{nearQuad, farQuad} : std::vector{farQuad, nearQuad})
      device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, q, sizeof(ColorVertex));
    device_->endScene();
    auto px = backBuffer(std::string("depth_") + (c.nearFirst ? "near_first" : "far_first") +
                         (c.zEnable ? "" : "_no_z"));
    EXPECT_TRUE(near(at(px, 32, 32), c.expected)) << c.nearFirst << " " << c.zEnable;
  }
}

// OpenGL's own clear obeys the depth mask, so the mask has to be open for the clear even while the
// game's depth writes are off. The second clear leaves the colours alone: the middle pixel turns
// from red to blue only if the far quad is really drawn over the near one.
TEST_F(GlDeviceTest, DepthIsClearedWhileDepthWritesAreOff) {
  perspectiveCamera();
  plainStates();
  ColorVertex nearQuad[4] = {{-5, 5, 10, makeArgb(255, 255, 0, 0), 0, 0},
                             {5, 5, 10, makeArgb(255, 255, 0, 0), 0, 0},
                             {-5, -5, 10, makeArgb(255, 255, 0, 0), 0, 0},
                             {5, -5, 10, makeArgb(255, 255, 0, 0), 0, 0}};
  ColorVertex farQuad[4];
  for (int i = 0; i < 4; ++i) farQuad[i] = nearQuad[i], farQuad[i].z = 20, farQuad[i].color = makeArgb(255, 0, 0, 255);
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  device_->beginScene();
  device_->setVertexShader(FVF_POSITION_COLOR_UV);
  device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, nearQuad, sizeof(ColorVertex));  // writes near depth
  device_->setRenderState(RS_ZWRITEENABLE, 0);
  device_->clear(CLEAR_ZBUFFER, 0, 1, 0);
  device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, farQuad, sizeof(ColorVertex));
  device_->endScene();
  auto px = backBuffer("depth_cleared_without_writes");
  EXPECT_TRUE(near(at(px, 32, 32), makeArgb(255, 0, 0, 255)));
}

// A rectangle includes its left and top edges and leaves out the right and bottom: 20 to 30 across
// paints columns 20 to 29, so 19 and 30 must stay background.
TEST_F(GlDeviceTest, ScreenQuadsCoverExactPixelsAndTexels) {
  plainStates();
  device_->setRenderState(RS_LIGHTING, 1);  // screen-space vertices are never lit
  // A 4 x 4 texture drawn 1:1 at (8, 8): every pixel takes exactly its texel
  // with point filtering, which needs the half-pixel alignment.
  std::vector<Color32> texels(16);
  // Red rises by 16 from texel to texel, so no two are alike and a sample taken one texel off
  // cannot match at a tolerance of 0.
  for (int i = 0; i < 16; ++i) texels[i] = makeArgb(255, i * 16, 255 - i * 16, (i % 4) * 60);
  Texture* t = makeTexture(4, 4, texels);
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  device_->beginScene();
  ASSERT_EQ(drawRect(20, 30, 30, 40, makeArgb(255, 255, 255, 0)), RESULT_OK);
  // The font's z of -2.0 would be clipped away without depth clamping.
  device_->setRenderState(RS_ZENABLE, ZB_FALSE);
  ASSERT_EQ(drawRect(40, 4, 44, 8, makeArgb(255, 0, 255, 255), -2.0f), RESULT_OK);
  device_->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device_->setTexture(0, t);
  ASSERT_EQ(drawRect(8, 8, 12, 12, makeArgb(255, 255, 255, 255)), RESULT_OK);
  device_->endScene();
  auto px = backBuffer("screen_quads");
  // The test can drop its reference while the texture is still set on stage 0, because the device
  // holds one of its own.
  t->release();
  EXPECT_TRUE(near(at(px, 20, 30), makeArgb(255, 255, 255, 0), 0));
  EXPECT_TRUE(near(at(px, 29, 39), makeArgb(255, 255, 255, 0), 0));
  for (auto [x, y] : {std::pair{19, 30}, {30, 30}, {20, 29}, {20, 40}}) EXPECT_EQ(at(px, x, y), 0xFF000000u) << x << "," << y;
  EXPECT_TRUE(near(at(px, 41, 5), makeArgb(255, 0, 255, 255), 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(near(at(px, 8 + x, 8 + y), texels[y * 4 + x], 0)) << x << "," << y;
}

}  // namespace
}  // namespace gltest
