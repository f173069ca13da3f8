#include "engine/animated_model_services.h"

#include "shell/application.h"

// Stand-ins until the texture tables and the application shell are in.
void registerModelTexture(const std::string&) {}
platform::Texture* modelTextureNamed(const std::string&, platform::Texture* const*, int) { return nullptr; }
void noteBoundTexture(platform::Texture*) {}
platform::Device* modelDevice() { return activeApplication ? activeApplication->device : nullptr; }
