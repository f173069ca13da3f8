/*
 * Renders characters 32 to 126 into the cells of one transparent sheet and measures each glyph's
 * width on the way. The sheet is saved first, then the widths as text in the same glyph order, so
 * a reader can use one index for both.
 */
#include "tools/datagen/font_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "tools/datagen/image.h"
#include "tools/datagen/typeface.h"

namespace datagen {

namespace {
// The game samples a cell from 6 % below its top to its bottom, so the
// glyphs sit inside that band; 26 pixels of the bold face fill it.
constexpr int kGlyphPixels = 26;
constexpr float kCellWidth = static_cast<float>(kFontSheetWidth) / kFontColumns;
// 256 / 7 is not a whole number, about 36.57, so row edges are worked out from the row number and
// not by adding up a rounded height.
constexpr float kCellHeight = static_cast<float>(kFontSheetHeight) / kFontRows;
constexpr int kLeftMargin = 1;
}  // namespace

std::vector<float> writeFont(const std::string& root) {
  Typeface face("DejaVuSans-Bold.ttf", kGlyphPixels);
  Image sheet(kFontSheetWidth, kFontSheetHeight, rgb(1, 1, 1, 0));
  std::vector<float> widths;
  for (int g = 0; g < kFontGlyphs; ++g) {
    int col = g % kFontColumns, row = g / kFontColumns;
    int cellLeft = static_cast<int>(col * kCellWidth);
    float bandTop = (row + 0.06f) * kCellHeight;
    int cellBottom = static_cast<int>(std::floor((row + 1) * kCellHeight));
    int baseline = static_cast<int>(std::lround(bandTop + 1 + face.ascender()));
    GlyphBitmap glyph = face.render(static_cast<char32_t>(32 + g));
    // A negative left bearing is dropped, as it would put ink into the margin or the cell before.
    int ox = cellLeft + kLeftMargin + std::max(0, glyph.left);
    int oy = baseline - glyph.top;
    int inkRight = 0;
    for (int y = 0; y < glyph.rows; ++y) {
      int sy = oy + y;
      if (sy < bandTop || sy >= cellBottom) continue;  // never bleed into the next row
      for (int x = 0; x < glyph.width; ++x) {
        int sx = ox + x;
        if (sx >= cellLeft + static_cast<int>(kCellWidth)) continue;
        float a = glyph.coverage[static_cast<size_t>(y) * glyph.width + x] / 255.0f;
        if (a <= 0) continue;
        sheet.at(sx, sy) = rgb(1, 1, 1, a);
        inkRight = std::max(inkRight, sx - cellLeft + 1);
      }
    }
    // The wider of the advance and the ink plus one column, rounded up to whole pixels and capped
    // at the cell: 15.3 becomes 16, stored as 0.5.
    float right = std::max(static_cast<float>(kLeftMargin) + glyph.advance, static_cast<float>(inkRight) + 1.0f);
    widths.push_back(std::min(1.0f, std::ceil(right) / kCellWidth));
  }
  sheet.save(root + "/textures/font.tga");

  std::ofstream out(root + "/font_size.dat", std::ios::binary);
  if (!out) throw std::runtime_error("cannot write font_size.dat");
  for (size_t i = 0; i < widths.size(); ++i) {
    char number[32];
    // One pixel is 1/32 = 0.03125 of a cell, so five decimals hold these widths exactly.
    std::snprintf(number, sizeof number, "%.5f", static_cast<double>(widths[i]));
    out << number << ((i + 1) % 16 == 0 || i + 1 == widths.size() ? "\n" : " ");
  }
  return widths;
}

}  // namespace datagen
