#pragma once
// The OpenGL headers with every entry point declared. Mesa's and the vendor
// libraries export the whole compatibility profile, so no loader is needed.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
