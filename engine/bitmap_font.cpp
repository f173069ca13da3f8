/*
 * Turns text into textured quads in screen pixels. Each character goes through glyphMap to a glyph
 * number, which picks a cell of the sheet and an entry of widths; that width sets both the part of
 * the cell shown and the pen's advance. create loads the sheet and loadWidths the widths, but draw
 * needs the vertex buffer that restore makes. drawAligned places text with measure, then calls
 * draw. The shared currentTexture records what is bound, so binding and releasing must keep it
 * true.
 */
#include "engine/bitmap_font.h"

#include <algorithm>

#include "engine/file_access.h"
#include "engine/game_folder.h"
#include "engine/text_scanner.h"
#include "engine/texture_cache.h"
#include "engine/vertex_layouts.h"
#include "platform/d3dx_texture.h"

using namespace platform;

BitmapFont font;

namespace {
// The top of each cell is left out so the line above cannot bleed in.
constexpr float kRowInset = 0.06f;
// Pre-transformed depth of every glyph; the device clamps it into range.
constexpr float kGlyphDepth = -2.0f;
}  // namespace

// Built here so that glyphIndex gives valid glyphs even before create.
BitmapFont::BitmapFont() { buildGlyphMap(); }

// Space is glyph 0 and 'A' (65) is glyph 33. Every code outside 32..126 keeps the "?" glyph from
// the fill, so the whole byte range maps to a usable width index.
void BitmapFont::buildGlyphMap() {
  glyphMap.fill(FONT_UNKNOWN_GLYPH);
  for (int c = 32; c <= 126; ++c) glyphMap[c] = static_cast<uint8_t>(c - 32);
}

// Overwrites the texture pointer, so callers release the old sheet first. When the file is not
// found, the plain path is tried anyway, which gives the report a path to name.
void BitmapFont::loadSheet(Device* device, Format format) {
  if (!device) return;
  std::string path = resolveDataFile("textures", textureName);
  if (path.empty()) path = gamePath("textures/" + textureName);
  const Result loaded = createTextureFromFileEx(device, path, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0, 0, format,
                                                POOL_MANAGED, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0, &texture);
  if (failed(loaded)) reportPictureNotLoaded(path, "text is drawn as plain blocks");
}

void BitmapFont::create(const std::string& name, int columns_, int rows_, float cellWidth_, float cellHeight_,
                        Device* device) {
  textureName = name;
  // Drops the vertex buffer as well, so after create nothing is drawn until restore has run.
  release();
  loadSheet(device, FORMAT_A8R8G8B8);
  columns = columns_;
  rows = rows_;
  cellWidth = cellWidth_;
  cellHeight = cellHeight_;
  buildGlyphMap();
}

void BitmapFont::loadWidths(const std::string& fileName) {
  // Without its widths a glyph takes no room and cannot be seen: a font file
  // that is missing or cut short leaves menus nobody can read or click, so
  // it is said.
  const std::string path = gamePath(fileName);
  const std::string instead = "glyphs without a width take no room and cannot be seen";
  TextScanner in("");
  std::string problem;
  if (!TextScanner::open(path, &in, &problem)) {
    reportFileProblem(path, problem, "no glyph has a width, so no text can be seen");
    return;
  }
  float value = 0;
  widthCount = 0;
  while (in.number(&value)) {
    // Counting goes on past the table's room: 210 numbers store 200 and leave widthCount at 210,
    // so widthCount is no bound for indexing widths.
    if (widthCount < FONT_WIDTH_ROOM) widths[widthCount] = value;
    ++widthCount;
  }
  // A file with 60 numbers and then a word is reported as holding 60 of its 95 widths before a
  // value that is not a number.
  if (widthCount < FONT_GLYPH_COUNT)
    reportFileProblem(path,
                      "holds " + std::to_string(widthCount) + " of its " + std::to_string(FONT_GLYPH_COUNT) +
                          " glyph widths" + (in.atEnd() ? "" : " before a value that is not a number"),
                      widthCount == 0 ? "no glyph has a width, so no text can be seen" : instead);
}

// With no device this only releases. textureName from create says which sheet to load again.
void BitmapFont::restore(Device* device) {
  release();
  if (!device) return;
  device->createVertexBuffer(FONT_VERTEX_BUFFER_BYTES, 0, FVF_SCREEN_COLOR_UV, POOL_SYSTEM_MEMORY, &vertexBuffer);
  loadSheet(device, FORMAT_A4R4G4B4);
}

void BitmapFont::release() {
  // draw skips binding when the pointers match. A stale value could match a later texture made at
  // the same address, which would then never be bound.
  if (texture && currentTexture == texture) currentTexture = nullptr;
  if (texture) texture->release();
  if (vertexBuffer) vertexBuffer->release();
  texture = nullptr;
  vertexBuffer = nullptr;
}

// Widths are fractions of widthScale: two glyphs of 0.5 and 0.25 at scale 20 measure 15 pixels.
float BitmapFont::measure(std::string_view text, float widthScale) const {
  // Counts what draw draws, so a cut text still ends where it is aligned to.
  const size_t characters = std::min(text.size(), static_cast<size_t>(FONT_MAX_CHARACTERS));
  float total = 0;
  // The cast matters: a negative char would index outside the map.
  for (size_t i = 0; i < characters; ++i) total += widthScale * widths[glyphIndex(static_cast<unsigned char>(text[i]))];
  return total;
}

void BitmapFont::draw(std::string_view text, float x, float y, float, float widthScale, float height, float r,
                      float g, float b, float a, uint32_t srcBlend, uint32_t destBlend, Device* device) {
  // The column and row tests also guard the divisions below.
  if (!device || !vertexBuffer || columns < 1 || rows < 1) return;
  device->setRenderState(RS_ZENABLE, 0);
  device->setRenderState(RS_ZWRITEENABLE, 0);
  device->setRenderState(RS_LIGHTING, 0);
  device->setRenderState(RS_FOGENABLE, 0);
  device->setRenderState(RS_ALPHABLENDENABLE, 1);
  setTextureSampling(device);
  device->setTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
  device->setTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
  device->setRenderState(RS_SRCBLEND, srcBlend);
  device->setRenderState(RS_DESTBLEND, destBlend);
  device->setVertexShader(FVF_SCREEN_COLOR_UV);
  device->setStreamSource(0, vertexBuffer, sizeof(ScreenVertex));
  if (texture != currentTexture) {
    device->setTexture(0, texture);
    currentTexture = texture;
  }

  const size_t characters = std::min(text.size(), static_cast<size_t>(FONT_MAX_CHARACTERS));
  uint8_t* bytes = nullptr;
  // The text is written from the start of the buffer, over the previous one, so it is drawn before
  // this function returns. If the lock fails, the closing states are still set.
  if (characters > 0 && succeeded(vertexBuffer->lock(0, 0, &bytes, 0)) && bytes) {
    ScreenVertex* out = reinterpret_cast<ScreenVertex*>(bytes);
    const Color32 colour = packTruncated(r, g, b, a);
    const float cols = static_cast<float>(columns), rowCount = static_cast<float>(rows);
    float pen = 0;
    for (size_t i = 0; i < characters; ++i) {
      const int glyph = glyphIndex(static_cast<unsigned char>(text[i]));
      const float u0 = static_cast<float>(glyph % columns) / cols;
      // Shows just the used part of the cell: glyph 33 on 16 columns starts at 1/16, and with
      // width 0.5 ends at 1.5/16. The advance uses the same width, so narrow glyphs are not
      // stretched.
      const float u1 = u0 + (1 / cols) * widths[glyph];
      const float row = static_cast<float>(glyph / columns);
      // On 7 rows, glyph 33 is in row 2 and runs from 2.06/7 to 3/7.
      const float vTop = (row + kRowInset) / rowCount, vBottom = (row + 1) / rowCount;
      const float advance = widthScale * widths[glyph];
      const float left = x + pen, right = x + pen + advance, top = y, bottom = y + height;
      const ScreenVertex A{left, bottom, kGlyphDepth, 1, colour, u0, vBottom};
      const ScreenVertex B{left, top, kGlyphDepth, 1, colour, u0, vTop};
      const ScreenVertex C{right, bottom, kGlyphDepth, 1, colour, u1, vBottom};
      const ScreenVertex D{right, top, kGlyphDepth, 1, colour, u1, vTop};
      // Both triangles wind the same way, so culling treats them alike.
      const ScreenVertex six[6] = {A, B, C, B, D, C};
      std::copy(six, six + 6, out + i * 6);
      pen += advance;
    }
    vertexBuffer->unlock();
    device->drawPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, static_cast<uint32_t>(2 * characters));
  }

  // Fixed values, not the caller's earlier ones. Lighting and fog stay off and the blend factors
  // stay changed, so later drawing that needs them must set them.
  device->setRenderState(RS_ZWRITEENABLE, 1);
  device->setRenderState(RS_ZENABLE, 1);
  device->setRenderState(RS_ALPHABLENDENABLE, 0);
}

void BitmapFont::drawAligned(std::string_view text, float x, float y, float z, float widthScale, float height,
                             float r, float g, float b, float a, uint32_t srcBlend, uint32_t destBlend,
                             Device* device, int alignment, float shadowOffset) {
  // With x at 320 and text 100 pixels wide, right alignment starts at 220 and centring at 270.
  float start = x;
  switch (alignment) {
    case ALIGN_LEFT:
      break;
    case ALIGN_RIGHT:
      start = x - measure(text, widthScale);
      break;
    case ALIGN_CENTRE:
      start = x - measure(text, widthScale) / 2;
      break;
    default:
      return;
  }
  // The shadow goes first because depth testing is off and the later draw covers it. It shares the
  // text's alpha and fades with it.
  if (shadowOffset != 0)
    draw(text, start + shadowOffset, y + shadowOffset, z, widthScale, height, 100, 0, 100, a, srcBlend, destBlend,
         device);
  draw(text, start, y, z, widthScale, height, r, g, b, a, srcBlend, destBlend, device);
}
