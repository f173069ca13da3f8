#include "engine/animated_model_services.h"

// Stand-ins until the texture tables and the application shell are in.
void registerModelTexture(const std::string&) {}
platform::Texture* modelTextureNamed(const std::string&, platform::Texture* const*, int) { return nullptr; }
void noteBoundTexture(platform::Texture*) {}
namespace {
platform::Device* device = nullptr;
}
platform::Device* modelDevice() { return device; }
void setModelDevice(platform::Device* d) { device = d; }
