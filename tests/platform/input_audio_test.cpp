// The device rules both backends share, seen through the headless backend.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio_common.h"
#include "platform/headless/headless_platform.h"
#include "platform/input_devices_common.h"

namespace {

using namespace platform;

// The expected values fit one straight line over the whole signed 16-bit range: add 32768,
// multiply by the width of the target range, divide by 65535, add the minimum. Raw 16384 on
// -1000..1000 gives 49152 * 2000 / 65535 = 1500.02, less 1000, so 500. Raw 0 lands 0.015 above the
// middle and must still come out as 0, so a stick at rest reads as centred.
TEST(AxisScaling, EndsMapToTheRangeEnds) {
  struct Case {
    int16_t raw;
    int32_t minimum, maximum, expected;
  };
  for (Case c : {Case{-32768, -1000, 1000, -1000}, Case{32767, -1000, 1000, 1000}, Case{0, -1000, 1000, 0},
                 Case{-32768, 0, 65535, 0}, Case{32767, 0, 65535, 65535}, Case{16384, -1000, 1000, 500}})
    EXPECT_EQ(scaleAxis(c.raw, c.minimum, c.maximum), c.expected) << c.raw;
}

// Gives each test a headless platform with one pad plugged in and an input system on top of it.
// The pad is added before the system is created, and the tests reach it as DeviceId{1} on the
// device side and as joystick(0) on the hardware side.
class InputRulesTest : public ::testing::Test {
 protected:
  InputRulesTest() {
    platform.input.addJoystick("pad");
    EXPECT_EQ(platform.input.createInputSystem(INPUT_VERSION, &system), RESULT_OK);
  }
  // The device goes before the system that created it. The platform is a member, so it is
  // destroyed after this body and outlives both.
  ~InputRulesTest() override {
    if (device) device->release();
    system->release();
  }
  // Keeps the pointer in the fixture, where the destructor releases it. Call it once per test: a
  // second call would overwrite the only pointer the destructor knows.
  InputDevice* create(DeviceId id) {
    EXPECT_EQ(system->createDevice(id, &device), RESULT_OK);
    return device;
  }

  headless::HeadlessPlatform platform;
  InputSystem* system = nullptr;
  InputDevice* device = nullptr;
  Window window;
};

TEST_F(InputRulesTest, LevelsFormatsAndAcquisitionAreChecked) {
  InputDevice* mouse = create(SYSTEM_MOUSE);
  // Exclusive and nonexclusive contradict each other, so the pair is refused even with a valid
  // window.
  EXPECT_EQ(mouse->setCooperativeLevel(&window, COOPERATIVE_EXCLUSIVE | COOPERATIVE_NONEXCLUSIVE | COOPERATIVE_FOREGROUND),
            RESULT_INVALID_ARG);
  EXPECT_EQ(mouse->setCooperativeLevel(nullptr, COOPERATIVE_EXCLUSIVE | COOPERATIVE_FOREGROUND), RESULT_INVALID_ARG);
  EXPECT_EQ(mouse->acquire(), RESULT_INVALID_ARG);  // no data format yet
  EXPECT_EQ(mouse->setDataFormat(DataFormat::Joystick), RESULT_INVALID_ARG);
  ASSERT_EQ(mouse->setDataFormat(DataFormat::Mouse), RESULT_OK);
  ASSERT_EQ(mouse->setCooperativeLevel(&window, COOPERATIVE_EXCLUSIVE | COOPERATIVE_FOREGROUND), RESULT_OK);

  // A foreground device can be taken only while the window has the focus. The refused acquire
  // leaves the mouse unheld, which the read below reports as not acquired.
  platform.input.focused = false;
  EXPECT_EQ(mouse->acquire(), RESULT_OTHER_APP_HAS_PRIORITY);
  MouseState state;
  EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), RESULT_NOT_ACQUIRED);
  platform.input.focused = true;
  EXPECT_EQ(mouse->acquire(), RESULT_OK);
  // Acquiring a held device is no error: RESULT_FALSE tells the caller that nothing changed.
  EXPECT_EQ(mouse->acquire(), RESULT_FALSE);
  // The data format is fixed while the device is held, even when the same format is set again.
  EXPECT_EQ(mouse->setDataFormat(DataFormat::Mouse), RESULT_ACQUIRED);
  // The size passed in must match the state struct of the chosen format; four bytes fewer are
  // refused.
  EXPECT_EQ(mouse->getDeviceState(sizeof(state) - 4, &state), RESULT_INVALID_ARG);
  EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), RESULT_OK);
}

TEST_F(InputRulesTest, AMouseRefusedInTheBackgroundIsTakenByTheFirstReadInFront) {
  InputDevice* mouse = create(SYSTEM_MOUSE);
  mouse->setDataFormat(DataFormat::Mouse);
  mouse->setCooperativeLevel(&window, COOPERATIVE_EXCLUSIVE | COOPERATIVE_FOREGROUND);
  platform.input.focused = false;
  ASSERT_EQ(mouse->acquire(), RESULT_OTHER_APP_HAS_PRIORITY);
  // The button goes down while the mouse is still refused, so the later read shows that the
  // current state is picked up once the focus is back.
  platform.input.setMouseButton(0, true);
  MouseState state;
  EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), RESULT_NOT_ACQUIRED);
  EXPECT_FALSE(platform.input.mouseCaptured());

  platform.input.focused = true;
  // No second acquire() is made here. The refused one is remembered, and this read takes the mouse
  // and captures the pointer before it reports the button.
  EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), RESULT_OK);
  EXPECT_EQ(state.buttons[0], BUTTON_DOWN);
  EXPECT_TRUE(platform.input.mouseCaptured());
  EXPECT_EQ(mouse->acquire(), RESULT_FALSE);  // held now

  // A mouse the game gave up itself stays given up.
  ASSERT_EQ(mouse->unacquire(), RESULT_OK);
  EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), RESULT_NOT_ACQUIRED);
  // A refused acquire followed by unacquire() leaves no request behind, so the returning focus
  // must not bring the mouse back.
  platform.input.focused = false;
  mouse->acquire();
  mouse->unacquire();
  platform.input.focused = true;
  EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), RESULT_NOT_ACQUIRED);
}

TEST_F(InputRulesTest, AWindowWhoseFocusIsNotYetKnownMayAcquireButReadsWaitForTheFocus) {
  platform.startUnfocused();
  InputDevice* mouse = create(SYSTEM_MOUSE);
  mouse->setDataFormat(DataFormat::Mouse);
  mouse->setCooperativeLevel(&window, COOPERATIVE_EXCLUSIVE | COOPERATIVE_FOREGROUND);
  EXPECT_EQ(mouse->acquire(), RESULT_OK);
  EXPECT_FALSE(platform.input.mouseCaptured());  // the pointer is not ours yet
  platform.input.setMouseButton(0, true);
  MouseState state;
  // The result differs from the refused case above: the device counts as acquired, but it has no
  // input to give until the focus arrives, so the pressed button stays out of the state.
  EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), RESULT_INPUT_LOST);
  EXPECT_EQ(state.buttons[0], 0);

  platform.focusArrives();
  EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), RESULT_OK);
  EXPECT_EQ(state.buttons[0], BUTTON_DOWN);
  EXPECT_TRUE(platform.input.mouseCaptured());
}

TEST_F(InputRulesTest, RangesAreSetOnAxesOnly) {
  InputDevice* stick = create(DeviceId{1});
  std::vector<uint32_t> axes, buttons;
  // Anything that is not an axis goes into the second list. ENUM_CONTINUE keeps the enumeration
  // running to the last object.
  stick->enumObjects(
      [&](const ObjectInstance& o) {
        (o.type & OBJECT_AXIS ? axes : buttons).push_back(o.id);
        return ENUM_CONTINUE;
      },
      OBJECT_ALL);
  ASSERT_FALSE(axes.empty());
  ASSERT_FALSE(buttons.empty());
  EXPECT_EQ(stick->setRangeProperty(PROPERTY_BY_ID, axes[0], -1000, 1000), RESULT_OK);
  EXPECT_EQ(stick->setRangeProperty(PROPERTY_BY_ID, buttons[0], -1000, 1000), RESULT_OBJECT_NOT_FOUND);
  // The id has a valid axis type but an instance number the pad does not have, so lookup must
  // compare the number as well as the type.
  EXPECT_EQ(stick->setRangeProperty(PROPERTY_BY_ID, makeObjectId(OBJECT_ABSOLUTE_AXIS, 99), -1, 1),
            RESULT_OBJECT_NOT_FOUND);
  // A range needs a minimum below its maximum; 5 to 5 has no width to scale into.
  EXPECT_EQ(stick->setRangeProperty(PROPERTY_BY_ID, axes[0], 5, 5), RESULT_INVALID_ARG);

  // An axis left alone keeps the default range.
  platform.input.joystick(0).axes[1] = 32767;
  // Only axes[0] was given a range. The second axis, pushed to 32767, therefore reads 65535, the
  // top of the default range.
  stick->setDataFormat(DataFormat::Joystick);
  stick->setCooperativeLevel(&window, COOPERATIVE_NONEXCLUSIVE | COOPERATIVE_BACKGROUND);
  ASSERT_EQ(stick->acquire(), RESULT_OK);
  ASSERT_EQ(stick->poll(), RESULT_OK);
  JoystickState state;
  ASSERT_EQ(stick->getDeviceState(sizeof(state), &state), RESULT_OK);
  EXPECT_EQ(state.y, 65535);
  // A background device reads on whatever has the focus.
  platform.input.focused = false;
  EXPECT_EQ(stick->poll(), RESULT_OK);
}

TEST(VolumeGain, HundredthsOfADecibel) {
  struct Case {
    int32_t volume;
    double gain;
  };
  // The gain is 10 to the power volume / 2000: -600 gives 10^-0.3 = 0.5012 and -2000 gives 0.1.
  // Volumes above 0 are held at full gain. At -10000 the formula gives 0.00001, which the
  // tolerance of 1e-4 accepts as silence.
  for (Case c : {Case{0, 1.0}, Case{-600, 0.5012}, Case{-2000, 0.1}, Case{-10000, 0.0}, Case{300, 1.0},
                 Case{-20000, 0.0}})
    EXPECT_NEAR(volumeGain(c.volume), c.gain, 1e-4) << c.volume;
}

TEST(MidiHeader, OnlyAStandardHeaderPasses) {
  auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  // The length is passed explicitly because the literal holds zero bytes. The 14 bytes are the
  // tag, a big-endian length of 6, format 0, one track and the time division.
  std::string good = std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
  EXPECT_TRUE(looksLikeMidi(bytes(good)));
  EXPECT_FALSE(looksLikeMidi(bytes(good.substr(0, 13))));
  EXPECT_FALSE(looksLikeMidi(bytes("RIFF" + good.substr(4))));
  EXPECT_FALSE(looksLikeMidi(bytes(std::string("MThd\0\0\0\6\0\0\0\0\0\x60", 14))));  // no tracks
  EXPECT_FALSE(looksLikeMidi({}));
}

class SoundBufferTest : public ::testing::Test {
 protected:
  SoundBufferTest() { EXPECT_EQ(platform.audio.createSoundSystem(&system), RESULT_OK); }
  ~SoundBufferTest() override { system->release(); }

  // Mono at 22050 samples a second. With 16 bits the block is 2 bytes and a second takes 44100
  // bytes, the figure the timing test relies on.
  WaveFormat pcm(uint16_t bits) {
    WaveFormat f;
    f.formatTag = WAVE_FORMAT_PCM;
    f.channels = 1;
    f.samplesPerSecond = 22050;
    f.bitsPerSample = bits;
    f.blockAlign = bits / 8;
    f.averageBytesPerSecond = 22050 * f.blockAlign;
    return f;
  }

  headless::HeadlessPlatform platform;
  SoundSystem* system = nullptr;
};

TEST_F(SoundBufferTest, OnlyEightAndSixteenBitPcmMakesABuffer) {
  for (uint16_t bits : {8, 16, 24, 32}) {
    WaveFormat f = pcm(bits);
    // Reset in each round, so that a refused format leaves null and only a buffer that was made is
    // released.
    SoundBuffer* buffer = nullptr;
    Result r = system->createSoundBuffer({BUFFER_CONTROL_VOLUME, 100, &f}, &buffer);
    EXPECT_EQ(succeeded(r), bits <= 16) << bits;
    if (buffer) buffer->release();
  }
  WaveFormat adpcm = pcm(16);
  // Only the tag differs from the 16-bit format accepted above, so the depth cannot be what causes
  // the refusal.
  adpcm.formatTag = 2;
  SoundBuffer* buffer = nullptr;
  EXPECT_EQ(system->createSoundBuffer({0, 100, &adpcm}, &buffer), RESULT_BAD_FORMAT);
  EXPECT_EQ(system->createSoundBuffer({0, 0, nullptr}, &buffer), RESULT_INVALID_ARG);
}

TEST_F(SoundBufferTest, DuplicatesShareSamplesAndPlayOnTheirOwn) {
  WaveFormat f = pcm(16);
  SoundBuffer* original = nullptr;
  SoundBuffer* copy = nullptr;
  ASSERT_EQ(system->createSoundBuffer({0, 44100, &f}, &original), RESULT_OK);
  ASSERT_EQ(system->duplicateSoundBuffer(original, &copy), RESULT_OK);

  void* data = nullptr;
  uint32_t size = 0;
  // 44090 + 20 = 44110 runs past the 44100-byte end, and the call gives no pointers for a second
  // region.
  EXPECT_EQ(original->lock(44090, 20, &data, &size, nullptr, nullptr, 0), RESULT_INVALID_ARG);
  ASSERT_EQ(original->lock(0, 4, &data, &size, nullptr, nullptr, 0), RESULT_OK);
  EXPECT_EQ(original->lock(0, 4, &data, &size, nullptr, nullptr, 0), RESULT_INVALID_CALL);  // already locked
  std::memcpy(data, "\1\2\3\4", 4);
  original->unlock(data, size, nullptr, 0);
  // The flag overrides the size of 0 and locks the whole buffer. The bytes written through the
  // original must show up here.
  ASSERT_EQ(copy->lock(0, 0, &data, &size, nullptr, nullptr, LOCK_ENTIRE_BUFFER), RESULT_OK);
  EXPECT_EQ(size, 44100u);  // a second
  EXPECT_EQ(std::memcmp(data, "\1\2\3\4", 4), 0);
  copy->unlock(data, size, nullptr, 0);

  EXPECT_EQ(copy->setVolume(1), RESULT_INVALID_ARG);
  EXPECT_EQ(copy->setVolume(-10001), RESULT_INVALID_ARG);
  ASSERT_EQ(copy->setVolume(-1200), RESULT_OK);
  copy->play(0, 0, 0);
  uint32_t status = 0;
  original->getStatus(&status);
  EXPECT_EQ(status, 0u);
  copy->getStatus(&status);
  EXPECT_EQ(status, BUFFER_STATUS_PLAYING);
  // The buffer lasts one second. Without the restart, 0.6 + 0.6 would have passed its end; with
  // it, only 0.6 has played at the first check and 1.1 at the last.
  platform.audio.advance(0.6);
  copy->play(0, 0, 0);  // starts over
  platform.audio.advance(0.6);
  copy->getStatus(&status);
  EXPECT_EQ(status, BUFFER_STATUS_PLAYING);
  platform.audio.advance(0.5);
  copy->getStatus(&status);
  EXPECT_EQ(status, 0u);
  // The copy is #1 in the log and plays at the volume set on it alone.
  EXPECT_EQ(platform.log.matching("sound: play").back(), "sound: play #1 at -1200");

  // The samples are shared, so the count of live buffers must reach zero once both handles are
  // released.
  copy->release();
  original->release();
  EXPECT_EQ(platform.audio.liveBuffers(), 0u);
}

}  // namespace
