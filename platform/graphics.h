#pragma once
// The graphics system and the rendering device: a fixed-function device with
// row-vector matrices, a left-handed view, materials, lights, render and
// texture-stage states, vertex buffers, textures, a gamma ramp, and device loss
// and reset. Every enumeration keeps the numeric values the game was written
// against: the game sorts by format codes and passes some states as numbers.

#include <cstdint>
#include <string>

#include "platform/result.h"
#include "platform/window_handle.h"

namespace platform {

// ---------------------------------------------------------------- values

using Color32 = uint32_t;  // ARGB word: bytes B, G, R, A in memory

// Each channel is cut to its low 8 bits, not clamped, so 256 turns into 0: makeArgb(255, 256, 128,
// 0) gives 0xFF008000.
inline constexpr Color32 makeArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Colour names list the channels from the highest bits down with their widths, so R5G6B5 keeps red
// in the top 5 of its 16 bits; an X marks bits that carry nothing.
enum Format : uint32_t {
  FORMAT_UNKNOWN = 0,
  FORMAT_R8G8B8 = 20,
  FORMAT_A8R8G8B8 = 21,
  FORMAT_X8R8G8B8 = 22,
  FORMAT_R5G6B5 = 23,
  FORMAT_X1R5G5B5 = 24,
  FORMAT_A1R5G5B5 = 25,
  FORMAT_A4R4G4B4 = 26,
  FORMAT_R3G3B2 = 27,
  FORMAT_A8 = 28,
  FORMAT_A8R3G3B2 = 29,
  FORMAT_X4R4G4B4 = 30,
  FORMAT_D16_LOCKABLE = 70,
  FORMAT_D32 = 71,
  FORMAT_D15S1 = 73,
  FORMAT_D24S8 = 75,
  FORMAT_D24X8 = 77,
  FORMAT_D24X4S4 = 79,
  FORMAT_D16 = 80,
  FORMAT_INDEX16 = 101,
  FORMAT_INDEX32 = 102,
};

enum DeviceType : uint32_t {
  DEVICE_HAL = 1,
  DEVICE_REF = 2,
  DEVICE_SOFTWARE = 3,
};

// Behaviour flags given at device creation.
enum CreateFlags : uint32_t {
  CREATE_FPU_PRESERVE = 0x02,
  CREATE_MULTITHREADED = 0x04,
  CREATE_PURE_DEVICE = 0x10,
  CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
  CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
  CREATE_MIXED_VERTEXPROCESSING = 0x80,
};

// Capability bits.
inline constexpr uint32_t DEVCAPS_HW_TRANSFORM_AND_LIGHT = 0x00010000;
inline constexpr uint32_t DEVCAPS_PURE_DEVICE = 0x00100000;
inline constexpr uint32_t CAPS2_CAN_RENDER_WINDOWED = 0x00080000;

// Bits to be combined. In C++ the or of two of these is a plain integer and no longer a Usage, so
// the methods take usage as uint32_t.
enum Usage : uint32_t {
  USAGE_NONE = 0,
  USAGE_RENDER_TARGET = 0x01,
  USAGE_DEPTH_STENCIL = 0x02,
  USAGE_WRITE_ONLY = 0x08,
  USAGE_SOFTWARE_PROCESSING = 0x10,
  USAGE_DO_NOT_CLIP = 0x20,
  USAGE_POINTS = 0x40,
  USAGE_DYNAMIC = 0x200,
};

enum Pool : uint32_t {
  POOL_DEFAULT = 0,
  POOL_MANAGED = 1,
  POOL_SYSTEM_MEMORY = 2,
  POOL_SCRATCH = 3,
};

enum ResourceType : uint32_t {
  RESOURCE_SURFACE = 1,
  RESOURCE_VOLUME = 2,
  RESOURCE_TEXTURE = 3,
  RESOURCE_VERTEX_BUFFER = 6,
  RESOURCE_INDEX_BUFFER = 7,
};

enum LockFlags : uint32_t {
  LOCK_NONE = 0,
  LOCK_READ_ONLY = 0x10,
  LOCK_NO_SYSLOCK = 0x800,
  LOCK_NO_OVERWRITE = 0x1000,
  LOCK_DISCARD = 0x2000,
};

enum SwapEffect : uint32_t {
  SWAP_DISCARD = 1,
  SWAP_FLIP = 2,
  SWAP_COPY = 3,
};

inline constexpr uint32_t MULTISAMPLE_NONE = 0;

// getAdapterIdentifier flag: skip the slow driver-certification lookup.
inline constexpr uint32_t ENUM_NO_WHQL_LEVEL = 2;

enum ClearFlags : uint32_t {
  CLEAR_TARGET = 0x1,
  CLEAR_ZBUFFER = 0x2,
  CLEAR_STENCIL = 0x4,
};

// The texture transforms take one value for each stage from TRANSFORM_TEXTURE0 up, 16 to 23,
// though just the first has a name: stage 3 is 16 + 3 = 19.
enum TransformType : uint32_t {
  TRANSFORM_VIEW = 2,
  TRANSFORM_PROJECTION = 3,
  TRANSFORM_TEXTURE0 = 16,
  TRANSFORM_WORLD = 256,
};

// Draw calls count primitives, not vertices. Strips and fans share vertices between neighbours: 4
// triangles need 12 vertices as a list but 6 as a strip or fan.
enum PrimitiveType : uint32_t {
  PRIMITIVE_POINT_LIST = 1,
  PRIMITIVE_LINE_LIST = 2,
  PRIMITIVE_LINE_STRIP = 3,
  PRIMITIVE_TRIANGLE_LIST = 4,
  PRIMITIVE_TRIANGLE_STRIP = 5,
  PRIMITIVE_TRIANGLE_FAN = 6,
};

// Flexible vertex format bits.
enum VertexFormatBits : uint32_t {
  // A format needs exactly one of the two position bits; with both or neither, vertexFormatStride
  // returns 0.
  FVF_XYZ = 0x002,
  FVF_XYZRHW = 0x004,
  FVF_NORMAL = 0x010,
  FVF_PSIZE = 0x020,
  FVF_DIFFUSE = 0x040,
  FVF_SPECULAR = 0x080,
  FVF_TEX1 = 0x100,
};
// The three layouts the game draws with.
inline constexpr uint32_t FVF_POSITION_NORMAL_UV = FVF_XYZ | FVF_NORMAL | FVF_TEX1;   // 32 bytes
// 12 bytes of position, 4 of colour and 8 for one pair of texture coordinates; the screen layout
// below has a 16-byte position instead.
inline constexpr uint32_t FVF_POSITION_COLOR_UV = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;   // 0x142, 24 bytes
inline constexpr uint32_t FVF_SCREEN_COLOR_UV = FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1;  // 0x144, 28 bytes

// Bytes per vertex of a flexible vertex format; 0 for one this device cannot draw.
uint32_t vertexFormatStride(uint32_t fvf);

// These values index tables of RENDER_STATE_COUNT entries, so a new one must stay below 256. Each
// state is passed as a uint32_t; one marked as float bits goes through floatBits, because a plain
// conversion would pass 1.0f as 1 and not as 0x3F800000.
enum RenderStateType : uint32_t {
  RS_ZENABLE = 7,
  RS_FILLMODE = 8,
  RS_SHADEMODE = 9,
  RS_ZWRITEENABLE = 14,
  RS_ALPHATESTENABLE = 15,
  RS_LASTPIXEL = 16,
  RS_SRCBLEND = 19,
  RS_DESTBLEND = 20,
  RS_CULLMODE = 22,
  RS_ZFUNC = 23,
  RS_ALPHAREF = 24,
  RS_ALPHAFUNC = 25,
  RS_DITHERENABLE = 26,
  RS_ALPHABLENDENABLE = 27,
  RS_FOGENABLE = 28,
  RS_SPECULARENABLE = 29,
  RS_FOGCOLOR = 34,
  RS_FOGTABLEMODE = 35,
  RS_FOGSTART = 36,  // float passed as its bits
  RS_FOGEND = 37,    // float passed as its bits
  RS_FOGDENSITY = 38,
  RS_RANGEFOGENABLE = 48,
  RS_TEXTUREFACTOR = 60,
  RS_LIGHTING = 137,
  RS_AMBIENT = 139,
  RS_FOGVERTEXMODE = 140,
  RS_COLORVERTEX = 141,
  RS_LOCALVIEWER = 142,
  RS_NORMALIZENORMALS = 143,
  RS_POINTSIZE = 154,      // float bits
  RS_POINTSIZE_MIN = 155,  // float bits
  RS_POINTSPRITEENABLE = 156,
  RS_POINTSCALEENABLE = 157,
  RS_POINTSCALE_A = 158,  // float bits
  RS_POINTSCALE_B = 159,  // float bits
  RS_POINTSCALE_C = 160,  // float bits
  RS_POINTSIZE_MAX = 166,  // float bits
  RS_BLENDOP = 171,
};
// One past the highest render state, for tables indexed by state.
inline constexpr uint32_t RENDER_STATE_COUNT = 256;

enum ShadeMode : uint32_t { SHADE_FLAT = 1, SHADE_GOURAUD = 2 };
enum FillMode : uint32_t { FILL_POINT = 1, FILL_WIREFRAME = 2, FILL_SOLID = 3 };
enum DepthBufferMode : uint32_t { ZB_FALSE = 0, ZB_TRUE = 1, ZB_USEW = 2 };
// CULL_CW and CULL_CCW name the winding that is thrown away, not the one that is kept.
enum CullMode : uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
// Linear fog works from the start and end states, the two exponential modes from the density
// state.
enum FogMode : uint32_t { FOG_NONE = 0, FOG_EXP = 1, FOG_EXP2 = 2, FOG_LINEAR = 3 };

// Factors for the source and destination colours before the two are combined. With BLEND_SRCALPHA
// and BLEND_INVSRCALPHA and a source alpha of 0.25, an additive blend gives a quarter of the new
// colour plus three quarters of the old.
enum Blend : uint32_t {
  BLEND_ZERO = 1,
  BLEND_ONE = 2,
  BLEND_SRCCOLOR = 3,
  BLEND_INVSRCCOLOR = 4,
  BLEND_SRCALPHA = 5,
  BLEND_INVSRCALPHA = 6,
  BLEND_DESTALPHA = 7,
  BLEND_INVDESTALPHA = 8,
  BLEND_DESTCOLOR = 9,
  BLEND_INVDESTCOLOR = 10,
  BLEND_SRCALPHASAT = 11,
};

// The new value stands on the left of the comparison: as a depth test, CMP_LESSEQUAL passes a
// pixel whose depth is at or below the stored one.
enum CompareFunc : uint32_t {
  CMP_NEVER = 1,
  CMP_LESS = 2,
  CMP_EQUAL = 3,
  CMP_LESSEQUAL = 4,
  CMP_GREATER = 5,
  CMP_NOTEQUAL = 6,
  CMP_GREATEREQUAL = 7,
  CMP_ALWAYS = 8,
};

enum TextureStageStateType : uint32_t {
  TSS_COLOROP = 1,
  TSS_COLORARG1 = 2,
  TSS_COLORARG2 = 3,
  TSS_ALPHAOP = 4,
  TSS_ALPHAARG1 = 5,
  TSS_ALPHAARG2 = 6,
  TSS_TEXCOORDINDEX = 11,
  TSS_ADDRESSU = 13,
  TSS_ADDRESSV = 14,
  TSS_MAGFILTER = 16,
  TSS_MINFILTER = 17,
  TSS_MIPFILTER = 18,
};
// One past the highest index for tables of stage states. The numbering has gaps, so some slots in
// such a table have no named state.
inline constexpr uint32_t TEXTURE_STAGE_STATE_COUNT = 32;
// Stages run from 0 to 7. The same count bounds the texture transforms, so changing it changes
// which TransformType values are accepted.
inline constexpr uint32_t TEXTURE_STAGE_COUNT = 8;

// The modulate operations multiply their two arguments, and the 2X and 4X forms then scale the
// product: 0.5 times 0.5 is 0.25 with TOP_MODULATE and 0.5 with TOP_MODULATE2X.
enum TextureOp : uint32_t {
  TOP_DISABLE = 1,
  TOP_SELECTARG1 = 2,
  TOP_SELECTARG2 = 3,
  TOP_MODULATE = 4,
  TOP_MODULATE2X = 5,
  TOP_MODULATE4X = 6,
  TOP_ADD = 7,
  TOP_BLENDFACTORALPHA = 14,
};

enum TextureArg : uint32_t {
  TA_DIFFUSE = 0,
  TA_CURRENT = 1,
  TA_TEXTURE = 2,
  TA_TFACTOR = 3,
};

enum TextureFilter : uint32_t {
  TEXF_NONE = 0,
  TEXF_POINT = 1,
  TEXF_LINEAR = 2,
};

// Decides what a coordinate outside 0 to 1 reads: at 1.25, wrapping reads 0.25, mirroring reads
// 0.75 and clamping reads the edge.
enum TextureAddress : uint32_t {
  TADDRESS_WRAP = 1,
  TADDRESS_MIRROR = 2,
  TADDRESS_CLAMP = 3,
};

enum LightType : uint32_t {
  LIGHT_POINT = 1,
  LIGHT_SPOT = 2,
  LIGHT_DIRECTIONAL = 3,
};

// Copies the bits and does not convert the number. The memory copy is needed because reading a
// float through a uint32_t pointer is undefined behaviour in C++.
inline uint32_t floatBits(float f) {
  uint32_t u;
  static_assert(sizeof u == sizeof f);
  __builtin_memcpy(&u, &f, sizeof u);
  return u;
}
// Undoes floatBits, so a float state read back from a device gets its exact value again.
inline float bitsToFloat(uint32_t u) {
  float f;
  __builtin_memcpy(&f, &u, sizeof f);
  return f;
}

// ---------------------------------------------------------------- records

struct ColorValue {
  // Alpha starts at 0 like the other channels, so a colour meant to be opaque has to set it.
  float r = 0, g = 0, b = 0, a = 0;
};

struct Float3 {
  float x = 0, y = 0, z = 0;
};

// Row-vector matrix: points transform as p * M, translation in row 4.
struct Matrix {
  // Starts as all zeros, not as the identity, so an unset matrix sends every point to zero;
  // identityMatrix gives a neutral one. With row vectors A * B applies A first, and a move by (1,
  // 2, 3) sits in m[3][0], m[3][1] and m[3][2].
  float m[4][4] = {};
};

struct Material {
  ColorValue diffuse;
  ColorValue ambient;
  ColorValue specular;
  ColorValue emissive;
  float power = 0;
};

struct Light {
  LightType type = LIGHT_POINT;
  ColorValue diffuse;
  ColorValue specular;
  ColorValue ambient;
  Float3 position;
  Float3 direction;
  float range = 0;
  float falloff = 0;
  // For point and spot lights the strength at distance d is divided by attenuation0 + attenuation1
  // * d + attenuation2 * d * d; with 1, 0 and 0.5 a light at distance 2 keeps a third.
  float attenuation0 = 0;
  float attenuation1 = 0;
  float attenuation2 = 0;
  float theta = 0;  // inner cone, full angle in radians
  float phi = 0;    // outer cone, full angle in radians
};

struct Viewport {
  uint32_t x = 0, y = 0, width = 0, height = 0;
  float minZ = 0, maxZ = 1;
};

struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  Format format = FORMAT_UNKNOWN;
};

struct AdapterIdentifier {
  std::string driver;
  std::string description;
  uint32_t vendorId = 0;
  uint32_t deviceId = 0;
};

struct DeviceCaps {
  DeviceType deviceType = DEVICE_HAL;
  uint32_t adapterOrdinal = 0;
  uint32_t caps2 = 0;
  uint32_t devCaps = 0;
  // Limits the lights enabled at one time, not the number that may be set.
  uint32_t maxActiveLights = 8;
  // The headless device takes 0 in this field or the height as no limit.
  uint32_t maxTextureWidth = 0;
  uint32_t maxTextureHeight = 0;
  float maxPointSize = 0;
};

struct PresentParameters {
  uint32_t backBufferWidth = 0;
  uint32_t backBufferHeight = 0;
  Format backBufferFormat = FORMAT_UNKNOWN;
  uint32_t backBufferCount = 0;
  uint32_t multiSampleType = MULTISAMPLE_NONE;
  uint32_t swapEffect = 0;
  WindowHandle deviceWindow = nullptr;
  // An int used as a flag, like enableAutoDepthStencil: the headless device treats any nonzero
  // value as true.
  int windowed = 0;
  int enableAutoDepthStencil = 0;
  Format autoDepthStencilFormat = FORMAT_UNKNOWN;
  uint32_t flags = 0;
  uint32_t fullScreenRefreshRate = 0;
  uint32_t presentationInterval = 0;
};

struct SurfaceDesc {
  Format format = FORMAT_UNKNOWN;
  ResourceType type = RESOURCE_SURFACE;
  uint32_t usage = 0;
  Pool pool = POOL_DEFAULT;
  // In bytes for the whole surface: 640 by 480 at 4 bytes a pixel gives 1228800.
  uint32_t size = 0;
  uint32_t multiSampleType = MULTISAMPLE_NONE;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Row y starts at bits + y * pitch. The pitch is in bytes and may be larger than the width times
// the pixel size, so code must step by it and not by the width.
struct LockedRect {
  int pitch = 0;
  void* bits = nullptr;
};

// Maps each 8-bit channel level to a 16-bit output level. A straight ramp holds i * 257 at entry
// i, so 255 reaches 65535.
struct GammaRamp {
  uint16_t red[256] = {};
  uint16_t green[256] = {};
  uint16_t blue[256] = {};
};

// ---------------------------------------------------------------- objects

// Reference counted as the game expects: created with a count of 1, deleted
// when `release` brings it to 0; `release` returns the count left.
class Resource {
 public:
  // Must be virtual: release deletes through a Resource pointer, and the derived destructor has to
  // run.
  virtual ~Resource() = default;
  uint32_t addRef() { return ++references_; }
  // The remaining count is copied first because the member may not be read once the object is
  // deleted. After a return of 0 the caller's pointer is dead.
  uint32_t release() {
    uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  uint32_t references_ = 1;
};

class VertexBuffer : public Resource {
 public:
  // Locks `size` bytes from `offset` (size 0: to the end) and hands back a pointer.
  virtual Result lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) = 0;
  virtual Result unlock() = 0;
  virtual uint32_t length() const = 0;
  virtual uint32_t vertexFormat() const = 0;
};

class IndexBuffer : public Resource {
 public:
  virtual Result lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) = 0;
  virtual Result unlock() = 0;
  // In bytes, not indices: 12 bytes hold six indices of FORMAT_INDEX16.
  virtual uint32_t length() const = 0;
  virtual Format format() const = 0;
};

class Texture : public Resource {
 public:
  virtual uint32_t levelCount() const = 0;
  virtual Result getLevelDesc(uint32_t level, SurfaceDesc* desc) const = 0;
  virtual Result lockRect(uint32_t level, LockedRect* locked, uint32_t flags) = 0;
  virtual Result unlockRect(uint32_t level) = 0;
  // Replaces a whole level with rows in the texture's own format, `pitch`
  // bytes apart. By default a lock, a copy and an unlock; a texture that can
  // take the rows as they are spares the lock's copy of the level.
  virtual Result writeLevel(uint32_t level, const void* bits, int pitch);
};

class Device : public Resource {
 public:
  // Loss and reset.
  virtual Result testCooperativeLevel() = 0;
  // Success puts the states back to the device defaults, so transforms, lights, textures and other
  // states have to be set again before drawing.
  virtual Result reset(PresentParameters* params) = 0;
  virtual Result present() = 0;
  virtual Result getBackBufferDesc(SurfaceDesc* desc) = 0;
  virtual Result getDeviceCaps(DeviceCaps* caps) = 0;
  virtual void setCursorPosition(int x, int y, uint32_t flags) = 0;

  // Frame.
  virtual Result clear(uint32_t flags, Color32 color, float z, uint32_t stencil) = 0;
  virtual Result beginScene() = 0;
  virtual Result endScene() = 0;

  // States.
  virtual Result setTransform(TransformType type, const Matrix& matrix) = 0;
  virtual Result getTransform(TransformType type, Matrix* matrix) = 0;
  virtual Result setRenderState(RenderStateType state, uint32_t value) = 0;
  virtual Result getRenderState(RenderStateType state, uint32_t* value) = 0;
  virtual Result setTextureStageState(uint32_t stage, TextureStageStateType state, uint32_t value) = 0;
  virtual Result getTextureStageState(uint32_t stage, TextureStageStateType state, uint32_t* value) = 0;
  virtual Result setTexture(uint32_t stage, Texture* texture) = 0;
  virtual Result setMaterial(const Material& material) = 0;
  virtual Result setLight(uint32_t index, const Light& light) = 0;
  virtual Result lightEnable(uint32_t index, bool enable) = 0;
  virtual Result setViewport(const Viewport& viewport) = 0;
  virtual Result getViewport(Viewport* viewport) = 0;
  virtual Result setGammaRamp(uint32_t flags, const GammaRamp& ramp) = 0;
  virtual void getGammaRamp(GammaRamp* ramp) = 0;

  // Geometry. The vertex format is set with `setVertexShader` as a flexible
  // vertex format code.
  virtual Result setVertexShader(uint32_t fvf) = 0;
  virtual Result setStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) = 0;
  // `baseVertex` is added to each index that a draw reads: with a base of 100, index 5 means
  // vertex 105.
  virtual Result setIndices(IndexBuffer* buffer, uint32_t baseVertex) = 0;
  virtual Result drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
  // `minIndex` and `vertexCount` state the range the index values lie in, before the base vertex
  // is added; `startIndex` is a position in the index buffer.
  virtual Result drawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                      uint32_t startIndex, uint32_t primitiveCount) = 0;
  // Takes vertices straight from the caller's memory and leaves no vertex buffer bound, so a
  // buffer draw after it needs setStreamSource again.
  virtual Result drawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                 uint32_t stride) = 0;

  // Resources.
  virtual Result createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                    VertexBuffer** buffer) = 0;
  virtual Result createIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                   IndexBuffer** buffer) = 0;
  virtual Result createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                               Format format, Pool pool, Texture** texture) = 0;

  // Render targets. Draws go into level 0 of `target`, a texture made with
  // USAGE_RENDER_TARGET and no larger than the back buffer, until null puts
  // the back buffer back; either way the viewport becomes the whole of the
  // new target. A texture target has no depth buffer, and a reset puts the
  // back buffer back.
  virtual Result setRenderTarget(Texture* target) = 0;
};

// Adapters, their display modes and format checks, and device creation.
class GraphicsSystem : public Resource {
 public:
  virtual uint32_t getAdapterCount() = 0;
  virtual Result getAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* id) = 0;
  virtual uint32_t getAdapterModeCount(uint32_t adapter) = 0;
  virtual Result enumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* out) = 0;
  virtual Result getAdapterDisplayMode(uint32_t adapter, DisplayMode* out) = 0;
  virtual Result checkDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                                 Format backBufferFormat, bool windowed) = 0;
  virtual Result checkDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat,
                                   uint32_t usage, ResourceType resource, Format checkFormat) = 0;
  virtual Result checkDepthStencilMatch(uint32_t adapter, DeviceType type, Format adapterFormat,
                                        Format renderTargetFormat, Format depthFormat) = 0;
  virtual Result getDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps* caps) = 0;
  virtual Result createDevice(uint32_t adapter, DeviceType type, WindowHandle focusWindow,
                              uint32_t behaviorFlags, PresentParameters* params, Device** device) = 0;
};

// Not reference counted, unlike the system it makes: its owner destroys it directly.
class GraphicsFactory {
 public:
  virtual ~GraphicsFactory() = default;
  // Null when no graphics system can be had.
  virtual GraphicsSystem* createGraphicsSystem(uint32_t version) = 0;
};

}  // namespace platform
