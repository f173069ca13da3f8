#pragma once
// The game's bitmap font: "textures/font.tga", a 512 x 256 sheet of 16 x 7
// cells holding the bytes 32..126 in reading order, and "font_size.dat",
// the width of every glyph as a fraction of a cell's width.

#include <string>
#include <vector>

namespace datagen {

constexpr int kFontSheetWidth = 512;
constexpr int kFontSheetHeight = 256;
constexpr int kFontColumns = 16;
constexpr int kFontRows = 7;
constexpr int kFontGlyphs = 95;

// Writes both files under `root`; returns the widths written.
std::vector<float> writeFont(const std::string& root);

}  // namespace datagen
