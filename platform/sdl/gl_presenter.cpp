/*
 * Keeps the off-screen back buffer and draws it into the window through a gamma ramp. GlBackBuffer
 * owns a framebuffer with a colour texture and an optional depth buffer, and GlPresenter samples
 * that texture on a quad placed by letterbox. Setting a ramp chooses the way it is applied: a
 * linear one becomes a multiplication in the shader, any other a look-up in a 256-texel texture.
 * The nonzero or zero linearStep_ records that choice for draw. All of it needs a current OpenGL
 * context, and GlPresenter::create must succeed before a ramp is set or a picture drawn.
 */
#include "platform/sdl/gl_presenter.h"

#include <algorithm>
#include <cstddef>

namespace platform::sdl {

// Cross-multiplies the sides to find which one limits the picture. For 640 x 480 in 1920 x 1080,
// wide is 921600 and tall is 691200, so the height stays 1080, the width is 691200 / 480 = 1440
// and x is 240. An empty source or window gives an empty rectangle.
PresentRect letterbox(uint32_t sourceWidth, uint32_t sourceHeight, int windowWidth, int windowHeight) {
  if (sourceWidth == 0 || sourceHeight == 0 || windowWidth <= 0 || windowHeight <= 0) return {};
  // Compare aspect ratios in integers so an exact fit stays exact.
  const int64_t wide = static_cast<int64_t>(windowWidth) * sourceHeight;
  const int64_t tall = static_cast<int64_t>(windowHeight) * sourceWidth;
  PresentRect r;
  if (wide > tall) {  // window wider than the picture: bars left and right
    r.height = windowHeight;
    r.width = static_cast<int>(tall / sourceHeight);
  } else {
    r.width = windowWidth;
    r.height = static_cast<int>(wide / sourceWidth);
  }
  // An odd remainder rounds down, so the spare pixel goes to the right or the top bar.
  r.x = (windowWidth - r.width) / 2;
  r.y = (windowHeight - r.height) / 2;
  return r;
}

std::vector<Color32> readPixels(int width, int height, bool bottomRowFirst) {
  if (width <= 0 || height <= 0) return {};
  std::vector<Color32> rows(static_cast<size_t>(width) * height);
  // Pixels are four bytes, so rows at this alignment have no padding and fill the vector exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // This pair of format and type packs each pixel into one 0xAARRGGBB word whatever the machine's
  // byte order.
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  if (!bottomRowFirst) return rows;
  std::vector<Color32> flipped(rows.size());
  // Row y is taken from row height - 1 - y, so the last row in memory becomes the first.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width, width,
                flipped.begin() + static_cast<ptrdiff_t>(y) * width);
  return flipped;
}

// ---------------------------------------------------------------- back buffer

namespace {

GLenum colorInternalFormat(Format format) {
  switch (format) {
    case FORMAT_R5G6B5: return GL_RGB565;
    case FORMAT_X1R5G5B5: return GL_RGB5;
    case FORMAT_A8R8G8B8: return GL_RGBA8;
    default: return GL_RGB8;  // X8R8G8B8: no alpha, so destination alpha reads 1
  }
}

GLenum depthInternalFormat(Format format, GLenum* attachment) {
  *attachment = GL_DEPTH_ATTACHMENT;
  switch (format) {
    case FORMAT_D16:
    case FORMAT_D16_LOCKABLE: return GL_DEPTH_COMPONENT16;
    case FORMAT_D32: return GL_DEPTH_COMPONENT32;
    case FORMAT_D24X8: return GL_DEPTH_COMPONENT24;
    case FORMAT_D24S8:
    case FORMAT_D24X4S4:
    // The stencil formats share one storage format with at least the depth and stencil bits they
    // name. It must go on the combined attachment point or the stencil part would not be attached.
    case FORMAT_D15S1: *attachment = GL_DEPTH_STENCIL_ATTACHMENT; return GL_DEPTH24_STENCIL8;
    default: return 0;
  }
}

}  // namespace

bool GlBackBuffer::supportsColorFormat(Format f) {
  return f == FORMAT_X8R8G8B8 || f == FORMAT_A8R8G8B8 || f == FORMAT_R5G6B5 || f == FORMAT_X1R5G5B5;
}

bool GlBackBuffer::supportsDepthFormat(Format f) {
  GLenum attachment;
  // Uses the same table that create uses, so the answer cannot drift from what can be made. The
  // attachment is not needed here.
  return depthInternalFormat(f, &attachment) != 0;
}

GlBackBuffer::~GlBackBuffer() { destroy(); }

void GlBackBuffer::destroy() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zero means not made. Resetting the names lets create and the destructor both call this without
  // deleting anything twice.
  framebuffer_ = color_ = depth_ = 0;
}

bool GlBackBuffer::create(uint32_t width, uint32_t height, Format colorFormat, Format depthFormat) {
  // Frees the previous attachments, so the same object can be remade at a new size.
  destroy();
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  // The null pointer reserves storage only; the pixels are undefined until the first clear or
  // draw.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colorInternalFormat(colorFormat)), static_cast<GLsizei>(width),
               static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With a single level the texture counts as complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  GLenum attachment = 0;
  // A format outside the table, such as FORMAT_UNKNOWN, yields 0 and skips the depth buffer. The
  // framebuffer is complete without one.
  if (GLenum depth = depthInternalFormat(depthFormat, &attachment)) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depth, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depth_);
  }
  // The new framebuffer stays bound on return. After a failure the names are kept until the next
  // create or the destructor frees them.
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlBackBuffer::bindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

std::vector<Color32> GlBackBuffer::read() const {
  // Only the read binding moves, so drawing continues into whatever target was bound.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  return readPixels(static_cast<int>(width_), static_cast<int>(height_), false);
}

// ---------------------------------------------------------------- presenter

namespace {

// The corners pass through as clip coordinates, so the game's matrices have no effect on the
// present.
const char* kVertexShader = R"(#version 120
varying vec2 uv;
void main() {
  uv = gl_MultiTexCoord0.xy;
  gl_Position = gl_Vertex;
}
)";

// Each channel indexes the ramp at the centre of its entry.
const char* kRampShader = R"(#version 120
uniform sampler2D scene;
uniform sampler2D ramp;
varying vec2 uv;
float look(float c, int channel) {
  vec3 entry = texture2D(ramp, vec2((floor(c * 255.0 + 0.5) + 0.5) / 256.0, 0.5)).rgb;
  return channel == 0 ? entry.r : (channel == 1 ? entry.g : entry.b);
}
void main() {
  vec3 c = texture2D(scene, uv).rgb;
  gl_FragColor = vec4(look(c.r, 0), look(c.g, 1), look(c.b, 2), 1.0);
}
)";

// The same result for a ramp whose entry i is i x step on every channel (the
// game's brightness ramps): three dependent look-ups per pixel cost more than
// the rest of the present together.
const char* kLinearShader = R"(#version 120
uniform sampler2D scene;
uniform float rampStep;
varying vec2 uv;
void main() {
  vec3 c = texture2D(scene, uv).rgb;
  gl_FragColor = vec4(floor(c * 255.0 + 0.5) * rampStep, 1.0);
}
)";

// Returns 0 on failure, with the shader object already deleted, so callers have nothing to clean
// up.
GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// 0 when it does not compile or link.
GLuint link(GLuint vertexShader, const char* fragmentSource) {
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fs) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, vertexShader);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Detached so that the caller's delete really frees the vertex shader. The fragment shader is
  // still attached when deleted, so OpenGL keeps it until the program goes.
  glDetachShader(program, vertexShader);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// The present's vertex shader with this fragment shader; 0 when they do not
// compile or link. The compiler's memory goes after each: presents need no
// more shaders, and a ramp program may never be needed.
GLuint linkPresentProgram(const char* fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  if (!vs) return 0;
  const GLuint program = link(vs, fragmentSource);
  glDeleteShader(vs);
  glReleaseShaderCompiler();
  return program;
}

}  // namespace

uint32_t linearRampStep(const GammaRamp& ramp) {
  // In a linear ramp entry 1 is the step itself. The loop then holds all three channels to it,
  // which also forces entry 0 to be 0. A step of 257 reaches 255 x 257 = 65535, the largest entry;
  // an all-black ramp passes the loop but returns 0 and so goes by the look-up.
  const uint32_t step = ramp.red[1];
  if (step > 257) return 0;  // 255 x step must fit the 16-bit entry
  for (uint32_t i = 0; i < 256; ++i) {
    const uint32_t entry = i * step;
    if (ramp.red[i] != entry || ramp.green[i] != entry || ramp.blue[i] != entry) return 0;
  }
  return step;
}

GlPresenter::~GlPresenter() {
  if (rampProgram_) glDeleteProgram(rampProgram_);
  if (linearProgram_) glDeleteProgram(linearProgram_);
  if (ramp_) glDeleteTextures(1, &ramp_);
}

bool GlPresenter::create() {
  // Only this program is required at the start; the look-up program waits for a ramp that needs
  // it.
  linearProgram_ = linkPresentProgram(kLinearShader);
  if (!linearProgram_) return false;
  glUseProgram(linearProgram_);
  glUniform1i(glGetUniformLocation(linearProgram_, "scene"), 0);
  // Must be known before the identity ramp is set below, which writes the uniform at this
  // location.
  stepLocation_ = glGetUniformLocation(linearProgram_, "rampStep");
  glUseProgram(0);
  glGenTextures(1, &ramp_);
  glBindTexture(GL_TEXTURE_2D, ramp_);
  // Nearest sampling returns an entry exactly, where a linear filter could blend neighbours.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  GammaRamp identity;
  for (int i = 0; i < 256; ++i)
    identity.red[i] = identity.green[i] = identity.blue[i] = static_cast<uint16_t>(i * 257);
  // The identity has step 257, so it takes the linear way and links no second program. The uniform
  // is then 257 / 65535 = 1 / 255, which undoes the shader's multiplication by 255.
  setGammaRamp(identity);
  return true;
}

bool GlPresenter::makeRampProgram() {
  rampProgram_ = linkPresentProgram(kRampShader);
  if (!rampProgram_) return false;
  glUseProgram(rampProgram_);
  // The scene is read from unit 0 and the ramp from unit 1, the units draw binds them to.
  glUniform1i(glGetUniformLocation(rampProgram_, "scene"), 0);
  glUniform1i(glGetUniformLocation(rampProgram_, "ramp"), 1);
  glUseProgram(0);
  return true;
}

void GlPresenter::setGammaRamp(const GammaRamp& ramp) {
  const uint32_t step = linearRampStep(ramp);
  if (step) {
    linearStep_ = step;
    glUseProgram(linearProgram_);
    // Scales 16-bit entries to 0 to 1. With step 128 a full channel becomes 255 x 128 / 65535,
    // about 0.498.
    glUniform1f(stepLocation_, static_cast<float>(linearStep_) / 65535.0f);
    glUseProgram(0);
    return;
  }
  // A program that will not link leaves the ramp shown before.
  if (!rampProgram_ && !makeRampProgram()) return;
  // Cleared only once the look-up program exists, so that a failed link leaves the earlier linear
  // ramp in force.
  linearStep_ = 0;
  uint16_t texels[256 * 3];
  for (int i = 0; i < 256; ++i) {
    texels[i * 3 + 0] = ramp.red[i];
    texels[i * 3 + 1] = ramp.green[i];
    texels[i * 3 + 2] = ramp.blue[i];
  }
  // The ramp is bound on unit 1 and unit 0 is made active again, since the other texture calls
  // here count on it.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, ramp_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16, 256, 1, 0, GL_RGB, GL_UNSIGNED_SHORT, texels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void GlPresenter::draw(const GlBackBuffer& back, int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);  // the window's rows run bottom up
  // The scissor also limits clears, so it has to be off before the bars are painted.
  glDisable(GL_SCISSOR_TEST);
  const PresentRect r = letterbox(back.width(), back.height(), windowWidth, windowHeight);
  // Only bars need clearing: a picture that covers the window leaves nothing.
  if (r.x != 0 || r.y != 0 || r.width != windowWidth || r.height != windowHeight) {
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Rounding can leave a side of 0 in a tiny window: 640 x 480 in 1 x 1 gives height 480 / 640 =
  // 0. The window has been cleared by then.
  if (r.width <= 0 || r.height <= 0) return;
  glViewport(r.x, r.y, r.width, r.height);
  // The game's last draw may have left any of these on, and each could hide or alter the quad.
  for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE, GL_FOG, GL_LIGHTING, GL_DEPTH_CLAMP})
    glDisable(cap);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  // A wireframe mode left by the game would show only the quad's outlines.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glUseProgram(linearStep_ ? linearProgram_ : rampProgram_);
  if (!linearStep_) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, ramp_);
    glActiveTexture(GL_TEXTURE0);
  }
  glBindTexture(GL_TEXTURE_2D, back.colorTexture());
  // Pixel for pixel, each window pixel is one back-buffer pixel: a filtered
  // read would only cost more.
  const GLint filter =
      r.width == static_cast<int>(back.width()) && r.height == static_cast<int>(back.height()) ? GL_NEAREST : GL_LINEAR;
  // Set at every draw because the filter depends on the window's size, which may have changed
  // since the last one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBegin(GL_TRIANGLE_STRIP);
  // The back buffer's first row is its top.
  glTexCoord2f(0, 1), glVertex2f(-1, -1);
  glTexCoord2f(1, 1), glVertex2f(1, -1);
  glTexCoord2f(0, 0), glVertex2f(-1, 1);
  glTexCoord2f(1, 0), glVertex2f(1, 1);
  glEnd();
  glUseProgram(0);
  // Unit 1 is left empty and unit 0 active. Unit 0 still holds the back buffer's texture, which
  // the device must replace before it draws.
  if (!linearStep_) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
}

}  // namespace platform::sdl
