#pragma once
// All text of the game: quads cut from a glyph sheet of 16 x 7 cells with a
// width for every glyph, drawn in back-buffer pixels left-aligned,
// right-aligned or centred, optionally over a shadow copy. `font` is the one
// shared instance.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graphics.h"

enum TextAlignment : int {
  ALIGN_LEFT = 1,
  ALIGN_RIGHT = 2,
  ALIGN_CENTRE = 3,
};

// Characters one draw can hold: the vertex buffer has six vertices for each.
inline constexpr int FONT_MAX_CHARACTERS = 250;
inline constexpr uint32_t FONT_VERTEX_BUFFER_BYTES = FONT_MAX_CHARACTERS * 6 * 28;
// Room of the width table; "font_size.dat" needs one width per glyph.
inline constexpr int FONT_WIDTH_ROOM = 200;
// The glyphs of the printable characters 32..126.
inline constexpr int FONT_GLYPH_COUNT = 95;
// The glyph of every character the sheet has no picture for: "?".
inline constexpr uint8_t FONT_UNKNOWN_GLYPH = 31;

class BitmapFont {
 public:
  BitmapFont();
  // Holds on to nothing by itself: the shared font outlives the device (it is
  // destroyed at process exit), so the tear-down releases it with `release`.
  ~BitmapFont() = default;
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // Loads the sheet from "textures" (A8R8G8B8, full mip chain) and builds the
  // glyph map; no vertex buffer yet, `restore` makes it.
  void create(const std::string& name, int columns, int rows, float cellWidth, float cellHeight,
              platform::Device* device);
  // Decimal numbers separated by white space, one per glyph from glyph 0,
  // until the end or the first that cannot be read; a missing file reads
  // nothing and values beyond the table's room are ignored. A file that
  // gives fewer widths than there are glyphs is reported on standard error.
  void loadWidths(const std::string& fileName);
  // The vertex buffer and the sheet again, this time as A4R4G4B4.
  void restore(platform::Device* device);
  void release();

  uint8_t glyphIndex(unsigned char character) const { return glyphMap[character]; }
  // The width draw gives the text: its first FONT_MAX_CHARACTERS characters.
  float measure(std::string_view text, float widthScale) const;
  // One line from (x, y); z is not used. A text longer than the vertex
  // buffer is cut at FONT_MAX_CHARACTERS; without a vertex buffer (before
  // `restore`) nothing is drawn.
  void draw(std::string_view text, float x, float y, float z, float widthScale, float height, float r, float g,
            float b, float a, uint32_t srcBlend, uint32_t destBlend, platform::Device* device);
  // alignment: ALIGN_LEFT starts at x, ALIGN_RIGHT ends at x, ALIGN_CENTRE
  // centres on x; any other draws nothing. A shadowOffset other than 0 first
  // draws a copy that far right and down in (100, 0, 100, a).
  void drawAligned(std::string_view text, float x, float y, float z, float widthScale, float height, float r,
                   float g, float b, float a, uint32_t srcBlend, uint32_t destBlend, platform::Device* device,
                   int alignment, float shadowOffset);

  std::string textureName;
  int widthCount = 0;
  int columns = 0, rows = 0;
  float cellWidth = 0, cellHeight = 0;
  platform::Texture* texture = nullptr;
  platform::VertexBuffer* vertexBuffer = nullptr;
  std::array<uint8_t, 256> glyphMap{};
  std::array<float, FONT_WIDTH_ROOM> widths{};

 private:
  void buildGlyphMap();
  void loadSheet(platform::Device* device, platform::Format format);
};

extern BitmapFont font;
