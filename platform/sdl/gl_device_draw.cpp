// The OpenGL device's draws, and the states it hands to OpenGL before each.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_device.h"
#include "platform/sdl/gl_state_mapping.h"

namespace platform::sdl {

namespace {

GLenum glPrimitive(PrimitiveType type) {
  switch (type) {
    case PRIMITIVE_POINT_LIST: return GL_POINTS;
    case PRIMITIVE_LINE_LIST: return GL_LINES;
    case PRIMITIVE_LINE_STRIP: return GL_LINE_STRIP;
    case PRIMITIVE_TRIANGLE_LIST: return GL_TRIANGLES;
    case PRIMITIVE_TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLE_FAN;
  }
}

// Vertices a draw of `primitives` reads; 0 for an unknown primitive type.
uint64_t verticesFor(PrimitiveType type, uint32_t primitives) {
  const uint64_t n = primitives;
  switch (type) {
    case PRIMITIVE_POINT_LIST: return n;
    case PRIMITIVE_LINE_LIST: return 2 * n;
    case PRIMITIVE_LINE_STRIP: return n + 1;
    case PRIMITIVE_TRIANGLE_LIST: return 3 * n;
    case PRIMITIVE_TRIANGLE_STRIP:
    case PRIMITIVE_TRIANGLE_FAN: return n + 2;
    default: return 0;
  }
}

void setCap(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }

void setColor(GLenum light, GLenum which, const ColorValue& c) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  glLightfv(light, which, v);
}

void setMaterialColor(GLenum which, const ColorValue& c) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  glMaterialfv(GL_FRONT_AND_BACK, which, v);
}

}  // namespace

// ---------------------------------------------------------------- draws

Result GlDevice::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  if (!inScene_ || !stream_ || verticesFor(type, 1) == 0) return RESULT_INVALID_CALL;
  const uint32_t formatStride = vertexFormatStride(fvf_);
  if (formatStride == 0 || streamStride_ < formatStride) return RESULT_INVALID_CALL;
  const uint64_t available = stream_->length() / streamStride_;
  const uint64_t needed = verticesFor(type, primitiveCount);
  if (startVertex > available || needed > available - startVertex) return RESULT_INVALID_CALL;
  const VertexSource source{stream_->data() + static_cast<size_t>(startVertex) * streamStride_, streamStride_,
                            static_cast<uint32_t>(needed)};
  return draw(type, primitiveCount, source, nullptr, 0);
}

Result GlDevice::drawIndexedPrimitive(PrimitiveType type, uint32_t, uint32_t, uint32_t startIndex,
                                      uint32_t primitiveCount) {
  if (!inScene_ || !stream_ || !indices_ || verticesFor(type, 1) == 0) return RESULT_INVALID_CALL;
  const uint32_t formatStride = vertexFormatStride(fvf_);
  if (formatStride == 0 || streamStride_ < formatStride) return RESULT_INVALID_CALL;
  const uint64_t indexCount = verticesFor(type, primitiveCount);
  const uint64_t indicesAvailable = indices_->length() / 2;
  if (startIndex > indicesAvailable || indexCount > indicesAvailable - startIndex) return RESULT_INVALID_CALL;
  const uint64_t available = stream_->length() / streamStride_;
  if (baseVertex_ >= available && indexCount > 0) return RESULT_INVALID_CALL;
  // Every index must land inside the buffer: OpenGL reads client arrays unchecked.
  const auto* indices = reinterpret_cast<const uint16_t*>(indices_->data()) + startIndex;
  uint32_t highest = 0;
  for (uint64_t i = 0; i < indexCount; ++i) highest = std::max<uint32_t>(highest, indices[i]);
  if (indexCount > 0 && baseVertex_ + static_cast<uint64_t>(highest) >= available) return RESULT_INVALID_CALL;
  const VertexSource source{stream_->data() + static_cast<size_t>(baseVertex_) * streamStride_, streamStride_,
                            highest + 1};
  return draw(type, primitiveCount, source, indices, static_cast<uint32_t>(indexCount));
}

Result GlDevice::drawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
  if (!inScene_ || !vertices || verticesFor(type, 1) == 0) return RESULT_INVALID_CALL;
  const uint32_t formatStride = vertexFormatStride(fvf_);
  if (formatStride == 0 || stride < formatStride) return RESULT_INVALID_CALL;
  const uint64_t needed = verticesFor(type, primitiveCount);
  if (needed > 0xFFFFFFFFu) return RESULT_INVALID_CALL;
  const VertexSource source{static_cast<const uint8_t*>(vertices), stride, static_cast<uint32_t>(needed)};
  return draw(type, primitiveCount, source, nullptr, 0);
}

Result GlDevice::draw(PrimitiveType type, uint32_t primitiveCount, const VertexSource& source, const uint16_t* indices,
                      uint32_t indexCount) {
  if (primitiveCount == 0 || status_ != Status::kOk) return RESULT_OK;  // a lost device draws nothing
  context_->makeCurrent();  // cheap when it already is
  const bool pretransformed = (fvf_ & FVF_XYZRHW) != 0;
  applyStates(pretransformed);
  // Point sprites apply to points only; left on, Mesa replaces the texture
  // coordinates of the triangles drawn after them as well.
  const bool sprites = type == PRIMITIVE_POINT_LIST && renderStates_[RS_POINTSPRITEENABLE] != 0;
  setCap(GL_POINT_SPRITE, sprites);
  glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, sprites ? GL_TRUE : GL_FALSE);
  bindVertexArrays(source, pretransformed);
  const GLenum mode = glPrimitive(type);
  if (indices)
    glDrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
  else
    glDrawArrays(mode, 0, static_cast<GLsizei>(verticesFor(type, primitiveCount)));
  return RESULT_OK;
}

void GlDevice::bindVertexArrays(const VertexSource& source, bool pretransformed) {
  const uint8_t* base = source.base;
  const uint32_t count = source.count;
  const auto stride = static_cast<GLsizei>(source.stride);
  uint32_t offset = 0;
  if (pretransformed) {
    // (x, y, z, rhw) in pixels become (x w, y w, z w, w) with w = 1 / rhw, so
    // the divide gives the pixel back and textures stay perspective-correct.
    screenPositions_.resize(static_cast<size_t>(count) * 4);
    for (uint32_t i = 0; i < count; ++i) {
      float p[4];
      std::memcpy(p, base + static_cast<size_t>(i) * source.stride, sizeof p);
      const float w = p[3] > 0 && std::isfinite(p[3]) ? 1.0f / p[3] : 1.0f;
      float* out = &screenPositions_[static_cast<size_t>(i) * 4];
      out[0] = p[0] * w, out[1] = p[1] * w, out[2] = p[2] * w, out[3] = w;
    }
    glVertexPointer(4, GL_FLOAT, 0, screenPositions_.data());
    offset = 16;
  } else {
    glVertexPointer(3, GL_FLOAT, stride, base);
    offset = 12;
  }
  if (fvf_ & FVF_NORMAL) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, base + offset);
    offset += 12;
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    glNormal3f(0, 0, 0);
  }
  if (fvf_ & FVF_PSIZE) offset += 4;
  if (fvf_ & FVF_DIFFUSE) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, base + offset);
    offset += 4;
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(1, 1, 1, 1);  // the diffuse colour a vertex without one has
  }
  if (fvf_ & FVF_SPECULAR) offset += 4;
  if (fvf_ & FVF_TEX1) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, base + offset);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glMultiTexCoord2f(GL_TEXTURE0, 0, 0);
  }
}

// ---------------------------------------------------------------- states

void GlDevice::applyStates(bool pretransformed) {
  if (lastPretransformed_ != static_cast<int>(pretransformed)) {
    renderStatesDirty_ = transformsDirty_ = true;
    lastPretransformed_ = pretransformed;
  }
  if (viewportDirty_) applyViewport();
  if (renderStatesDirty_) applyRenderStates(pretransformed);
  if (!pretransformed && lightsDirty_) applyLights();
  if (transformsDirty_) applyTransforms(pretransformed);
  if (!pretransformed && renderStates_[RS_LIGHTING]) applyLightRanges();

  // A lit vertex with a colour of its own takes its diffuse part from it.
  const bool colorMaterial = !pretransformed && renderStates_[RS_LIGHTING] && (fvf_ & FVF_DIFFUSE) &&
                             renderStates_[RS_COLORVERTEX];
  if (colorMaterial != colorMaterialOn_) {
    setCap(GL_COLOR_MATERIAL, colorMaterial);
    colorMaterialOn_ = colorMaterial;
    if (!colorMaterial) materialDirty_ = true;  // it overwrote the material's diffuse colour
  }
  if (materialDirty_) applyMaterial();
  applyTextureStage0();
}

void GlDevice::applyViewport() {
  const auto y = static_cast<GLint>(viewport_.y);  // rows counted from the top, as the back buffer is drawn
  glViewport(static_cast<GLint>(viewport_.x), y, static_cast<GLsizei>(viewport_.width),
             static_cast<GLsizei>(viewport_.height));
  glScissor(static_cast<GLint>(viewport_.x), y, static_cast<GLsizei>(viewport_.width),
            static_cast<GLsizei>(viewport_.height));
  glDepthRange(viewport_.minZ, viewport_.maxZ);
  viewportDirty_ = false;
}

void GlDevice::applyRenderStates(bool pretransformed) {
  const auto& rs = renderStates_;
  setCap(GL_DEPTH_TEST, rs[RS_ZENABLE] != ZB_FALSE);
  glDepthMask(rs[RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  glDepthFunc(glCompareFunc(rs[RS_ZFUNC]));
  // The font writes z = -2: screen-space geometry is clamped, never clipped, in depth.
  setCap(GL_DEPTH_CLAMP, pretransformed);

  if (rs[RS_CULLMODE] == CULL_NONE) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    // Fronts are clockwise: culling counter-clockwise faces culls backs.
    glCullFace(rs[RS_CULLMODE] == CULL_CW ? GL_FRONT : GL_BACK);
  }
  glPolygonMode(GL_FRONT_AND_BACK,
                rs[RS_FILLMODE] == FILL_POINT ? GL_POINT : rs[RS_FILLMODE] == FILL_WIREFRAME ? GL_LINE : GL_FILL);
  glShadeModel(rs[RS_SHADEMODE] == SHADE_FLAT ? GL_FLAT : GL_SMOOTH);
  setCap(GL_DITHER, rs[RS_DITHERENABLE] != 0);

  setCap(GL_BLEND, rs[RS_ALPHABLENDENABLE] != 0);
  glBlendFunc(glBlendFactor(rs[RS_SRCBLEND]), glBlendFactor(rs[RS_DESTBLEND]));
  switch (rs[RS_BLENDOP]) {
    case 2: glBlendEquation(GL_FUNC_SUBTRACT); break;
    case 3: glBlendEquation(GL_FUNC_REVERSE_SUBTRACT); break;
    case 4: glBlendEquation(GL_MIN); break;
    case 5: glBlendEquation(GL_MAX); break;
    default: glBlendEquation(GL_FUNC_ADD); break;
  }
  setCap(GL_ALPHA_TEST, rs[RS_ALPHATESTENABLE] != 0);
  glAlphaFunc(glCompareFunc(rs[RS_ALPHAFUNC]), static_cast<float>(rs[RS_ALPHAREF] & 0xFF) / 255.0f);

  // Fog and lighting belong to transformed vertices only.
  const uint32_t fogMode = rs[RS_FOGTABLEMODE] != FOG_NONE ? rs[RS_FOGTABLEMODE] : rs[RS_FOGVERTEXMODE];
  const bool fog = !pretransformed && rs[RS_FOGENABLE] && fogMode != FOG_NONE;
  setCap(GL_FOG, fog);
  if (fog) {
    glFogi(GL_FOG_MODE, fogMode == FOG_EXP ? GL_EXP : fogMode == FOG_EXP2 ? GL_EXP2 : GL_LINEAR);
    float color[4];
    argbToFloats(rs[RS_FOGCOLOR], color);
    glFogfv(GL_FOG_COLOR, color);
    glFogf(GL_FOG_START, renderStateFloat(RS_FOGSTART));
    glFogf(GL_FOG_END, renderStateFloat(RS_FOGEND));
    glFogf(GL_FOG_DENSITY, renderStateFloat(RS_FOGDENSITY));
  }
  setCap(GL_LIGHTING, !pretransformed && rs[RS_LIGHTING]);
  float ambient[4];
  argbToFloats(rs[RS_AMBIENT], ambient);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[RS_LOCALVIEWER] ? GL_TRUE : GL_FALSE);
  setCap(GL_NORMALIZE, rs[RS_NORMALIZENORMALS] != 0);

  // Scaled points: viewport height x size x sqrt(1 / (A + B d + C d^2)),
  // clamped to the minimum and maximum, which is OpenGL's distance
  // attenuation with the size multiplied by the viewport height.
  const float size = renderStateFloat(RS_POINTSIZE);
  const bool scaled = !pretransformed && rs[RS_POINTSCALEENABLE];
  float factors[3] = {1, 0, 0};
  float pointSize = size;
  if (scaled) {
    factors[0] = renderStateFloat(RS_POINTSCALE_A);
    factors[1] = renderStateFloat(RS_POINTSCALE_B);
    factors[2] = renderStateFloat(RS_POINTSCALE_C);
    // All-zero factors would divide by zero: the point is then as large as allowed.
    if (!(factors[0] > 0) && !(factors[1] > 0) && !(factors[2] > 0)) factors[0] = 1e-20f;
    pointSize = static_cast<float>(viewport_.height) * size;
  }
  glPointSize(std::isfinite(pointSize) && pointSize > 0 ? pointSize : 1.0f);
  glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, factors);
  const float minSize = std::max(0.0f, renderStateFloat(RS_POINTSIZE_MIN));
  glPointParameterf(GL_POINT_SIZE_MIN, minSize);
  glPointParameterf(GL_POINT_SIZE_MAX, std::max(minSize, renderStateFloat(RS_POINTSIZE_MAX)));

  renderStatesDirty_ = false;
}

void GlDevice::applyTransforms(bool pretransformed) {
  glMatrixMode(GL_PROJECTION);
  if (pretransformed) {
    // Pixels of the viewport to clip space; the half pixel moves the
    // original's pixel centres (on whole numbers) onto OpenGL's. Rows move a
    // twentieth of a pixel less: an edge on a row of pixel centres then
    // fills the row below it and not the one above, the original's rule for
    // top and bottom edges, which OpenGL's ties turn round.
    const float vx = static_cast<float>(viewport_.x), vy = static_cast<float>(viewport_.y);
    const float vw = static_cast<float>(viewport_.width), vh = static_cast<float>(viewport_.height);
    const float shiftX = 0.5f - vx, shiftY = 0.45f - vy;
    const float m[16] = {2 / vw, 0, 0, 0,  //
                         0, -2 / vh, 0, 0,  //
                         0, 0, 1, 0,        //
                         2 * shiftX / vw - 1, 1 - 2 * shiftY / vh, 0, 1};
    glLoadMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  } else {
    // Row-vector matrices are column-major OpenGL matrices as they stand:
    // p * world * view * projection is projection . view . world . p.
    glLoadMatrixf(&projection_.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&view_.m[0][0]);
    glMultMatrixf(&world_.m[0][0]);
  }
  transformsDirty_ = false;
}

void GlDevice::applyLights() {
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(&view_.m[0][0]);  // positions and directions are in world space
  glLightSlots_.clear();
  for (uint32_t i = 0; i < lights_.size() && glLightSlots_.size() < 8; ++i) {
    if (!lights_[i].enabled) continue;
    const Light& l = lights_[i].light;
    const GLenum gl = GL_LIGHT0 + static_cast<GLenum>(glLightSlots_.size());
    glLightSlots_.push_back(i);
    setColor(gl, GL_DIFFUSE, l.diffuse);
    setColor(gl, GL_SPECULAR, l.specular);
    setColor(gl, GL_AMBIENT, l.ambient);
    if (l.type == LIGHT_DIRECTIONAL) {
      const float toLight[4] = {-l.direction.x, -l.direction.y, -l.direction.z, 0};
      glLightfv(gl, GL_POSITION, toLight);
      glLightf(gl, GL_SPOT_CUTOFF, 180);
      glLightf(gl, GL_CONSTANT_ATTENUATION, 1);
      glLightf(gl, GL_LINEAR_ATTENUATION, 0);
      glLightf(gl, GL_QUADRATIC_ATTENUATION, 0);
      continue;
    }
    const float position[4] = {l.position.x, l.position.y, l.position.z, 1};
    glLightfv(gl, GL_POSITION, position);
    // No attenuation at all would divide by zero; it means "constant 1".
    const bool none = l.attenuation0 == 0 && l.attenuation1 == 0 && l.attenuation2 == 0;
    glLightf(gl, GL_CONSTANT_ATTENUATION, none ? 1.0f : std::max(0.0f, l.attenuation0));
    glLightf(gl, GL_LINEAR_ATTENUATION, std::max(0.0f, l.attenuation1));
    glLightf(gl, GL_QUADRATIC_ATTENUATION, std::max(0.0f, l.attenuation2));
    if (l.type == LIGHT_SPOT) {
      const float direction[3] = {l.direction.x, l.direction.y, l.direction.z};
      glLightfv(gl, GL_SPOT_DIRECTION, direction);
      // The outer cone's full angle in radians to OpenGL's half angle in degrees.
      const float cutoff = std::clamp(l.phi * 0.5f * 57.29578f, 0.0f, 90.0f);
      glLightf(gl, GL_SPOT_CUTOFF, cutoff);
      glLightf(gl, GL_SPOT_EXPONENT, std::clamp(l.falloff, 0.0f, 128.0f));
    } else {
      glLightf(gl, GL_SPOT_CUTOFF, 180);
    }
  }
  for (size_t i = glLightSlots_.size(); i < 8; ++i) glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
  lightsInRange_ = 0;
  for (size_t i = 0; i < glLightSlots_.size(); ++i) {
    glEnable(GL_LIGHT0 + static_cast<GLenum>(i));
    lightsInRange_ |= 1u << i;
  }
  lightsDirty_ = false;
  transformsDirty_ = true;  // the world matrix must go back on the view
}

// Fixed-function OpenGL has no range for a light. A point or spot light is
// switched off for a draw whose object origin (the world matrix's
// translation) lies beyond its range, which is what the range means for the
// game's objects, small against the lights' reach.
void GlDevice::applyLightRanges() {
  const float ox = world_.m[3][0], oy = world_.m[3][1], oz = world_.m[3][2];
  uint32_t inRange = 0;
  for (size_t i = 0; i < glLightSlots_.size(); ++i) {
    const Light& l = lights_[glLightSlots_[i]].light;
    bool on = true;
    if (l.type != LIGHT_DIRECTIONAL) {
      const float dx = l.position.x - ox, dy = l.position.y - oy, dz = l.position.z - oz;
      on = dx * dx + dy * dy + dz * dz <= l.range * l.range;
    }
    if (on) inRange |= 1u << i;
  }
  const uint32_t changed = inRange ^ lightsInRange_;
  for (size_t i = 0; i < glLightSlots_.size(); ++i)
    if (changed & (1u << i)) setCap(GL_LIGHT0 + static_cast<GLenum>(i), (inRange >> i) & 1);
  lightsInRange_ = inRange;
}

void GlDevice::applyMaterial() {
  setMaterialColor(GL_DIFFUSE, material_.diffuse);
  setMaterialColor(GL_AMBIENT, material_.ambient);
  // Specular highlights only while the specular state asks for them.
  setMaterialColor(GL_SPECULAR, renderStates_[RS_SPECULARENABLE] ? material_.specular : ColorValue{});
  setMaterialColor(GL_EMISSION, material_.emissive);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(material_.power, 0.0f, 128.0f));
  materialDirty_ = false;
}

void GlDevice::applyTextureStage0() {
  const uint32_t* st = stageStates_[0];
  GlTexture* texture = textures_[0] ? textures_[0] : white_.get();
  // Bound at every draw: unlocking a texture binds it behind the device's back.
  texture->bind(glSampler(st[TSS_MINFILTER], st[TSS_MAGFILTER], st[TSS_MIPFILTER], st[TSS_ADDRESSU],
                          st[TSS_ADDRESSV]));
  if (!stageDirty_) return;
  applyTextureStage({st[TSS_COLOROP], st[TSS_COLORARG1], st[TSS_COLORARG2], st[TSS_ALPHAOP], st[TSS_ALPHAARG1],
                     st[TSS_ALPHAARG2]});
  float factor[4];
  argbToFloats(renderStates_[RS_TEXTUREFACTOR], factor);
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
  stageDirty_ = false;
}

}  // namespace platform::sdl
