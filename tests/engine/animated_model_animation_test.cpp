/*
 * Checks how an animated model moves through time and turns its settings into a pose. Small models
 * are described in memory, written to a scratch folder and loaded by name, and the tests then
 * compare public fields with values worked out by hand. Time steps drive frameTime, controllers
 * and blends are stored as small integers that are turned back into angles or distances, and
 * poseBones combines those with the streams stored in the file. The last test needs no model,
 * since blending works on plain arrays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animated_model.h"
#include "tests/engine/model_test_support.h"

namespace {

using namespace testing_support;
using model_testing::ModelFolder;

// Each test gets a fresh folder with gun1.mdl already in it; tests that need a variant write a
// further file beside it.
class ModelAnimation : public ::testing::Test {
 protected:
  void SetUp() override { folder.write("gun1.mdl", twoBoneControllerModel()); }
  ModelFolder folder;
};

TEST_F(ModelAnimation, ElevenFramesAtTenPerSecondWrapOverTen) {
  AnimatedModel model("gun1.mdl", 0, 0, 0);
  ASSERT_EQ(model.sequenceName, "idle");
  int loops = 0;
  // Each step is 0.05 s at 10 frames a second, or half a frame, so 19 steps reach 9.5 without
  // wrapping. Summing looped proves that the flag stayed 0 on every step and not just on the last.
  for (int step = 1; step <= 19; ++step) {
    model.advanceFrame(0.05f);
    loops += model.looped;
  }
  EXPECT_FLOAT_EQ(model.frameTime, 9.5f);
  EXPECT_EQ(loops, 0);
  model.advanceFrame(0.05f);  // 10.0 wraps: frame 10 is frame 0
  EXPECT_FLOAT_EQ(model.frameTime, 0.0f);
  EXPECT_EQ(model.looped, 1);
  model.advanceFrame(0.05f);
  EXPECT_FLOAT_EQ(model.frameTime, 0.5f);
  EXPECT_EQ(model.looped, 0);
}

TEST_F(ModelAnimation, LongStepsAdvanceAsATenthOfASecond) {
  AnimatedModel slow("gun1.mdl", 0, 0, 0), fast("gun1.mdl", 0, 0, 0);
  slow.advanceFrame(0.1f);
  // Uncapped, half a second would be 5 frames; the step is cut to 0.1 s and gives 1.
  fast.advanceFrame(0.5f);
  EXPECT_FLOAT_EQ(fast.frameTime, 1.0f);
  EXPECT_FLOAT_EQ(fast.frameTime, slow.frameTime);
  EXPECT_FLOAT_EQ(fast.previousFrameTime, 0.0f);
}

TEST_F(ModelAnimation, SequencesByNameAndIndex) {
  AnimatedModel model("gun1.mdl", 0, 0, 0);
  model.setSequence("shoot1");
  EXPECT_EQ(model.sequence, 1);
  EXPECT_EQ(model.sequenceName, "shoot1");
  for (int i = 0; i < 8; ++i) model.advanceFrame(0.05f);  // 5 frames wrap over 4: 4.0 is 0
  ASSERT_EQ(model.looped, 1);
  const float time = model.frameTime;

  model.setSequence("walk");  // no such sequence: nothing changes
  EXPECT_EQ(model.sequence, 1);
  EXPECT_EQ(model.sequenceName, "shoot1");
  EXPECT_FLOAT_EQ(model.frameTime, time);
  EXPECT_EQ(model.looped, 1);

  EXPECT_EQ(model.findSequence("idle"), 0);
  EXPECT_EQ(model.findSequence("Idle"), 2);  // exact names only; the count when none
  struct Case {
    // An index past the end selects sequence 0 and a negative one the last sequence. It is not a
    // remainder: with two sequences 7 would then give 1, but 0 is expected.
    int index, expected;
  } cases[] = {{1, 1}, {2, 0}, {7, 0}, {-1, 1}, {0, 0}};
  for (const auto& c : cases) {
    // A nonzero time is set first, so the check below shows that choosing a sequence rewinds it,
    // even when the sequence stays the same.
    model.frameTime = 3;
    model.setSequenceIndex(c.index);
    EXPECT_EQ(model.sequence, c.expected) << c.index;
    EXPECT_EQ(model.frameTime, 0) << c.index;
  }
}

TEST_F(ModelAnimation, ControllerSettingsAndAdjustments) {
  AnimatedModel model("gun1.mdl", 0, 0, 0);
  // Set to 0 by the set-up: the middle of -45..45 rounds down to 127.
  EXPECT_EQ(model.controllers[0], 127);
  model.controllerAdjustments();
  // Going back from the integer loses a little: 127 / 255 * 90 - 45 is -0.18 degrees and not 0.
  // Later pose checks have to allow for this.
  EXPECT_NEAR(model.adjustments[0], -0.18 * M_PI / 180, 0.0001);
  EXPECT_NEAR(model.adjustments[0], -0.0031, 0.0001);

  // The setting is 255 * (value - start) / (end - start), rounded down. For the wrapping range,
  // 370 becomes 10 and 10 / 360 * 255 is 7.08, stored as 7; -10 becomes 350 and gives 247. In the
  // reversed range 10 becomes -10, and -55 / -90 * 255 gives 155.
  struct Case {
    float start, end;
    int type;
    float value;
    int setting;
  } cases[] = {
      {-45, 45, MODEL_CONTROL_ZR, 45, 255},
      {-45, 45, MODEL_CONTROL_ZR, 90, 255},     // clamped
      {-45, 45, MODEL_CONTROL_ZR, 300, 0},      // beyond mid + 180: 300 - 360 = -60, clamped low
      {45, -45, MODEL_CONTROL_ZR, 10, 155},     // a reversed range inverts the value
      {0, 360, MODEL_CONTROL_ZR | MODEL_CONTROL_WRAPS, 370, 7},   // wraps into 0..360
      {0, 360, MODEL_CONTROL_ZR | MODEL_CONTROL_WRAPS, -10, 247},
      {0, 10, MODEL_CONTROL_X, 5, 127},         // a position controller takes model units
      {5, 5, MODEL_CONTROL_X, 5, 0},            // an empty range: no division
  };
  for (const auto& c : cases) {
    MdlDescription d = twoBoneControllerModel();
    d.controllers[0] = {c.type, c.start, c.end, 0};
    // All the cases use the same file name, so each has a folder of its own and loads its model
    // only after writing there.
    ModelFolder own;
    own.write("c.mdl", d);
    AnimatedModel m("c.mdl", 0, 0, 0);
    m.setController(0, c.value);
    EXPECT_EQ(m.controllers[0], c.setting) << c.start << ".." << c.end << " set " << c.value;
  }
}

TEST_F(ModelAnimation, MouthAndMissingControllers) {
  MdlDescription d = twoBoneControllerModel();
  d.controllers.push_back({MODEL_CONTROL_X, 0, 2, MODEL_MOUTH_CONTROLLER});
  folder.write("mouth.mdl", d);
  AnimatedModel model("mouth.mdl", 0, 0, 0);
  EXPECT_FLOAT_EQ(model.setMouth(1), 1.0f);
  // The mouth has a scale of 64 and not 255: 1 in the range 0 to 2 is half, hence 32. Its
  // adjustment is at index 1 because adjustments follow the order of the records and not the
  // controller numbers.
  EXPECT_EQ(model.mouth, 32);
  model.controllerAdjustments();
  EXPECT_FLOAT_EQ(model.adjustments[1], 1.0f);
  // Controller numbers without a record, and the mouth by number, change nothing.
  model.controllers = {1, 2, 3, 4};
  EXPECT_FLOAT_EQ(model.setController(2, 33), 33);
  EXPECT_FLOAT_EQ(model.setController(4, 33), 33);
  EXPECT_EQ(model.controllers, (std::array<uint8_t, 4>{1, 2, 3, 4}));
  AnimatedModel plain("gun1.mdl", 0, 0, 0);
  EXPECT_FLOAT_EQ(plain.setMouth(7), 7);
  EXPECT_EQ(plain.mouth, 0);
}

TEST_F(ModelAnimation, BlendSettingsFollowTheSequence) {
  MdlDescription d = twoBoneControllerModel();
  d.sequences[0].blendType = {MODEL_CONTROL_XR, 0};
  d.sequences[0].blendStart = {-30, 0};
  d.sequences[0].blendEnd = {30, 0};
  folder.write("blend.mdl", d);
  AnimatedModel model("blend.mdl", 0, 0, 0);
  // 30 is the top of the range -30 to 30 and gives 255. After the update the value is 0, the
  // middle, which rounds down to 127.
  model.setBlending(0, 30);
  EXPECT_EQ(model.blending[0], 255);
  EXPECT_FLOAT_EQ(model.setBlending(1, 12), 12);  // blend type 0: unchanged
  EXPECT_EQ(model.blending[1], 0);
  model.update(0.01f);  // the update sets both back to 0
  EXPECT_EQ(model.blending[0], 127);
}

TEST_F(ModelAnimation, UpdateTicksTheTimers) {
  AnimatedModel model("gun1.mdl", 0, 0, 0);
  model.timers[3].set(1.0f, 0);
  model.update(0.25f);
  EXPECT_FLOAT_EQ(model.timers[3].remaining, 0.75f);
}

TEST_F(ModelAnimation, PosesReadTheStreamsBetweenFrames) {
  AnimatedModel model("gun1.mdl", 0, 0, 0);
  ASSERT_TRUE(model.header);
  const ModelAnimationData anim = model.animationData();
  ASSERT_NE(anim.image, nullptr);
  ModelImageView view(anim.image->image);
  Vec3 positions[2];
  Quaternion rotations[2];
  // The child's x stream holds 0, 4, 8 and then 8 to the run's end.
  struct Case {
    // Time 1.5 lies halfway between the stored 4 and 8 and gives 6. From frame 2 on the last value
    // is held, and a negative time is treated as frame 0.
    float time, x;
  } cases[] = {{0, 0}, {1.5f, 6}, {1.25f, 5}, {2.5f, 8}, {6.5f, 8}, {-2, 0}};
  for (const auto& c : cases) {
    model.poseBones(positions, rotations, model.header->sequences[0], view, anim.offset, c.time);
    EXPECT_FLOAT_EQ(positions[1].x, c.x) << c.time;
    EXPECT_FLOAT_EQ(positions[1].z, 20) << c.time;  // the default position, no stream
  }
  // The root turns about z by the controller's -0.18 degrees.
  EXPECT_NEAR(rotations[0].z, std::sin(-0.0031 / 2), 0.00005);
  EXPECT_NEAR(rotations[0].w, 1, 0.0001);

  MdlDescription d = twoBoneControllerModel();
  // Motion along x and z is taken out of the named bone. At time 1.5 the child would otherwise
  // stand at x 6 and z 20, and both come out as 0.
  d.sequences[0].motionType = MODEL_CONTROL_X | MODEL_CONTROL_Z;
  d.sequences[0].motionBone = 1;
  folder.write("motion.mdl", d);
  AnimatedModel moving("motion.mdl", 0, 0, 0);
  const ModelAnimationData a = moving.animationData();
  moving.poseBones(positions, rotations, moving.header->sequences[0], ModelImageView(a.image->image), a.offset,
                   1.5f);
  EXPECT_EQ(positions[1].x, 0);
  EXPECT_EQ(positions[1].z, 0);
}

TEST_F(ModelAnimation, RotationStreamsInterpolateBySlerp) {
  MdlDescription d = oneBoneModel();
  // z rotation of 0 then 1000 steps of 0.001 rad: 0 and 1 rad.
  d.bones[0].scale[5] = 0.001f;
  d.sequences[0].animation[0][5] = {MdlRun{{0, 1000}, 11}};
  folder.write("turn.mdl", d);
  AnimatedModel model("turn.mdl", 0, 0, 0);
  const ModelAnimationData a = model.animationData();
  Vec3 position;
  Quaternion q;
  // Halfway between 0 and 1 radian is a turn of 0.5, so the half angle in the expected values is
  // 0.25.
  model.boneRotation(0, 0.5f, model.header->bones[0], ModelImageView(a.image->image), a.offset, q);
  EXPECT_NEAR(q.z, std::sin(0.25), 1e-5);
  EXPECT_NEAR(q.w, std::cos(0.25), 1e-5);
  model.bonePosition(0, 0.5f, model.header->bones[0], ModelImageView(a.image->image), a.offset, position);
  EXPECT_EQ(position.x, 0);
}

TEST(ModelBlending, BlendsClampTheirWeight) {
  // The first rotation is no turn and the second a half turn about z, so halfway is a quarter turn
  // with z equal to the root of 0.5.
  Quaternion q1[1] = {{0, 0, 0, 1}}, q2[1] = {{0, 0, 1, 0}};
  Vec3 p1[1] = {Vec3(0, 0, 0)}, p2[1] = {Vec3(10, 0, 0)};
  AnimatedModel::blendPoses(q1, p1, q2, p2, 0.5f, 1);
  EXPECT_FLOAT_EQ(p1[0].x, 5);
  EXPECT_NEAR(q1[0].z, std::sqrt(0.5), 1e-6);
  // The first pair of arrays is both input and output, so this call starts from x = 5. A weight of
  // 7 left unclamped would overshoot to 40; held at 1 it lands exactly on the second pose.
  AnimatedModel::blendPoses(q1, p1, q2, p2, 7.0f, 1);  // at most 1
  EXPECT_FLOAT_EQ(p1[0].x, 10);
  EXPECT_NEAR(q1[0].z, 1, 1e-6);
}

}  // namespace
