#pragma once
// An application whose hooks write to the headless call log and fail on
// request, and a fixture that gives each test a fresh platform and shell.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/application.h"
#include "shell/control_timer.h"
#include "shell/options.h"

class HookedApplication : public Application {
 public:
  explicit HookedApplication(platform::headless::CallLog& log) : log_(log) {
    title = "Kelvane";
    useDepthBuffer = 1;
  }

  // Results the hooks give, by hook name; 0 when not set.
  std::map<std::string, platform::Result> results;
  // Runs inside the restore hook, as the game's restore switches to full screen.
  std::function<void(HookedApplication&)> onRestore;
  std::function<void(HookedApplication&)> onUpdate;

  platform::Result initOnce() override { return hook("initOnce"); }
  platform::Result createDeviceResources() override { return hook("create"); }
  platform::Result restoreDeviceResources() override {
    platform::Result r = hook("restore");
    if (onRestore) onRestore(*this);
    return r;
  }
  platform::Result updateFrame() override {
    platform::Result r = hook("update");
    if (onUpdate) onUpdate(*this);
    return r;
  }
  platform::Result renderFrame() override { return hook("render"); }
  platform::Result invalidateDeviceResources() override { return hook("invalidate"); }
  platform::Result destroyDeviceResources() override { return hook("destroy"); }
  platform::Result shutdown() override { return hook("shutdown"); }

 private:
  platform::Result hook(const std::string& name) {
    log_.add("hook." + name);
    auto found = results.find(name);
    return found == results.end() ? 0 : found->second;
  }
  platform::headless::CallLog& log_;
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    resetControlTimer();
    pauseCount = 0;
    options = {1, 1, 1, 255, 100, 100, 800, 600, 1};
    app = std::make_unique<HookedApplication>(platform.log);
  }
  ~ShellTest() override {
    if (app->device || app->direct3D) app->cleanup();
    activeApplication = nullptr;
  }

  // Switches to full screen from the first restore, as the game does.
  void restoreGoesFullScreen() {
    app->onRestore = [](HookedApplication& a) {
      if (a.windowed) a.toggleFullscreen();
    };
  }
  std::vector<std::string> hooksAndDevice() const {
    std::vector<std::string> out;
    for (const auto& e : platform.log.entries())
      if (e.rfind("hook.", 0) == 0 || e.rfind("device.reset", 0) == 0 || e.rfind("device.present", 0) == 0 ||
          e.rfind("graphics.createDevice", 0) == 0)
        out.push_back(e);
    return out;
  }

  platform::headless::HeadlessPlatform platform;
  std::unique_ptr<HookedApplication> app;
};
