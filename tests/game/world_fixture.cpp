/*
 * Builds a playable world on a recording device for the tests, moves and draws it without the real
 * main loop, and takes it down again. The world lives in the game's own globals, so one test could
 * disturb the next: setUpWorld fills the caches, texture tables, sounds and lights, and
 * tearDownWorld empties them and puts the globals back. WorldTest pairs the two around a test and
 * then has worldAtInitialState look for leftovers. In between, stepWorld advances the game by one
 * frame, drawWorld draws it, and worldDigest condenses its state into one number for comparing
 * runs.
 */
#include "tests/game/world_fixture.h"

#include <cstring>
#include <typeinfo>

#include "engine/animated_model.h"
#include "engine/game_folder.h"
#include "engine/lights.h"
#include "engine/mesh_instance.h"
#include "engine/random.h"
#include "engine/screen_sprite.h"
#include "engine/sound_manager.h"
#include "engine/texture_tables.h"
#include "engine/utilities.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/hud_sprites.h"
#include "game/world_passes.h"
#include "platform/d3dx_math.h"
#include "shell/input_devices.h"
#include "shell/options.h"
#include "waves/wave_sequencer.h"

namespace world_test {

using namespace platform;

namespace {

// The game folder from before setUpWorld, put back by tearDownWorld. There is room for one, so
// set-ups cannot be nested.
std::string savedGameFolder;

// The effect frames game objects build their sprites from, in loading order.
std::vector<std::string> effectFrameNames() {
  // The order fixes the table indices, and a series must stay together because sprites address its
  // frames from the first one on. The five long series give 82 names, the shells 6, the shot flash
  // 4 and the flares 3: the 95 that SetUp expects.
  std::vector<std::string> names;
  auto series = [&names](const std::string& base, int count, const std::string& extension) {
    for (int i = 0; i < count; ++i) names.push_back(base + std::to_string(i) + "." + extension);
  };
  series("smoka", 13, "jpg");
  series("e1_a", 8, "jpg");
  series("explosion1_", 20, "jpg");
  series("explosion2_", 20, "jpg");
  series("fire_", 21, "tga");
  for (const char* name : {"shell1.tga", "shell2.tga", "shell3.tga", "shell_enemy1.tga", "shell_enemy2.tga",
                           "shell_enemy3.tga"})
    names.push_back(name);
  series("shootfx_h1_", 4, "jpg");
  for (const char* name : {"carflr10.jpg", "carflr20.jpg", "bonusflare.jpg"}) names.push_back(name);
  return names;
}

const char* const kSounds[] = {"fire.wav",  "rocket.wav",     "click.wav", "explode.wav", "explode_asteroid.wav",
                               "take_bonus.wav", "enemy_fire.wav", "fuel.wav",  "alarm.wav"};

// The restore's projection, white material, stage 0 and render states.
void restoreRenderStates(Device* device) {
  SurfaceDesc back;
  device->getBackBufferDesc(&back);
  setPlayRenderStates(device, back);
}

void startGameTimers() {
  oneSecondTick.set(1, 10000);
  fireTick.set(0.04f, 10000);
  tenthSecondTick.set(0.1f, 10000);
  fuelStationTick.set(2, 10000);
  bonusCooldown.set(10, 0);
  musicCheckTimer.set(2, 0);
}

// Overwrites the pointer, so an earlier cache must have gone through destroyModelCache first.
void createModelCache() {
  modelCache = new AnimatedModel[MODEL_CACHE_SIZE];
  modelCacheCount = 0;
}
void destroyModelCache() {
  if (!modelCache) return;
  // Only the first modelCacheCount entries are in use and need unloading. The pointer is cleared
  // afterwards, which turns a second call into a no-op.
  for (int i = 0; i < modelCacheCount; ++i) modelCache[i].unload();
  delete[] modelCache;
  modelCache = nullptr;
  modelCacheCount = 0;
}

}  // namespace

// Leaves the object lists alone: tearDownWorld empties those through deleteWorldObjects before it
// calls this. A global added here should also get its check in worldAtInitialState.
void resetGameState() {
  score = 0;
  shownScore = 0;
  lives = 3;
  bossHitPoints = 0;
  gameInProgress = 0;
  menuActive = 0;
  currentScreen = 0;
  paused = 0;
  renderSuspended = 0;
  mouseDown = rightMouseDown = mouseClicked = rightMouseClicked = mouseWasDown = rightMouseWasDown = 0;
  clickCooldown = CLICK_COOLDOWN;
  musicMuteGuard = 1;
  joystickReady = false;
  guiScaleX = guiScaleY = 1.0f;
  backgroundName.clear();
  loadingPictureName.clear();
  webLinkAddress = configuredWebLink;
  optionsBackup = Options{};
  options = Options{};
  gameTimers = {};
  camera = BodyFrame();
  waveSequencer = WaveSequencer{};
  episodeDelayStarted = false;
  smokeTextureIndex = flareTextureIndex = 0;
  releaseHudPictures();
  hudSprites.clear();
  application.gammaLevel = application.soundLevel = application.musicLevel = 0;
  application.elapsed = 0;
}

namespace {

// FNV-1a over the bytes of what is fed in.
class Digest {
 public:
  void add(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
  }
  // Feeds the raw bytes, which suits plain numbers. A struct with padding or a pointer in it would
  // bring in bytes that differ between equal worlds, so such types get an overload that feeds
  // their fields one by one.
  template <typename T>
  void add(const T& value) {
    add(&value, sizeof value);
  }
  void add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(const std::string& text) { add(text.data(), text.size()); }
  void add(const SpriteEffect& effect) {
    add(effect.frame.position);
    add(effect.width);
    add(effect.height);
    add(effect.colour.a);
    add(effect.currentFrame);
    add(effect.loopsLeft);
    add(effect.active);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

void setUpWorld(Device* device, const std::string& folder) {
  savedGameFolder = gameFolder;
  gameFolder = folder;
  // A fixed seed gives each test the same random sequence, whatever ran before it.
  seedRandom(1);
  loadOptions(gamePath("options.dat"));
  application.soundLevel = static_cast<uint8_t>(options.soundVolume);
  application.musicLevel = static_cast<uint8_t>(options.musicVolume);
  application.device = device;
  activeApplication = &application;

  createModelCache();
  createMeshCache();
  emptyTextureTables();
  currentTexture = nullptr;
  // The target slot is worked out from the count before add is entered, so each name goes into the
  // next free entry.
  for (const std::string& name : effectFrameNames())
    effectTextureCache.add(name, &effectTextureCount, &effectTextures[effectTextureCount], device);
  // Counting from the emptied table, smoka0.jpg lands at 0 and carflr10.jpg at 92.
  smokeTextureIndex = effectTextureCache.find("smoka0.jpg");
  flareTextureIndex = effectTextureCache.find("carflr10.jpg");

  startGameTimers();
  soundManager.release();
  soundManager.init(nullptr);
  for (const char* name : kSounds) soundManager.loadSound(name);

  restoreRenderStates(device);
  loadLights("lights1.txt", device);

  camera.position = Vec3(0, 700, -300);
  camera.turnToward(camera.forward, Vec3(0, 0, 0));
}

// Objects go first, while the mesh cache their meshes point into still exists. The device pointer
// is cleared here because resetGameState does not touch it.
void tearDownWorld(Device* device) {
  deleteWorldObjects();
  clearPlayingSounds();
  soundManager.release();
  lightList.clear(device);
  destroyModelCache();
  destroyMeshCache();
  emptyTextureTables();
  currentTexture = nullptr;
  resetGameState();
  application.device = nullptr;
  gameFolder = savedGameFolder;
}

::testing::AssertionResult worldAtInitialState() {
  std::vector<std::string> wrong;
  // Collects what is wrong instead of stopping at the first mismatch, so one failure names all the
  // leftovers.
  auto expect = [&wrong](bool ok, const char* what) {
    if (!ok) wrong.push_back(what);
  };
  expect(players.empty() && playerShots.empty() && enemyShots.empty() && fuelStations.empty() &&
             bonuses.empty() && enemies.empty() && debrisList.empty() && asteroidFields.empty(),
         "object lists");
  expect(looseEffects.empty(), "looseEffects");
  expect(hudSprites.empty(), "hudSprites");
  expect(score == 0 && shownScore == 0 && lives == 3 && bossHitPoints == 0, "score, shownScore, lives, boss");
  expect(gameInProgress == 0 && menuActive == 0 && currentScreen == 0 && paused == 0 && renderSuspended == 0,
         "game and screen flags");
  expect(mouseDown == 0 && rightMouseDown == 0 && mouseClicked == 0 && rightMouseClicked == 0 &&
             mouseWasDown == 0 && rightMouseWasDown == 0,
         "mouse flags");
  expect(clickCooldown == CLICK_COOLDOWN && musicMuteGuard == 1 && !joystickReady, "cooldown, guard, joystick");
  expect(guiScaleX == 1.0f && guiScaleY == 1.0f, "gui scale");
  expect(backgroundName.empty() && loadingPictureName.empty() && webLinkAddress == configuredWebLink, "names");
  const Options zero{};
  expect(std::memcmp(&optionsBackup, &zero, sizeof zero) == 0, "optionsBackup");
  bool timersZero = true;
  for (const Timer& t : gameTimers) timersZero = timersZero && t.remaining == 0 && t.period == 0 && t.repeats == 0;
  expect(timersZero, "gameTimers");
  expect(waveSequencer.startWave == DEFAULT_START_WAVE && waveSequencer.wave == 0 && waveSequencer.timeLeft == 0 &&
             !waveSequencer.updateRule && !waveSequencer.spawnScript,
         "waveSequencer");
  // resetGameState does not restore these two, so a test that changes them has to put them back
  // itself.
  expect(application.title == "Kelvane" && application.useDepthBuffer == 1, "application");
  if (wrong.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "not at the initial value:";
  for (const std::string& what : wrong) failure << " " << what;
  return failure;
}

void stepWorld(float dt) {
  // updateEffects takes no argument, so the step length has to be in place before it is called.
  application.elapsed = dt;
  tickGameTimers(dt);
  application.updateEffects();
  updateWorldObjects(dt);
  removeDeadObjects(dt);
}

void stepWorldFor(float seconds, float dt) {
  // Rounds to the nearest whole step, since the division may come out just below it: 1 s at 0.02 s
  // could give 49.99 and would lose a step if cut off.
  const int steps = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < steps; ++i) stepWorld(dt);
}

void drawWorld(Device* device) {
  beginScene(device, camera);
  device->setRenderState(RS_LIGHTING, 1);
  device->setRenderState(RS_ZWRITEENABLE, 1);
  device->setRenderState(RS_ZENABLE, 1);
  forEachWorldObject([device](SpaceObject& object) { object.render(device); });
  application.renderWorld();
  endScene(device);
}

uint64_t worldDigest() {
  Digest digest;
  forEachWorldObject([&digest](SpaceObject& object) {
    // The type name depends on the compiler, so digests are for comparing within one program, not
    // for storing.
    digest.add(std::string(typeid(object).name()));
    digest.add(object.frame.position);
    digest.add(object.frame.forward);
    digest.add(object.frame.up);
    digest.add(object.frame.lastPosition);
    digest.add(object.frame.speed);
    digest.add(object.visible);
    digest.add(object.alive);
    for (const Timer& t : object.timers) {
      digest.add(t.remaining);
      digest.add(t.repeats);
    }
    for (const MeshInstance& mesh : object.meshes) {
      digest.add(mesh.name);
      digest.add(mesh.frame.position);
      digest.add(mesh.scale);
    }
    for (const auto* list : {&object.effects, &object.secondaryEffects, &object.tertiaryEffects}) {
      // The sizes mark where one list ends: an effect moved from the first list to the second
      // changes the digest even if nothing else does.
      digest.add(list->size());
      for (const SpriteEffect* effect : *list) digest.add(*effect);
    }
  });
  digest.add(looseEffects.size());
  for (const SpriteEffect* effect : looseEffects) digest.add(*effect);
  digest.add(score);
  return digest.value();
}

// Tries seeds from 1 upwards and seeds again on a hit, because the trial itself used up the draw.
// The value must be one randomInt can give, from lo to hi - 1; for any other the search does not
// end.
void seedForNextDraw(int lo, int hi, int value) {
  for (unsigned seed = 1;; ++seed) {
    seedRandom(seed);
    if (randomInt(lo, hi) == value) {
      seedRandom(seed);
      return;
    }
  }
}

Debris* throwDebris(const Vec3& position, const Vec3& direction) {
  auto* debris = new Debris;
  // Once in the list the debris belongs to the world, and deleteWorldObjects frees it; the caller
  // must not.
  debrisList.push_back(debris);
  debris->activate();
  debris->setup("carflr10", "jpg");
  debris->frame.position = position;
  debris->direction = direction;
  return debris;
}

void WorldTest::SetUp() {
  folder.copyData();
  recording = std::make_unique<testing_support::RecordingDevice>(800, 600);
  device = recording->get();
  setUpWorld(device, folder.path().string());
  // Every preloaded frame must be in the stand-in data.
  ASSERT_EQ(effectTextureCount, 95);
  for (int i = 0; i < effectTextureCount; ++i) ASSERT_NE(effectTextures[i], nullptr) << i;
}

void WorldTest::TearDown() {
  tearDownWorld(device);
  EXPECT_TRUE(worldAtInitialState());
  // The faults are read while the device still exists; resetting the recording ends it, and the
  // bare pointer is cleared after that.
  EXPECT_TRUE(device->faults.empty()) << device->faults.front();
  recording.reset();
  device = nullptr;
}

}  // namespace world_test
