/*
 * Checks the scrolling picture behind the game and the dust that drifts in front of it. Movement
 * is tested on plain objects: scroll() moves the texture offsets, update() the particles, and the
 * results are compared with worked values. Drawing goes to a recording device, whose stored draws
 * give back the states and vertices. Those tests also touch globals, among them background,
 * currentTexture, the effect texture table and gameFolder.
 */
#include "engine/background.h"

#include "engine/game_folder.h"
#include "engine/random.h"
#include "engine/utilities.h"
#include "tests/engine/effects_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/tga_writer.h"

namespace {

using namespace platform;
using effects_test::EffectsTest;

// An offset that passes 0 or 1 is set to the opposite end and the overshoot is dropped; one lying
// exactly on an end is left alone.
TEST(ScrollingQuadScroll, OffsetsJumpToTheFarEnd) {
  struct Case {
    float u, uSpeed, v, vSpeed, dt;
    float uAfter, vAfter;
  };
  const Case cases[] = {
      {0.99f, 0.5f, 0.5f, 0, 0.05f, 0, 0.5f},       // 1.015 becomes 0, not 0.015
      {0.5f, 0, 0.001f, -0.005f, 0.5f, 0.5f, 1},    // -0.0015 becomes 1
      {0.2f, 0.1f, 0.6f, -0.2f, 1, 0.3f, 0.4f},     // inside: plain steps
      {1.0f, 0, 0.0f, 0, 1, 1, 0},                  // the ends themselves stay
  };
  for (const Case& c : cases) {
    ScrollingQuad quad;
    quad.uOffset = c.u;
    quad.vOffset = c.v;
    quad.uSpeed = c.uSpeed;
    quad.vSpeed = c.vSpeed;
    quad.scroll(c.dt);
    EXPECT_FLOAT_EQ(quad.uOffset, c.uAfter) << c.u;
    EXPECT_FLOAT_EQ(quad.vOffset, c.vAfter) << c.v;
  }
}

TEST(BackgroundPicture, OnePicturePerEpisode) {
  EXPECT_EQ(backgroundPictureName(1), "space1.jpg");
  EXPECT_EQ(backgroundPictureName(5), "space5.jpg");
}

TEST(DustFieldInit, GameFieldFillsItsBoxInTheDrawOrder) {
  // The seed makes the run repeatable: the same seed below replays the numbers the first particle
  // was given.
  seedRandom(7);
  DustField field;
  field.init(100, Vec3(-500, 200, -500), Vec3(500, 0, 1000), Vec3(0, 0, -1), 300, 600);
  ASSERT_EQ(field.particles.size(), 100u);
  for (const Particle& p : field.particles) {
    EXPECT_GE(p.position.x, -500);
    // The upper end of a random range is not reached: -500 plus at most 999 is 499.
    EXPECT_LE(p.position.x, 499);
    // The y corners run downwards, from 200 to 0, yet the offsets come out as 0 to 199 and are
    // added, so the dust lies at 200 to 399, outside the corners given.
    EXPECT_GE(p.position.y, 200);
    EXPECT_LE(p.position.y, 399);
    EXPECT_GE(p.position.z, -500);
    EXPECT_LE(p.position.z, 999);
    EXPECT_EQ(p.velocity.x, 0);
    EXPECT_LE(p.velocity.z, -300);
    EXPECT_GE(p.velocity.z, -599);
    EXPECT_EQ(p.a, 100);
  }
  // z, then y, then x, then the speed.
  seedRandom(7);
  // Declarators in one declaration are evaluated from left to right, so these four draws happen in
  // the order written. Reordering them would give each name another number.
  const int z = randomInt(0, 1500), y = randomInt(0, -200), x = randomInt(0, 1000), speed = randomInt(0, 300);
  const Particle& first = field.particles[0];
  EXPECT_EQ(first.position.z, -500 + z);
  EXPECT_EQ(first.position.y, 200 + y);
  EXPECT_EQ(first.position.x, -500 + x);
  EXPECT_EQ(first.velocity.z, -(300 + speed));
}

TEST(DustFieldUpdate, ParticlesComeBackAtTheOppositeFace) {
  DustField field;
  // A count of 0 sets the box without making particles; the two below are placed by hand near the
  // faces they will cross.
  field.init(0, Vec3(-500, 200, -500), Vec3(500, 0, 1000), Vec3(0, 0, -1), 300, 600);
  Particle p;
  p.position = Vec3(0, 300, -490);
  p.velocity = Vec3(0, 0, -400);
  Particle across;
  across.position = Vec3(495, 250, 0);
  across.velocity = Vec3(200, 0, 0);
  field.particles = {p, across};
  // The first goes from -490 by -400 x 0.05 to -510, past the near face. The second goes from 495
  // to 505, past the side. Both are put on the opposite face, without the overshoot.
  field.update(0.05f);
  EXPECT_FLOAT_EQ(field.particles[0].position.z, 1000);  // passed -500
  EXPECT_FLOAT_EQ(field.particles[1].position.x, -500);  // passed 500
  // The game's y corners are the wrong way round: everything settles at 200.
  EXPECT_FLOAT_EQ(field.particles[0].position.y, 200);
  EXPECT_FLOAT_EQ(field.particles[1].position.y, 200);
  field.update(0.05f);
  EXPECT_FLOAT_EQ(field.particles[0].position.y, 200);
  // The second step is a plain one: 1000 - 400 x 0.05 = 980.
  EXPECT_FLOAT_EQ(field.particles[0].position.z, 980);
}

class BackgroundDraw : public EffectsTest {};

TEST_F(BackgroundDraw, QuadShowsHalfThePictureScrolled) {
  // Placed in the table beforehand, so init() finds the picture by name and no file is needed.
  Texture* picture = placeEffectTexture("space2.jpg");
  background.init("space2.jpg", 0, 650, -300, 35, 78.75f, 10, 2, 0, -0.005f, device.get());
  EXPECT_EQ(effectTextureCount, 1);  // already in the table: not loaded again
  // Set directly, so the expected u and v do not depend on any scrolling.
  background.uOffset = 0.25f;
  background.vOffset = 0.125f;
  background.draw(device.get());
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.state.textures[0], picture);
  EXPECT_EQ(currentTexture, picture);
  EXPECT_EQ(draw.state.vertexShader, uint32_t{FVF_POSITION_COLOR_UV});
  EXPECT_EQ(renderState(draw, RS_DITHERENABLE), 1u);
  EXPECT_EQ(renderState(draw, RS_ZENABLE), 0u);
  // The coordinates below go up to 1.75, so the picture has to repeat beyond 1.
  EXPECT_EQ(stageState(draw, TSS_ADDRESSU), uint32_t{TADDRESS_WRAP});
  // Passes the first argument through alone, with no modulation by the second.
  EXPECT_EQ(stageState(draw, TSS_COLOROP), uint32_t{TOP_SELECTARG1});
  // Only ever magnified: linear, with no mip level to pick.
  EXPECT_EQ(stageState(draw, TSS_MIPFILTER), uint32_t{TEXF_NONE});
  EXPECT_EQ(stageState(draw, TSS_MINFILTER), uint32_t{TEXF_LINEAR});
  EXPECT_EQ(stageState(draw, TSS_MAGFILTER), uint32_t{TEXF_LINEAR});
  EXPECT_EQ(device->state.renderStates[RS_DITHERENABLE], 0u);  // switched off again

  const auto v = verticesOf<ColouredVertex>(draw);
  ASSERT_EQ(v.size(), 4u);
  // Columns are x, z, u and v. The corners are 0 ± 35 and -300 ± 78.75, and the quad spans 1 in
  // both u and v. The height checked below, 660, is the 650 and the 10 given to init() added
  // together.
  const float expected[4][5] = {{35, -221.25f, 1.5f, 1.75f},
                                {35, -378.75f, 1.5f, 0.75f},
                                {-35, -221.25f, 0.5f, 1.75f},
                                {-35, -378.75f, 0.5f, 0.75f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].y, 660) << i;
    EXPECT_FLOAT_EQ(v[i].z, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
    EXPECT_EQ(v[i].colour, 0xFFFFFFFFu);
  }
}

TEST_F(BackgroundDraw, ThePictureLoadsAsOneLevel) {
  testing_support::TempDir dir;
  // gameFolder is a global, so it is put back at the end for the tests that follow.
  const std::string savedFolder = gameFolder;
  gameFolder = dir.path().string();
  // At 8 x 8 a full chain would have four levels, 8, 4, 2 and 1, so a count of 1 does show that
  // none was made.
  testing_support::writeTga(dir / "textures/space3.tga", 8, 8, std::vector<uint32_t>(64, 0xFF204080));
  ScrollingQuad quad;
  quad.init("space3.tga", 0, 650, -300, 35, 78.75f, 0, 2, 0, -0.005f, device.get());
  ASSERT_EQ(effectTextureCount, 1);
  ASSERT_NE(effectTextures[0], nullptr);
  EXPECT_EQ(effectTextures[0]->levelCount(), 1u);  // no chain: nothing samples one
  gameFolder = savedFolder;
}

TEST_F(BackgroundDraw, DustDrawsAllItsPointsInOneDrawUntextured) {
  // Starts with a texture set, so the null seen after the draw proves that draw() clears it, even
  // with no particles.
  currentTexture = placeEffectTexture("some.jpg");
  DustField field;
  field.draw(device.get());
  EXPECT_TRUE(device->draws.empty());  // no particles, nothing drawn
  EXPECT_EQ(currentTexture, nullptr);

  field.init(3, Vec3(0, 0, 0), Vec3(10, 10, 10), Vec3(1, 0, 0), 1, 2);
  field.particles[1].a = 300;  // packs as 44, as every colour is packed
  // The dust moves along x between the two frames, so vertices left over from the first would not
  // match in the second.
  for (int frame = 0; frame < 2; ++frame) {
    device->draws.clear();
    field.update(0.5f);
    field.draw(device.get());
    ASSERT_EQ(device->draws.size(), 1u);
    const auto& draw = device->draws[0];
    EXPECT_EQ(draw.type, PRIMITIVE_POINT_LIST);
    EXPECT_EQ(draw.primitiveCount, 3u);
    EXPECT_EQ(draw.stride, sizeof(ColouredVertex));
    EXPECT_EQ(draw.state.textures[0], nullptr);
    EXPECT_EQ(renderState(draw, RS_POINTSPRITEENABLE), 1u);
    // Point sizes are floats kept as bits in integer states, so they are turned back before
    // comparing.
    EXPECT_EQ(bitsToFloat(renderState(draw, RS_POINTSIZE)), 1.5f);
    EXPECT_EQ(bitsToFloat(renderState(draw, RS_POINTSIZE_MAX)), 2.5f);
    // The points of this frame, not of the last one.
    const auto v = verticesOf<ColouredVertex>(draw);
    ASSERT_EQ(v.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      // Only the low byte of the alpha is kept: 300 - 256 = 44, 0x2C. The others have the usual
      // 100, 0x64.
      EXPECT_EQ(v[i].colour, i == 1 ? 0x2CFFFFFFu : 0x64FFFFFFu) << i;
      EXPECT_EQ(v[i].x, field.particles[i].position.x) << i;
      EXPECT_EQ(v[i].z, field.particles[i].position.z) << i;
    }
  }
}

}  // namespace
