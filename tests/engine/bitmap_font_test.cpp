/*
 * Checks the bitmap font from its files to its vertices. create() loads the glyph sheet,
 * loadWidths() reads the glyph widths as text, and restore() reloads the sheet in a smaller format
 * and makes the vertex buffer, without which nothing is drawn. The drawing tests use the global
 * font on a recording device and read the quads back from it. Files come from a scratch folder
 * that gameFolder points to during a test.
 */
#include "engine/bitmap_font.h"

#include <filesystem>
#include <string>

#include "engine/game_folder.h"
#include "tests/engine/effects_fixture.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_paths.h"
#include "tests/support/tga_writer.h"

namespace {

using namespace platform;
using effects_test::EffectsTest;

// The font and gameFolder are globals, so the fixture sets them up and puts them back around each
// test.
class BitmapFontTest : public EffectsTest {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, so the font is released before the base
    // fixture is taken down.
    EffectsTest::SetUp();
    savedFolder = gameFolder;
    gameFolder = dir.path().string();
  }
  void TearDown() override {
    font.release();
    gameFolder = savedFolder;
    EffectsTest::TearDown();
  }
  // A 512 x 256 sheet of white glyphs, the layout the game's font has.
  void writeSheet() {
    // The sheet is 16 columns by 7 rows, so a cell is 32 wide and 256 / 7, about 36.57, high: the
    // numbers passed to create(). Its 112 cells have room for the 95 glyphs.
    testing_support::writeTga(dir / "textures/font.tga", 512, 256, std::vector<uint32_t>(512 * 256, 0xFFFFFFFF));
  }
  // Takes the font through its full sequence. Call writeSheet() first if a texture is wanted; an
  // empty text gives no widths, and the test then fills them in itself.
  void makeFont(const std::string& widthsText) {
    dir.write("font_size.dat", widthsText);
    font.create("font.tga", 16, 7, 32, 36.571430f, device.get());
    font.loadWidths("font_size.dat");
    font.restore(device.get());
  }
  // at() throws when there was no such draw, where plain indexing would read past the end.
  std::vector<ScreenVertex> glyphVertices(size_t draw) { return verticesOf<ScreenVertex>(device->draws.at(draw)); }

  testing_support::TempDir dir;
  std::string savedFolder;
};

TEST(BitmapFontGlyphs, PrintableCharactersHaveTheirGlyphsAndTheRestShowQuestionMarks) {
  const BitmapFont& f = font;
  struct Case {
    unsigned char character;
    int glyph;
  };
  // Codes 32 to 126 map to the code less 32: 'A' is 65 - 32 = 33 and '~' is 126 - 32 = 94.
  // Anything outside shows '?', 63 - 32 = 31.
  const Case cases[] = {{' ', 0}, {'!', 1}, {'?', 31}, {'A', 33}, {'a', 65}, {'~', 94},
                        {0, 31},  {31, 31}, {127, 31}, {128, 31}, {200, 31}, {255, 31}};
  for (const Case& c : cases) EXPECT_EQ(f.glyphIndex(c.character), c.glyph) << int(c.character);
}

TEST_F(BitmapFontTest, WidthsFileIsReadUntilItEndsOrAValueFails) {
  struct Case {
    std::string text;
    int count;
    float first, last;  // widths[0] and widths[count - 1] when count > 0
  };
  std::string many;
  // More numbers than the table holds. widthCount still counts all 250, so it can exceed the table
  // and must be limited before it is used as an index.
  for (int i = 0; i < 250; ++i) many += std::to_string(i) + " ";
  const Case cases[] = {
      {"0.5 0.25\n0.75\n", 3, 0.5f, 0.75f},
      {"0.5 0.25 oops 0.75", 2, 0.5f, 0.25f},
      {"", 0, 0, 0},
      {many, 250, 0, 199},  // only the table's 200 are kept
  };
  for (const Case& c : cases) {
    BitmapFont f;
    dir.write("font_size.dat", c.text);
    f.loadWidths("font_size.dat");
    EXPECT_EQ(f.widthCount, c.count) << c.text.substr(0, 20);
    // With no widths read, the index of the last one would be -1.
    if (c.count == 0) continue;
    EXPECT_FLOAT_EQ(f.widths[0], c.first);
    EXPECT_FLOAT_EQ(f.widths[std::min(c.count, FONT_WIDTH_ROOM) - 1], c.last);
  }
  BitmapFont missing;
  missing.widths[0] = 0.5f;
  // A missing file leaves the widths already in the table as they were.
  missing.loadWidths("no_such_file.dat");
  EXPECT_FLOAT_EQ(missing.widths[0], 0.5f);
}

TEST_F(BitmapFontTest, WidthsTooFewForTheGlyphsAreSaid) {
  // The menus need every glyph's width: without them no label can be seen
  // or clicked, so the player is told which file to mend.
  std::string all;
  for (int i = 0; i < FONT_GLYPH_COUNT; ++i) all += "0.5 ";
  const std::string path = (dir / "font_size.dat").string();
  struct Case {
    // Names the case in the failure trace.
    const char* name;
    std::string text;  // "<none>": no file
    std::string said;  // after "Kelvane: <path>: "; empty: nothing
  } cases[] = {
      {"every glyph", all, ""},
      {"missing", "<none>", "is missing; no glyph has a width, so no text can be seen\n"},
      {"empty", "", "holds 0 of its 95 glyph widths; no glyph has a width, so no text can be seen\n"},
      {"garbage", "\x7f\x01garbage",
       "holds 0 of its 95 glyph widths before a value that is not a number; no glyph has a width, so no text "
       "can be seen\n"},
      {"cut short", "0.5 0.25 0.75",
       "holds 3 of its 95 glyph widths; glyphs without a width take no room and cannot be seen\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the file of the case before would still be there for the "missing" one.
    std::filesystem::remove(path);
    if (c.text != "<none>") dir.write("font_size.dat", c.text);
    BitmapFont f;
    // Collects what loadWidths() reports while it runs, to compare the whole message, path
    // included.
    const std::string said = testing_support::reportsOf([&] { f.loadWidths("font_size.dat"); });
    EXPECT_EQ(said, c.said.empty() ? "" : "Kelvane: " + path + ": " + c.said);
  }
}

TEST_F(BitmapFontTest, SheetIsLoadedAgainAsSixteenBitByRestore) {
  writeSheet();
  font.create("font.tga", 16, 7, 32, 36.571430f, device.get());
  SurfaceDesc desc;
  ASSERT_NE(font.texture, nullptr);
  font.texture->getLevelDesc(0, &desc);
  EXPECT_EQ(desc.format, FORMAT_A8R8G8B8);
  EXPECT_EQ(desc.width, 512u);
  // create() alone makes no vertex buffer; that is left to restore().
  EXPECT_EQ(font.vertexBuffer, nullptr);
  font.restore(device.get());
  ASSERT_NE(font.texture, nullptr);
  font.texture->getLevelDesc(0, &desc);
  EXPECT_EQ(desc.format, FORMAT_A4R4G4B4);
  ASSERT_NE(font.vertexBuffer, nullptr);
  // Room for 250 glyphs: 250 x 6 vertices x 28 bytes = 42000.
  EXPECT_EQ(font.vertexBuffer->length(), 42000u);
}

TEST_F(BitmapFontTest, SheetIsFoundWhateverItsLetterCase) {
  // The file is Font.TGA and the name asked for font.tga, which differ on a file system that minds
  // letter case.
  testing_support::writeTga(dir / "textures/Font.TGA", 512, 256, std::vector<uint32_t>(512 * 256, 0xFFFFFFFF));
  font.create("font.tga", 16, 7, 32, 36.571430f, device.get());
  EXPECT_NE(font.texture, nullptr);
}

TEST_F(BitmapFontTest, GlyphQuadsSampleTheirCellsByWidth) {
  writeSheet();
  makeFont("");
  // Two different widths, so a mistake in stepping from one glyph to the next shows.
  font.widths[33] = 0.5f;  // 'A'
  font.widths[34] = 0.75f;  // 'B'
  font.draw("AB", 10, 20, 0, 40, 30, 255, 128, 0, 200, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device.get());
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.type, PRIMITIVE_TRIANGLE_LIST);
  // Two triangles a glyph, and both glyphs go in a single draw.
  EXPECT_EQ(draw.primitiveCount, 4u);
  EXPECT_EQ(draw.state.textures[0], font.texture);
  EXPECT_EQ(draw.state.vertexShader, uint32_t{FVF_SCREEN_COLOR_UV});
  EXPECT_EQ(renderState(draw, RS_ZENABLE), 0u);
  EXPECT_EQ(renderState(draw, RS_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(renderState(draw, RS_DESTBLEND), uint32_t{BLEND_INVSRCALPHA});
  EXPECT_EQ(stageState(draw, TSS_COLOROP), uint32_t{TOP_MODULATE});
  EXPECT_EQ(device->state.renderStates[RS_ZENABLE], 1u);  // put back afterwards
  EXPECT_EQ(device->state.renderStates[RS_ALPHABLENDENABLE], 0u);

  // 'A' is glyph 33: column 1 of row 2.
  const auto v = glyphVertices(0);
  ASSERT_EQ(v.size(), 12u);
  // A = left bottom, B = left top, C = right bottom, B, D = right top, C.
  EXPECT_FLOAT_EQ(v[0].x, 10);
  EXPECT_FLOAT_EQ(v[0].y, 50);
  EXPECT_FLOAT_EQ(v[1].y, 20);
  EXPECT_FLOAT_EQ(v[2].x, 30);  // 40 x 0.5
  EXPECT_FLOAT_EQ(v[4].x, 30);
  EXPECT_FLOAT_EQ(v[0].u, 1.0f / 16);
  // The width cuts the cell as well as the quad: at 0.5 only the left half of the cell is sampled,
  // so the glyph is not squeezed.
  EXPECT_FLOAT_EQ(v[2].u, 1.0f / 16 + 0.5f / 16);
  // The top edge lies 0.06 of a cell below the start of row 2, while the bottom edge is exactly
  // the start of row 3.
  EXPECT_FLOAT_EQ(v[1].v, 2.06f / 7);
  EXPECT_FLOAT_EQ(v[0].v, 3.0f / 7);
  EXPECT_FLOAT_EQ(v[0].z, -2.0f);
  EXPECT_FLOAT_EQ(v[0].rhw, 1.0f);
  // Packed as alpha, red, green, blue: 200, 255, 128, 0 are C8, FF, 80, 00.
  EXPECT_EQ(v[0].colour, 0xC8FF8000u);
  EXPECT_FLOAT_EQ(v[6].x, 30);  // 'B' starts where 'A' ended
  // 30 + 40 x 0.75 = 60.
  EXPECT_FLOAT_EQ(v[8].x, 60);
}

TEST_F(BitmapFontTest, AlignedTextAndItsShadow) {
  writeSheet();
  makeFont("");
  for (float& w : font.widths) w = 0.5f;
  struct Case {
    int alignment;
    float textLeft;
  };
  // "abcd" at width scale 20 measures 40.
  const Case cases[] = {{ALIGN_LEFT, 500}, {ALIGN_RIGHT, 460}, {ALIGN_CENTRE, 480}};
  // The x given is the left end, the right end or the middle of the text: 500, 500 - 40 = 460, or
  // 500 - 20 = 480.
  for (const Case& c : cases) {
    device->draws.clear();
    font.drawAligned("abcd", 500, 100, 0, 20, 30, 255, 255, 0, 77, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device.get(),
                     c.alignment, 2);
    ASSERT_EQ(device->draws.size(), 2u);
    // The shadow is drawn first so that the text lies over it.
    const auto shadow = glyphVertices(0), text = glyphVertices(1);
    EXPECT_FLOAT_EQ(shadow[0].x, c.textLeft + 2) << c.alignment;
    EXPECT_FLOAT_EQ(shadow[1].y, 102) << c.alignment;
    // The last vertex is the right bottom corner of the last glyph: the left edge, plus the offset
    // of 2, plus the 40 measured.
    EXPECT_FLOAT_EQ(shadow.back().x, c.textLeft + 42) << c.alignment;
    EXPECT_EQ(shadow[0].colour, 0x4D640064u);  // (100, 0, 100) with the text's alpha
    EXPECT_FLOAT_EQ(text[0].x, c.textLeft) << c.alignment;
    EXPECT_FLOAT_EQ(text.back().x, c.textLeft + 40) << c.alignment;
    EXPECT_EQ(text[0].colour, 0x4DFFFF00u);
  }
  device->draws.clear();
  font.drawAligned("abcd", 500, 100, 0, 20, 30, 255, 255, 0, 77, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device.get(), 4,
                   2);
  font.drawAligned("abcd", 500, 100, 0, 20, 30, 255, 255, 0, 77, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device.get(),
                   ALIGN_LEFT, 0);
  // The draws of both calls are counted together: the first adds none, the second only its text.
  EXPECT_EQ(device->draws.size(), 1u);  // unknown alignment nothing, no offset no shadow
}

TEST_F(BitmapFontTest, EmptyAndOverlongTextsStayWithinTheBuffer) {
  writeSheet();
  // A single width is enough here, as it belongs to the space, glyph 0, the one character these
  // texts use.
  makeFont("0.5");
  EXPECT_FLOAT_EQ(font.measure("", 20), 0);
  font.drawAligned("", 500, 100, 0, 20, 30, 255, 255, 255, 255, BLEND_ONE, BLEND_ONE, device.get(), ALIGN_CENTRE, 2);
  EXPECT_TRUE(device->draws.empty());
  // At the limit, one over it and far over it: 250 glyphs, 500 triangles, are drawn and the rest
  // is cut off.
  for (size_t length : {250u, 251u, 1000u}) {
    device->draws.clear();
    font.draw(std::string(length, ' '), 0, 0, 0, 1, 1, 255, 255, 255, 255, BLEND_ONE, BLEND_ONE, device.get());
    ASSERT_EQ(device->draws.size(), 1u) << length;
    EXPECT_EQ(device->draws[0].primitiveCount, 500u) << length;
  }

  // Aligned text is placed for the characters drawn: 300 right-aligned at 1000 end there.
  EXPECT_FLOAT_EQ(font.measure(std::string(300, ' '), 4), 500);
  for (const auto& [alignment, start] : {std::pair{ALIGN_RIGHT, 500.0f}, std::pair{ALIGN_CENTRE, 750.0f}}) {
    device->draws.clear();
    font.drawAligned(std::string(300, ' '), 1000, 0, 0, 4, 1, 255, 255, 255, 255, BLEND_ONE, BLEND_ONE, device.get(),
                     alignment, 0);
    ASSERT_EQ(device->draws.size(), 1u);
    const auto v = glyphVertices(0);
    EXPECT_FLOAT_EQ(v.front().x, start) << alignment;
    EXPECT_FLOAT_EQ(v.back().x, start + 500) << alignment;
  }
}

TEST_F(BitmapFontTest, NothingIsDrawnBeforeRestoreAndAMissingSheetDrawsPlainQuads) {
  font.create("font.tga", 16, 7, 32, 36.571430f, device.get());  // no sheet written
  // Only create() has run, so there is no vertex buffer yet and draw() does nothing.
  font.draw("Hi", 0, 0, 0, 10, 10, 255, 255, 255, 255, BLEND_ONE, BLEND_ONE, device.get());
  EXPECT_TRUE(device->draws.empty());
  font.restore(device.get());
  EXPECT_EQ(font.texture, nullptr);
  // Another texture is made current first, so the null below shows that draw() sets the state
  // itself when the font has no sheet.
  currentTexture = placeEffectTexture("other.jpg");
  font.draw("Hi", 0, 0, 0, 10, 10, 255, 255, 255, 255, BLEND_ONE, BLEND_ONE, device.get());
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].state.textures[0], nullptr);
  EXPECT_EQ(currentTexture, nullptr);
}

}  // namespace
