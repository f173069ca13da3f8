#pragma once
// The back buffer the OpenGL benchmarks draw into: 800 x 600 in a window,
// with depth, presented at once so that the display's refresh never paces them.

#include "platform/graphics.h"

inline platform::PresentParameters benchmarkPresentParams() {
  platform::PresentParameters p;
  p.backBufferWidth = 800;
  p.backBufferHeight = 600;
  p.backBufferFormat = platform::FORMAT_X8R8G8B8;
  p.windowed = 1;
  p.enableAutoDepthStencil = 1;
  p.autoDepthStencilFormat = platform::FORMAT_D24S8;
  p.presentationInterval = 0x80000000u;  // immediate
  return p;
}
