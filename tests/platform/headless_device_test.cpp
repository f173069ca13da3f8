/*
 * Checks that the headless device enforces the Direct3D call rules and records what was drawn.
 * Each test starts with a full-screen 800 x 600 device, makes calls on it, and then reads the
 * device's lists of draws and faults, its current state, or the platform's log and live counts. A
 * refused draw must return an error, add one fault and leave no draw record. Draws need an open
 * scene, so tests that expect one to succeed call beginScene first.
 */
#include "platform/headless/headless_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/device_defaults.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDevice;
using platform::headless::HeadlessPlatform;

// The field order must match FVF_SCREEN_COLOR_UV: transformed position, colour, then one texture
// coordinate pair. That is 16 + 4 + 8 = 28 bytes, and the struct's size is passed as the stride.
struct ScreenVertex {
  float x, y, z, rhw;
  Color32 color;
  float u, v;
};

class RecordingDeviceTest : public ::testing::Test {
 public:
  // Several tests rely on these values: only a full-screen device is lost with the focus, and the
  // render target test compares its sizes with 800 x 600.
  void SetUp() override {
    PresentParameters fullScreen;
    fullScreen.windowed = 0;
    fullScreen.backBufferWidth = 800;
    fullScreen.backBufferHeight = 600;
    fullScreen.backBufferFormat = FORMAT_R5G6B5;
    fullScreen.enableAutoDepthStencil = 1;
    fullScreen.autoDepthStencilFormat = FORMAT_D16;
    recording = std::make_unique<testing_support::RecordingDevice>(fullScreen, CREATE_HARDWARE_VERTEXPROCESSING);
    device = recording->get();
    system = recording->system();
  }
  void TearDown() override { recording.reset(); }

  // Draws a 10 x 10 square as a strip of two triangles and returns the draw's result. It neither
  // opens nor closes a scene, and the texture stays bound afterwards, so a caller must unbind it
  // before counting live textures.
  Result drawQuad(Texture* texture = nullptr) {
    ScreenVertex quad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0}, {10, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                            {0, 10, 0, 1, 0xFFFFFFFF, 0, 1}, {10, 10, 0, 1, 0xFFFFFFFF, 1, 1}};
    device->setTexture(0, texture);
    device->setVertexShader(FVF_SCREEN_COLOR_UV);
    return device->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(ScreenVertex));
  }

  // Declared before the recording so that it is destroyed after it.
  HeadlessPlatform platform;
  std::unique_ptr<testing_support::RecordingDevice> recording;
  GraphicsSystem* system = nullptr;
  HeadlessDevice* device = nullptr;
};

// The lambdas capture nothing, because they are stored as plain function pointers, so the fixture
// is passed in as an argument.
TEST_F(RecordingDeviceTest, SceneMisuseIsAnErrorAndAFault) {
  struct Case {
    const char* name;
    void (*run)(RecordingDeviceTest&, Result*);
    const char* fault;
  } cases[] = {
      {"draw outside a scene", [](RecordingDeviceTest& t, Result* r) { *r = t.drawQuad(); },
       "draw outside a scene"},
      {"nested begin",
       [](RecordingDeviceTest& t, Result* r) {
         t.device->beginScene();
         *r = t.device->beginScene();
         // Closes the scene that the first begin opened, so the next case starts outside a scene.
         t.device->endScene();
       },
       "nested begin scene"},
      {"present inside a scene",
       [](RecordingDeviceTest& t, Result* r) {
         t.device->beginScene();
         *r = t.device->present();
         t.device->endScene();
       },
       "present inside a scene"},
      {"end without begin", [](RecordingDeviceTest& t, Result* r) { *r = t.device->endScene(); },
       "end scene without a begin"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count of one below belongs to this case alone.
    device->faults.clear();
    Result r = RESULT_OK;
    c.run(*this, &r);
    EXPECT_EQ(r, RESULT_INVALID_CALL) << c.name;
    ASSERT_EQ(device->faults.size(), 1u) << c.name;
    EXPECT_EQ(device->faults[0], c.fault);
  }
  EXPECT_TRUE(device->draws.empty());
}

TEST_F(RecordingDeviceTest, DrawIsRecordedWithTheStateItRanUnder) {
  Texture* texture = nullptr;
  ASSERT_EQ(device->createTexture(4, 4, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, &texture), RESULT_OK);
  Matrix world = identityMatrix();
  world.m[3][0] = 5;
  device->setTransform(TRANSFORM_WORLD, world);
  device->setRenderState(RS_ALPHABLENDENABLE, 1);
  device->setTextureStageState(0, TSS_COLOROP, TOP_MODULATE4X);
  ASSERT_EQ(device->beginScene(), RESULT_OK);
  ASSERT_EQ(drawQuad(texture), RESULT_OK);
  // Changed after the draw on purpose: the record must still show blending as 1, which proves that
  // it holds a copy of the state and not a view of the live one.
  device->setRenderState(RS_ALPHABLENDENABLE, 0);
  ASSERT_EQ(device->endScene(), RESULT_OK);
  EXPECT_EQ(device->present(), RESULT_OK);

  ASSERT_EQ(device->draws.size(), 1u);
  const auto& d = device->draws[0];
  EXPECT_EQ(d.state.textures[0], texture);
  EXPECT_EQ(d.state.world.m[3][0], 5);
  EXPECT_EQ(d.state.renderStates[RS_ALPHABLENDENABLE], 1u);
  EXPECT_EQ(d.state.stageStates[0][TSS_COLOROP], uint32_t{TOP_MODULATE4X});
  EXPECT_EQ(d.state.vertexShader, FVF_SCREEN_COLOR_UV);
  // A strip of two triangles uses 2 + 2 = 4 vertices.
  ASSERT_EQ(d.vertices.size(), 4 * sizeof(ScreenVertex));
  ScreenVertex last;
  std::memcpy(&last, d.vertices.data() + 3 * sizeof(ScreenVertex), sizeof last);
  EXPECT_EQ(last.x, 10);
  EXPECT_EQ(device->presents, 1);
  EXPECT_TRUE(device->faults.empty());
  // Unbound before the release, so the binding cannot affect the live count. The draw record still
  // holds the pointer, and the count of 0 shows that it does not keep the texture alive.
  device->setTexture(0, nullptr);
  texture->release();
  EXPECT_EQ(platform.graphics.live().textures, 0);
}

TEST_F(RecordingDeviceTest, BufferDrawsAreCheckedAgainstTheirRanges) {
  const uint32_t stride = vertexFormatStride(FVF_POSITION_NORMAL_UV);
  VertexBuffer* vertices = nullptr;
  IndexBuffer* indexBuffer = nullptr;
  ASSERT_EQ(device->createVertexBuffer(4 * stride, 0, FVF_POSITION_NORMAL_UV, POOL_MANAGED, &vertices), RESULT_OK);
  ASSERT_EQ(device->createIndexBuffer(6 * 2, 0, FORMAT_INDEX16, POOL_MANAGED, &indexBuffer), RESULT_OK);
  uint8_t* bytes = nullptr;
  ASSERT_EQ(indexBuffer->lock(0, 0, &bytes, 0), RESULT_OK);
  const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
  std::memcpy(bytes, quad, sizeof quad);
  EXPECT_EQ(indexBuffer->lock(0, 0, &bytes, 0), RESULT_INVALID_CALL);  // one lock at a time
  indexBuffer->unlock();
  // Starts 4 bytes before the end and asks for 8, so it would run 4 bytes over.
  EXPECT_EQ(vertices->lock(4 * stride - 4, 8, &bytes, 0), RESULT_INVALID_CALL);  // past the end

  device->setVertexShader(FVF_POSITION_NORMAL_UV);
  device->setStreamSource(0, vertices, stride);
  device->setIndices(indexBuffer, 0);
  // The scene is open so that the refusals below can come only from the ranges.
  device->beginScene();
  EXPECT_EQ(device->drawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 4, 0, 2), RESULT_OK);
  EXPECT_EQ(device->drawPrimitive(PRIMITIVE_TRIANGLE_STRIP, 0, 2), RESULT_OK);
  EXPECT_EQ(device->drawPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 2), RESULT_INVALID_CALL);        // 6 of 4
  // Stating three vertices allows indices 0 to 2, but the quad also uses 3.
  EXPECT_EQ(device->drawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 3, 0, 2), RESULT_INVALID_CALL);  // index 3
  // Starting at index 3, two triangles need indices 3 to 8, and the buffer ends at 5.
  EXPECT_EQ(device->drawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 4, 3, 2), RESULT_INVALID_CALL);  // 9 of 6
  device->endScene();

  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(device->draws[0].vertices.size(), 4 * stride);
  // One for each refused draw. The two refused locks above return an error without adding a fault.
  EXPECT_EQ(device->faults.size(), 3u);
  device->setIndices(nullptr, 0);
  device->setStreamSource(0, nullptr, 0);
  vertices->release();
  indexBuffer->release();
}

TEST_F(RecordingDeviceTest, ResetRestoresDefaultsAndKeepsResources) {
  Texture* texture = nullptr;
  // Level count 0 builds the full chain: 8, 4, 2 and 1 texels a side.
  ASSERT_EQ(device->createTexture(8, 8, 0, 0, FORMAT_X8R8G8B8, POOL_MANAGED, &texture), RESULT_OK);
  EXPECT_EQ(texture->levelCount(), 4u);
  LockedRect rect;
  ASSERT_EQ(texture->lockRect(0, &rect, 0), RESULT_OK);
  // A mark in the first texel, read back after the reset to show that a managed texture keeps its
  // content.
  static_cast<uint32_t*>(rect.bits)[0] = 0x12345678;
  texture->unlockRect(0);
  device->setRenderState(RS_LIGHTING, 0);
  device->setTexture(0, texture);

  // Focus loss loses a full-screen device; its return asks for a reset.
  device->windowFocusChanged(true);
  EXPECT_EQ(device->testCooperativeLevel(), RESULT_DEVICE_LOST);
  device->windowFocusChanged(false);
  EXPECT_EQ(device->testCooperativeLevel(), RESULT_DEVICE_NOT_RESET);

  PresentParameters params = device->presentParams;
  params.windowed = 1;
  params.backBufferWidth = 400;
  params.backBufferHeight = 300;
  // Scripts the result of the next reset only. The device must still ask for a reset after that
  // failure, and the second call, with nothing queued, goes through.
  device->resetResults.push_back(RESULT_OUT_OF_VIDEO_MEMORY);
  EXPECT_EQ(device->reset(&params), RESULT_OUT_OF_VIDEO_MEMORY);
  EXPECT_EQ(device->testCooperativeLevel(), RESULT_DEVICE_NOT_RESET);
  ASSERT_EQ(device->reset(&params), RESULT_OK);
  EXPECT_EQ(device->testCooperativeLevel(), RESULT_OK);

  // Starts at 0, so the 1 expected below must have been written by the device.
  uint32_t lighting = 0;
  device->getRenderState(RS_LIGHTING, &lighting);
  EXPECT_EQ(lighting, 1u);
  EXPECT_EQ(device->state.textures[0], nullptr);
  SurfaceDesc desc;
  device->getBackBufferDesc(&desc);
  EXPECT_EQ(desc.width, 400u);
  EXPECT_EQ(desc.height, 300u);
  ASSERT_EQ(texture->lockRect(0, &rect, 0), RESULT_OK);
  EXPECT_EQ(static_cast<uint32_t*>(rect.bits)[0], 0x12345678u);
  texture->unlockRect(0);

  // Windowed devices are never lost.
  device->windowFocusChanged(true);
  EXPECT_EQ(device->testCooperativeLevel(), RESULT_OK);
  texture->release();
}

TEST_F(RecordingDeviceTest, ARenderTargetTakesTheDrawsUntilTheBackBufferIsBack) {
  Texture* plain = nullptr;
  Texture* target = nullptr;
  ASSERT_EQ(device->createTexture(8, 8, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, &plain), RESULT_OK);
  ASSERT_EQ(device->createTexture(64, 32, 1, USAGE_RENDER_TARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, &target),
            RESULT_OK);
  Texture* large = nullptr;
  // Its height fits, but 1024 is wider than the 800 of the back buffer.
  ASSERT_EQ(device->createTexture(1024, 32, 1, USAGE_RENDER_TARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, &large),
            RESULT_OK);
  EXPECT_EQ(device->setRenderTarget(plain), RESULT_INVALID_CALL);
  EXPECT_EQ(device->setRenderTarget(large), RESULT_INVALID_CALL);
  ASSERT_EQ(device->faults.size(), 2u);
  EXPECT_EQ(device->faults[0], "render target without render-target usage");
  EXPECT_EQ(device->faults[1], "render target larger than the back buffer");
  device->faults.clear();
  large->release();
  // Neither refused call may have changed the target.
  EXPECT_EQ(device->state.renderTarget, nullptr);

  device->beginScene();
  ASSERT_EQ(device->setRenderTarget(target), RESULT_OK);
  // The viewport is the whole target, and cannot reach beyond it.
  EXPECT_EQ(device->state.viewport.width, 64u);
  EXPECT_EQ(device->state.viewport.height, 32u);
  EXPECT_EQ(device->setViewport(Viewport{0, 0, 100, 10, 0, 1}), RESULT_INVALID_CALL);
  ASSERT_EQ(drawQuad(), RESULT_OK);
  EXPECT_EQ(device->draws.back().state.renderTarget, target);
  // Null selects the back buffer again, and the viewport must grow back with it.
  ASSERT_EQ(device->setRenderTarget(nullptr), RESULT_OK);
  EXPECT_EQ(device->state.viewport.width, 800u);
  EXPECT_EQ(device->state.viewport.height, 600u);
  ASSERT_EQ(drawQuad(), RESULT_OK);
  EXPECT_EQ(device->draws.back().state.renderTarget, nullptr);
  device->endScene();

  // A reset puts the back buffer back.
  device->setRenderTarget(target);
  PresentParameters params = device->presentParams;
  ASSERT_EQ(device->reset(&params), RESULT_OK);
  EXPECT_EQ(device->state.renderTarget, nullptr);
  EXPECT_EQ(device->state.viewport.width, 800u);
  // Five calls were made, and the log holds the three that succeeded: the target, the back buffer
  // and the target again. The reset's own return to the back buffer is not logged.
  EXPECT_EQ(platform.log.matching("device.setRenderTarget").size(), 3u);
  plain->release();
  target->release();
}

TEST_F(RecordingDeviceTest, ScriptedCreationFailureAndLiveCounts) {
  // Queued for the next device creation, which uses it up. The software device after it is refused
  // without a script.
  platform.graphics.createDeviceResults.push_back(RESULT_NOT_AVAILABLE);
  PresentParameters params;
  params.windowed = 1;
  Device* second = nullptr;
  EXPECT_EQ(system->createDevice(0, DEVICE_HAL, nullptr, 0x40, &params, &second), RESULT_NOT_AVAILABLE);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(system->createDevice(0, DEVICE_SOFTWARE, nullptr, 0x40, &params, &second), RESULT_INVALID_CALL);
  // The fixture's own device is entry 0, and the two failed attempts are recorded as well.
  ASSERT_EQ(platform.graphics.createDeviceCalls.size(), 3u);
  EXPECT_EQ(platform.graphics.createDeviceCalls[0].behaviorFlags, uint32_t{CREATE_HARDWARE_VERTEXPROCESSING});
  EXPECT_EQ(platform.graphics.live().devices, 1);
  // Failed attempts must not replace the device that the platform reports as current.
  EXPECT_EQ(platform.graphics.device, device);
  recording->releaseDevice();
  // The device is gone after the release, so the fixture's pointer must not be used again.
  device = nullptr;
  EXPECT_EQ(platform.graphics.device, nullptr);
  EXPECT_EQ(platform.graphics.live().devices, 0);
}

}  // namespace
