#pragma once
// Where the model renderer reaches the rest of the engine: the model texture
// table (names registered from the "model" folder, textures looked up by
// name), the texture last bound to stage 0, and the application's device.

#include <string>

namespace platform {
class Device;
class Texture;
}  // namespace platform

// Adds a texture name to the model texture table, loading "model/<name>".
void registerModelTexture(const std::string& name);
// The texture the table holds for `name`, or none; `textures` holds `count` slots.
platform::Texture* modelTextureNamed(const std::string& name, platform::Texture* const* textures, int count);
// Records the texture just bound to stage 0.
void noteBoundTexture(platform::Texture* texture);
// The device models create their vertex buffers on: the application's.
platform::Device* modelDevice();
