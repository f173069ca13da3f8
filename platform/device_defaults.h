#pragma once
// The states a device starts with and returns to after every reset. Both
// backends take them from here so they agree.

#include <cstdint>

#include "platform/graphics.h"

namespace platform {

// The starting value of a render state; depth testing is on only when the
// device has an automatic depth buffer.
uint32_t defaultRenderState(uint32_t state, bool hasDepthBuffer);
// The starting value of a texture-stage state: stage 0 modulates texture by
// diffuse, the later stages are disabled.
uint32_t defaultTextureStageState(uint32_t stage, uint32_t state);
Matrix identityMatrix();
// The light a device uses for an index enabled before it was ever set: white,
// directional, pointing along +z.
Light defaultLight();

}  // namespace platform
