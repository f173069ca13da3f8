// Fragments of an explosion: their glow, their flight, and their end with
// the glow.

#include "game/debris.h"
#include "game/game_state.h"
#include "game/object_lists.h"
#include "tests/game/world_fixture.h"

namespace {

using namespace world_test;

class DebrisTest : public WorldTest {};

TEST_F(DebrisTest, TheGlowIsAFadingYellowFlareFromTheFlareIndex) {
  flareTextureIndex = 7;  // wherever the restore found "carflr10.jpg"
  seedForNextDraw(0, 10, 4);
  Debris* debris = throwDebris(Vec3(), Vec3(1, 0, 0));
  const SpriteEffect& glow = *debris->effects[0];
  EXPECT_EQ(glow.frameIndices(), std::vector<int>{7});
  EXPECT_EQ(glow.loops, 19);
  EXPECT_EQ(glow.width, 20);
  EXPECT_EQ(glow.colour.b, 55);
  EXPECT_EQ(glow.facesCamera, 1);
  EXPECT_EQ(debris->textureName, "carflr10");
  EXPECT_EQ(debris->textureExtension, "jpg");
  EXPECT_EQ(debris->frame.speed, 150);
  stepWorldFor(1);
  EXPECT_NEAR(glow.colour.a, 155, 0.01);
  EXPECT_NEAR(debris->frame.position.x, 150, 0.01);
  EXPECT_EQ(glow.frame.position.x, debris->frame.position.x);
}

TEST_F(DebrisTest, AFragmentEndsInTheUpdateInWhichItsGlowEnds) {
  // Each loop shows its one frame for 0.1 s and, stepped, up to one step more.
  const struct {
    int draw;
    float earliest, latest;
  } cases[] = {{0, 1.5f, 1.5f + 15 * STEP}, {9, 2.4f, 2.4f + 24 * STEP}};
  for (const auto& c : cases) {
    seedForNextDraw(0, 10, c.draw);
    Debris* debris = throwDebris(Vec3(), Vec3(0, 0, 0));
    float t = 0;
    float lastAlpha = 255;
    while (!debrisList.empty() && t < 5) {
      ASSERT_EQ(debris->effects.size(), 1u) << "the glow ended a step before its fragment";
      lastAlpha = debris->effects[0]->colour.a;
      stepWorld();
      t += STEP;
    }
    EXPECT_GE(t, c.earliest - STEP / 2) << c.draw;
    EXPECT_LE(t, c.latest + STEP / 2) << c.draw;
    // Fifteen loops run out before the glow has faded.
    if (c.draw == 0) {
      EXPECT_GT(lastAlpha, 0);
    }
  }
}

TEST_F(DebrisTest, ACreatorsSpeedAndDirectionRuleTheFlight) {
  Debris* debris = throwDebris(Vec3(10, 0, 0), Vec3(0, 0, -1));
  debris->frame.speed = 50;
  stepWorldFor(1);
  EXPECT_NEAR(debris->frame.position.z, -50, 0.01);
  EXPECT_EQ(debris->frame.position.x, 10);
}

}  // namespace
