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

void setColor(GLenum light, GLenum which, const ColorValue& c) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  glLightfv(light, which, v);
}

void setMaterialColor(GlStateCache& cache, GlSlot slot, GLenum which, const ColorValue& c) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  if (cache.changed(slot, v, 4)) glMaterialfv(GL_FRONT_AND_BACK, which, v);
}

GlSlot lightSlot(size_t i) { return static_cast<GlSlot>(static_cast<size_t>(GlSlot::kLight0) + i); }

}  // namespace

// ---------------------------------------------------------------- draws

Result GlDevice::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  if (!inScene_ || !stream_ || verticesFor(type, 1) == 0) return RESULT_INVALID_CALL;
  const uint32_t formatStride = vertexFormatStride(fvf_);
  if (formatStride == 0 || streamStride_ < formatStride) return RESULT_INVALID_CALL;
  const uint64_t available = stream_->length() / streamStride_;
  const uint64_t needed = verticesFor(type, primitiveCount);
  if (startVertex > available || needed > available - startVertex) return RESULT_INVALID_CALL;
  const VertexSource source{stream_->data() + static_cast<size_t>(startVertex) * streamStride_, streamStride_, 0,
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
  // Every index must land inside the buffer: the draw copies the vertices up to the highest.
  const auto* indices = reinterpret_cast<const uint16_t*>(indices_->data()) + startIndex;
  uint32_t lowest = 0xFFFF, highest = 0;
  for (uint64_t i = 0; i < indexCount; ++i) {
    lowest = std::min<uint32_t>(lowest, indices[i]);
    highest = std::max<uint32_t>(highest, indices[i]);
  }
  if (indexCount > 0 && baseVertex_ + static_cast<uint64_t>(highest) >= available) return RESULT_INVALID_CALL;
  const VertexSource source{stream_->data() + static_cast<size_t>(baseVertex_) * streamStride_, streamStride_,
                            std::min(lowest, highest), highest + 1};
  return draw(type, primitiveCount, source, indices, static_cast<uint32_t>(indexCount));
}

Result GlDevice::drawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
  if (!inScene_ || !vertices || verticesFor(type, 1) == 0) return RESULT_INVALID_CALL;
  const uint32_t formatStride = vertexFormatStride(fvf_);
  if (formatStride == 0 || stride < formatStride) return RESULT_INVALID_CALL;
  const uint64_t needed = verticesFor(type, primitiveCount);
  if (needed > 0xFFFFFFFFu) return RESULT_INVALID_CALL;
  const VertexSource source{static_cast<const uint8_t*>(vertices), stride, 0, static_cast<uint32_t>(needed)};
  return draw(type, primitiveCount, source, nullptr, 0);
}

Result GlDevice::draw(PrimitiveType type, uint32_t primitiveCount, const VertexSource& source, const uint16_t* indices,
                      uint32_t indexCount) {
  if (primitiveCount == 0 || status_ != Status::kOk) return RESULT_OK;  // a lost device draws nothing
  context_->makeCurrent();  // cheap when it already is
  const bool pretransformed = (fvf_ & FVF_XYZRHW) != 0;
  applyStates(pretransformed, pretransformed && mapsTexelsOneToOne(type, source));
  // Point sprites apply to points only; left on, Mesa replaces the texture
  // coordinates of the triangles drawn after them as well.
  const bool sprites = type == PRIMITIVE_POINT_LIST && renderStates_[RS_POINTSPRITEENABLE] != 0;
  cache_.enable(GlSlot::kPointSprite, GL_POINT_SPRITE, sprites);
  if (cache_.changed(GlSlot::kCoordReplace, {sprites ? 1u : 0u}))
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, sprites ? GL_TRUE : GL_FALSE);
  if (!bindVertexArrays(source, pretransformed)) return RESULT_OK;  // OpenGL has no room: nothing is drawn
  const GLenum mode = glPrimitive(type);
  if (indices) {
    size_t offset = 0;
    uint8_t* to = elementStream_.reserve(static_cast<size_t>(indexCount) * 2, &offset);
    if (!to) return RESULT_OK;
    // Only the vertices from the lowest index on were copied: the indices count from there.
    for (uint32_t i = 0; i < indexCount; ++i) {
      const auto index = static_cast<uint16_t>(indices[i] - source.first);
      std::memcpy(to + static_cast<size_t>(i) * 2, &index, 2);
    }
    elementStream_.commit();
    glDrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset));
  } else {
    glDrawArrays(mode, 0, static_cast<GLsizei>(verticesFor(type, primitiveCount)));
  }
  return RESULT_OK;
}

bool GlDevice::bindVertexArrays(const VertexSource& source, bool pretransformed) {
  // The vertices from the first one used to the last, as the game laid them
  // out, and for screen-space vertices their positions made homogeneous
  // ahead of them.
  const size_t count = source.count - source.first;
  const size_t bytes = count * source.stride;
  const size_t positionBytes = pretransformed ? count * 16 : 0;
  size_t start = 0;
  uint8_t* to = vertexStream_.reserve(positionBytes + bytes, &start);
  if (!to) return false;
  const uint8_t* from = source.base + static_cast<size_t>(source.first) * source.stride;
  if (pretransformed) {
    // (x, y, z, rhw) in pixels become (x w, y w, z w, w) with w = 1 / rhw, so
    // the divide gives the pixel back and textures stay perspective-correct.
    for (size_t i = 0; i < count; ++i) {
      float p[4];
      std::memcpy(p, from + i * source.stride, sizeof p);
      const float w = p[3] > 0 && std::isfinite(p[3]) ? 1.0f / p[3] : 1.0f;
      const float out[4] = {p[0] * w, p[1] * w, p[2] * w, w};
      std::memcpy(to + i * 16, out, sizeof out);
    }
  }
  std::memcpy(to + positionBytes, from, bytes);
  vertexStream_.commit();
  const auto at = [&](size_t offset) { return reinterpret_cast<const void*>(start + positionBytes + offset); };
  const auto stride = static_cast<GLsizei>(source.stride);
  uint32_t offset = 0;
  if (pretransformed) {
    glVertexPointer(4, GL_FLOAT, 0, reinterpret_cast<const void*>(start));
    offset = 16;
  } else {
    glVertexPointer(3, GL_FLOAT, stride, at(0));
    offset = 12;
  }
  // A draw from an array leaves that attribute's current value undefined.
  const bool normals = (fvf_ & FVF_NORMAL) != 0;
  cache_.clientArray(GlSlot::kNormalArray, GL_NORMAL_ARRAY, normals);
  if (normals) {
    glNormalPointer(GL_FLOAT, stride, at(offset));
    offset += 12;
    cache_.forget(GlSlot::kCurrentNormal);
  } else if (cache_.changed(GlSlot::kCurrentNormal, {0})) {
    glNormal3f(0, 0, 0);
  }
  if (fvf_ & FVF_PSIZE) offset += 4;
  const bool colors = (fvf_ & FVF_DIFFUSE) != 0;
  cache_.clientArray(GlSlot::kColorArray, GL_COLOR_ARRAY, colors);
  if (colors) {
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at(offset));
    offset += 4;
    cache_.forget(GlSlot::kCurrentColor);
  } else if (cache_.changed(GlSlot::kCurrentColor, {0xFFFFFFFFu})) {
    glColor4f(1, 1, 1, 1);  // the diffuse colour a vertex without one has
  }
  if (fvf_ & FVF_SPECULAR) offset += 4;
  const bool uvs = (fvf_ & FVF_TEX1) != 0;
  cache_.clientArray(GlSlot::kTexCoordArray, GL_TEXTURE_COORD_ARRAY, uvs);
  if (uvs) {
    glTexCoordPointer(2, GL_FLOAT, stride, at(offset));
    cache_.forget(GlSlot::kCurrentTexCoord);
  } else if (cache_.changed(GlSlot::kCurrentTexCoord, {0})) {
    glMultiTexCoord2f(GL_TEXTURE0, 0, 0);
  }
  return true;
}

// ---------------------------------------------------------------- states

// A screen-space draw whose texture coordinates follow the pixels one texel
// to one pixel, shifted at most: the texture is neither minified nor
// magnified, so OpenGL samples level 0 with the magnification filter,
// whatever the minification and mip filters say. Saying so spares the driver
// choosing a level for every pixel (a full-screen picture is most of a menu
// frame's work).
bool GlDevice::mapsTexelsOneToOne(PrimitiveType type, const VertexSource& source) const {
  constexpr uint32_t kMostVertices = 6;  // a quad, as a strip or a list
  constexpr float kTolerance = 1e-3f;    // in texels
  // Triangles only: a point sprite's texels follow its size, not its vertex.
  const bool triangles =
      type == PRIMITIVE_TRIANGLE_LIST || type == PRIMITIVE_TRIANGLE_STRIP || type == PRIMITIVE_TRIANGLE_FAN;
  const uint32_t vertices = source.count - source.first;
  if (!triangles || !textures_[0] || !(fvf_ & FVF_TEX1) || vertices < 3 || vertices > kMostVertices) return false;
  SurfaceDesc level0;
  if (failed(textures_[0]->getLevelDesc(0, &level0))) return false;
  const auto width = static_cast<float>(level0.width), height = static_cast<float>(level0.height);
  uint32_t uvOffset = 16;
  for (uint32_t part : {FVF_NORMAL, FVF_PSIZE, FVF_DIFFUSE, FVF_SPECULAR})
    if (fvf_ & part) uvOffset += part == FVF_NORMAL ? 12 : 4;
  float rhw0 = 0, du0 = 0, dv0 = 0;
  for (uint32_t i = source.first; i < source.count; ++i) {
    const uint8_t* vertex = source.base + static_cast<size_t>(i) * source.stride;
    float position[4], uv[2];
    std::memcpy(position, vertex, sizeof position);
    std::memcpy(uv, vertex + uvOffset, sizeof uv);
    const float du = uv[0] * width - position[0], dv = uv[1] * height - position[1];
    if (i == source.first) {
      rhw0 = position[3], du0 = du, dv0 = dv;
      continue;
    }
    // One rhw for all: no perspective to change the scale across the quad.
    if (position[3] != rhw0 || !(std::fabs(du - du0) <= kTolerance) || !(std::fabs(dv - dv0) <= kTolerance))
      return false;
  }
  return true;
}

void GlDevice::applyStates(bool pretransformed, bool texelsOneToOne) {
  if (lastPretransformed_ != static_cast<int>(pretransformed)) {
    renderStatesDirty_ = transformsDirty_ = projectionDirty_ = true;
    lastPretransformed_ = pretransformed;
  }
  if (viewportDirty_) applyViewport();
  if (renderStatesDirty_) applyRenderStates(pretransformed);
  if (!pretransformed && lightsDirty_) applyLights();
  if (transformsDirty_ || projectionDirty_) applyTransforms(pretransformed);
  if (!pretransformed && renderStates_[RS_LIGHTING]) applyLightRanges();

  // A lit vertex with a colour of its own takes its diffuse part from it.
  const bool colorMaterial = !pretransformed && renderStates_[RS_LIGHTING] && (fvf_ & FVF_DIFFUSE) &&
                             renderStates_[RS_COLORVERTEX];
  if (colorMaterial != colorMaterialOn_) {
    cache_.enable(GlSlot::kColorMaterial, GL_COLOR_MATERIAL, colorMaterial);
    colorMaterialOn_ = colorMaterial;
    if (!colorMaterial) materialDirty_ = true;
  }
  if (materialDirty_) applyMaterial();
  if (colorMaterial) cache_.forget(GlSlot::kMaterialDiffuse);  // the vertices' colours overwrite it
  applyTextureStage0(texelsOneToOne);
}

void GlDevice::applyViewport() {
  const auto x = static_cast<GLint>(viewport_.x);
  const auto y = static_cast<GLint>(viewport_.y);  // rows counted from the top, as the back buffer is drawn
  const auto width = static_cast<GLsizei>(viewport_.width), height = static_cast<GLsizei>(viewport_.height);
  const std::initializer_list<uint32_t> box = {static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                               static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  if (cache_.changed(GlSlot::kViewport, box)) glViewport(x, y, width, height);
  if (cache_.changed(GlSlot::kScissor, box)) glScissor(x, y, width, height);
  const float range[2] = {viewport_.minZ, viewport_.maxZ};
  if (cache_.changed(GlSlot::kDepthRange, range, 2)) glDepthRange(range[0], range[1]);
  viewportDirty_ = false;
}

void GlDevice::applyDepthMask(bool on) {
  if (cache_.changed(GlSlot::kDepthMask, {on ? 1u : 0u})) glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlDevice::applyRenderStates(bool pretransformed) {
  const auto& rs = renderStates_;
  GlStateCache& c = cache_;
  c.enable(GlSlot::kDepthTest, GL_DEPTH_TEST, rs[RS_ZENABLE] != ZB_FALSE);
  applyDepthMask(rs[RS_ZWRITEENABLE] != 0);
  if (const GLenum f = glCompareFunc(rs[RS_ZFUNC]); c.changed(GlSlot::kDepthFunc, {f})) glDepthFunc(f);
  // The font writes z = -2: screen-space geometry is clamped, never clipped, in depth.
  c.enable(GlSlot::kDepthClamp, GL_DEPTH_CLAMP, pretransformed);

  c.enable(GlSlot::kCullFace, GL_CULL_FACE, rs[RS_CULLMODE] != CULL_NONE);
  if (rs[RS_CULLMODE] != CULL_NONE) {
    // Fronts are clockwise: culling counter-clockwise faces culls backs.
    const GLenum side = rs[RS_CULLMODE] == CULL_CW ? GL_FRONT : GL_BACK;
    if (c.changed(GlSlot::kCullFaceSide, {side})) glCullFace(side);
  }
  const GLenum fill =
      rs[RS_FILLMODE] == FILL_POINT ? GL_POINT : rs[RS_FILLMODE] == FILL_WIREFRAME ? GL_LINE : GL_FILL;
  if (c.changed(GlSlot::kPolygonMode, {fill})) glPolygonMode(GL_FRONT_AND_BACK, fill);
  const GLenum shade = rs[RS_SHADEMODE] == SHADE_FLAT ? GL_FLAT : GL_SMOOTH;
  if (c.changed(GlSlot::kShadeModel, {shade})) glShadeModel(shade);
  c.enable(GlSlot::kDither, GL_DITHER, rs[RS_DITHERENABLE] != 0);

  c.enable(GlSlot::kBlend, GL_BLEND, rs[RS_ALPHABLENDENABLE] != 0);
  const GLenum source = glBlendFactor(rs[RS_SRCBLEND]), destination = glBlendFactor(rs[RS_DESTBLEND]);
  if (c.changed(GlSlot::kBlendFunc, {source, destination})) glBlendFunc(source, destination);
  GLenum equation = GL_FUNC_ADD;
  switch (rs[RS_BLENDOP]) {
    case 2: equation = GL_FUNC_SUBTRACT; break;
    case 3: equation = GL_FUNC_REVERSE_SUBTRACT; break;
    case 4: equation = GL_MIN; break;
    case 5: equation = GL_MAX; break;
    default: break;
  }
  if (c.changed(GlSlot::kBlendEquation, {equation})) glBlendEquation(equation);
  c.enable(GlSlot::kAlphaTest, GL_ALPHA_TEST, rs[RS_ALPHATESTENABLE] != 0);
  const GLenum alphaFunc = glCompareFunc(rs[RS_ALPHAFUNC]);
  if (c.changed(GlSlot::kAlphaFunc, {alphaFunc, rs[RS_ALPHAREF] & 0xFF}))
    glAlphaFunc(alphaFunc, static_cast<float>(rs[RS_ALPHAREF] & 0xFF) / 255.0f);

  // Fog and lighting belong to transformed vertices only.
  const uint32_t fogMode = rs[RS_FOGTABLEMODE] != FOG_NONE ? rs[RS_FOGTABLEMODE] : rs[RS_FOGVERTEXMODE];
  const bool fog = !pretransformed && rs[RS_FOGENABLE] && fogMode != FOG_NONE;
  c.enable(GlSlot::kFog, GL_FOG, fog);
  if (fog) {
    const GLenum mode = fogMode == FOG_EXP ? GL_EXP : fogMode == FOG_EXP2 ? GL_EXP2 : GL_LINEAR;
    if (c.changed(GlSlot::kFogMode, {mode})) glFogi(GL_FOG_MODE, static_cast<GLint>(mode));
    float color[4];
    argbToFloats(rs[RS_FOGCOLOR], color);
    if (c.changed(GlSlot::kFogColor, color, 4)) glFogfv(GL_FOG_COLOR, color);
    const float range[3] = {renderStateFloat(RS_FOGSTART), renderStateFloat(RS_FOGEND),
                            renderStateFloat(RS_FOGDENSITY)};
    if (c.changed(GlSlot::kFogRange, range, 3)) {
      glFogf(GL_FOG_START, range[0]);
      glFogf(GL_FOG_END, range[1]);
      glFogf(GL_FOG_DENSITY, range[2]);
    }
  }
  c.enable(GlSlot::kLighting, GL_LIGHTING, !pretransformed && rs[RS_LIGHTING]);
  float ambient[4];
  argbToFloats(rs[RS_AMBIENT], ambient);
  if (c.changed(GlSlot::kAmbient, ambient, 4)) glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  const bool localViewer = rs[RS_LOCALVIEWER] != 0;
  if (c.changed(GlSlot::kLocalViewer, {localViewer ? 1u : 0u}))
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, localViewer ? GL_TRUE : GL_FALSE);
  c.enable(GlSlot::kNormalize, GL_NORMALIZE, rs[RS_NORMALIZENORMALS] != 0);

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
  pointSize = std::isfinite(pointSize) && pointSize > 0 ? pointSize : 1.0f;
  if (c.changed(GlSlot::kPointSize, &pointSize, 1)) glPointSize(pointSize);
  if (c.changed(GlSlot::kPointAttenuation, factors, 3)) glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, factors);
  const float minSize = std::max(0.0f, renderStateFloat(RS_POINTSIZE_MIN));
  const float sizes[2] = {minSize, std::max(minSize, renderStateFloat(RS_POINTSIZE_MAX))};
  if (c.changed(GlSlot::kPointSizeRange, sizes, 2)) {
    glPointParameterf(GL_POINT_SIZE_MIN, sizes[0]);
    glPointParameterf(GL_POINT_SIZE_MAX, sizes[1]);
  }

  renderStatesDirty_ = false;
}

void GlDevice::applyTransforms(bool pretransformed) {
  if (projectionDirty_) {
    applyProjection(pretransformed);
    projectionDirty_ = false;
  }
  if (!transformsDirty_) return;
  cache_.matrixMode(GL_MODELVIEW);
  if (pretransformed) {
    glLoadIdentity();
  } else {
    // Row-vector matrices are column-major OpenGL matrices as they stand:
    // p * world * view * projection is projection . view . world . p.
    glLoadMatrixf(&view_.m[0][0]);
    glMultMatrixf(&world_.m[0][0]);
  }
  transformsDirty_ = false;
}

void GlDevice::applyProjection(bool pretransformed) {
  cache_.matrixMode(GL_PROJECTION);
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
  } else {
    glLoadMatrixf(&projection_.m[0][0]);
  }
}

void GlDevice::applyLights() {
  cache_.matrixMode(GL_MODELVIEW);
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
  lightsInRange_ = 0;
  for (size_t i = 0; i < 8; ++i) {
    const bool used = i < glLightSlots_.size();
    cache_.enable(lightSlot(i), GL_LIGHT0 + static_cast<GLenum>(i), used);
    if (used) lightsInRange_ |= 1u << i;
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
  for (size_t i = 0; i < glLightSlots_.size(); ++i)
    cache_.enable(lightSlot(i), GL_LIGHT0 + static_cast<GLenum>(i), (inRange >> i) & 1);
  lightsInRange_ = inRange;
}

void GlDevice::applyMaterial() {
  setMaterialColor(cache_, GlSlot::kMaterialDiffuse, GL_DIFFUSE, material_.diffuse);
  setMaterialColor(cache_, GlSlot::kMaterialAmbient, GL_AMBIENT, material_.ambient);
  // Specular highlights only while the specular state asks for them.
  setMaterialColor(cache_, GlSlot::kMaterialSpecular, GL_SPECULAR,
                   renderStates_[RS_SPECULARENABLE] ? material_.specular : ColorValue{});
  setMaterialColor(cache_, GlSlot::kMaterialEmission, GL_EMISSION, material_.emissive);
  const float shininess = std::clamp(material_.power, 0.0f, 128.0f);
  if (cache_.changed(GlSlot::kMaterialShininess, &shininess, 1)) glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
  materialDirty_ = false;
}

void GlDevice::applyTextureStage0(bool texelsOneToOne) {
  const uint32_t* st = stageStates_[0];
  GlTexture* texture = textures_[0] ? textures_[0] : white_.get();
  GlSamplerState sampler =
      glSampler(st[TSS_MINFILTER], st[TSS_MAGFILTER], st[TSS_MIPFILTER], st[TSS_ADDRESSU], st[TSS_ADDRESSV]);
  if (texelsOneToOne) sampler.minFilter = sampler.magFilter;
  // Bound at every draw: unlocking a texture binds it behind the device's back.
  texture->bind(sampler);
  if (!stageDirty_) return;
  const StageOps ops{st[TSS_COLOROP], st[TSS_COLORARG1], st[TSS_COLORARG2],
                     st[TSS_ALPHAOP], st[TSS_ALPHAARG1], st[TSS_ALPHAARG2]};
  if (cache_.changed(GlSlot::kStageOps, {ops.colorOp, ops.colorArg1, ops.colorArg2, ops.alphaOp, ops.alphaArg1,
                                         ops.alphaArg2}))
    applyTextureStage(ops);
  float factor[4];
  argbToFloats(renderStates_[RS_TEXTUREFACTOR], factor);
  if (cache_.changed(GlSlot::kTextureFactor, factor, 4)) glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
  stageDirty_ = false;
}

}  // namespace platform::sdl
