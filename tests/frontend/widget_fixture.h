#pragma once
// The menu widgets on the recording device: a scratch game folder with its
// own frame lists and textures, the click sound loaded, a font whose glyphs
// are all 20 units wide at size 20, and the shared menu state put back after
// every test.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/game_folder.h"
#include "engine/screen_sprite.h"
#include "engine/sound_manager.h"
#include "engine/texture_tables.h"
#include "engine/vertex_layouts.h"
#include "frontend/menu_screens.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "platform/headless/headless_platform.h"
#include "shell/application.h"
#include "shell/options.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "tests/support/tga_writer.h"
#include "tests/support/wave_bytes.h"

namespace widget_test {

using platform::headless::DrawRecord;

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFolder = gameFolder;
    gameFolder = folder.path().string();
    shell.device = device.get();
    activeApplication = &shell;
    emptyTextureTables();
    currentTexture = nullptr;
    options.soundOn = 1;
    clickCooldown = 0;
    menuActive = 0;
    currentScreen = SCREEN_NONE;
    guiScaleX = guiScaleY = 1.0f;
    // Every glyph a full cell: 20 units at size 20.
    font.widths.fill(1.0f);
    folder.write("sound/click.wav",
                 testing_support::pcmWave(1, 22050, 16, testing_support::squareWave16(1000, 2205)));
    ASSERT_EQ(soundManager.init(&window), platform::RESULT_OK);
    soundManager.loadSound("click.wav");
    services.log.clear();
  }
  void TearDown() override {
    forEachScreen([](MenuScreen& s) {
      s.clear();
      s.underlay = nullptr;
      s.onFrame = nullptr;
      s.skipNextUpdate = true;
      s.active = true;
    });
    clearPlayingSounds();
    soundManager.release();
    font.release();
    font.widths.fill(0);
    emptyTextureTables();
    currentTexture = nullptr;
    activeApplication = nullptr;
    gameFolder = savedFolder;
    clickCooldown = 0.3f;
    menuActive = 0;
    currentScreen = SCREEN_NONE;
    options = Options{};
    for (int key : std::vector<int>(services.system.keysHeld.begin(), services.system.keysHeld.end()))
      services.system.releaseKey(key);
  }

  // A frame list under "int"; its names become 2 x 2 white TGA files there
  // unless `withTextures` is false.
  void writeList(const std::string& name, const std::string& text, bool withTextures = true) {
    folder.write("int/" + name, text);
    if (!withTextures) return;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
        word += text[i];
        continue;
      }
      if (!word.empty() && word != "onFree" && word != "onMouse" && word != "onClick" && word.size() < 100)
        testing_support::writeTga(folder / ("int/" + word), 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
      word.clear();
    }
  }
  // The standard set of a page: lists with one frame per state.
  void writeStandardLists() {
    for (const char* stem : {"check_full", "check_free", "radio_full", "radio_free", "edit", "button", "knob",
                             "track", "arrow"}) {
      const std::string s = stem;
      writeList(s + ".int", "onFree " + s + ".tga onMouse " + s + "_hover.tga onClick " + s + "_press.tga");
    }
  }

  std::vector<std::string> plays() const { return services.log.matching("sound: play"); }

  template <typename Vertex>
  static std::vector<Vertex> verticesOf(const DrawRecord& draw) {
    std::vector<Vertex> out(draw.vertices.size() / sizeof(Vertex));
    std::memcpy(out.data(), draw.vertices.data(), out.size() * sizeof(Vertex));
    return out;
  }

  void holdKey(int key) { services.system.holdKey(key); }
  void releaseKey(int key) { services.system.releaseKey(key); }

  platform::headless::HeadlessPlatform services;
  testing_support::RecordingDevice device{800, 600};
  testing_support::TempDir folder;
  platform::Window window;
  Application shell;
  std::string savedFolder;
};

}  // namespace widget_test
