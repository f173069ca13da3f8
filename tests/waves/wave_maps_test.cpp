// A top-down map of every episode whose waves are built from plans, one
// panel per wave: the field's box, each object's start (a dot) and its
// waypoints (a line through them), coloured by kind; a field wave shows a
// ring of rocks. Up in the picture is up the field, away from the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/random.h"
#include "tests/game/world_fixture.h"
#include "waves/wave_plan.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

// Draws each episode that has plans as one PNG of 240-pixel panels, so the starts and paths can be
// judged by eye. The checks themselves only ask that the files are written and that at least two
// episodes were drawn. Each wave is entered through the real sequencer on an emptied world, and
// the panel is read from the global enemies and asteroidFields, not from the plan. PanelView fits
// a scale to the points found, and Picture holds the pixels until the whole episode is drawn.
// COLUMNS times ROWS must cover EPISODE_WAVES, or the last panels fall outside the picture.
constexpr int PANEL = 240, COLUMNS = 5, ROWS = 4;

struct Rgb {
  uint8_t r, g, b;
};

class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), bytes_(static_cast<size_t>(width * height * 3), 16) {}
  // Points outside the picture are dropped here, so the other drawing methods need no bounds
  // checks. The limit is the picture's edge, not the panel's.
  void dot(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &bytes_[static_cast<size_t>((y * width_ + x) * 3)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  void square(int x, int y, int half, Rgb c) {
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) dot(x + dx, y + dy, c);
  }
  void line(int x0, int y0, int x1, int y1, Rgb c) {
    // One step per pixel of the longer axis leaves no gaps. The 1 keeps the division below valid
    // when both ends are the same pixel.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) dot(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, c);
  }
  // Digits of a 3 x 5 font, `scale` pixels a cell.
  void number(int x, int y, int n, int scale, Rgb c) {
    // The top-left cell is bit 14 and the bottom-right one bit 0, row by row. At scale 3 a cell is
    // a 3 x 3 square and digits start 12 pixels apart, which leaves a gap of one cell.
    static constexpr std::array<uint16_t, 10> GLYPHS = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                                        0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
    const std::string digits = std::to_string(n);
    for (size_t i = 0; i < digits.size(); ++i) {
      // Holds for n of zero or more; a minus sign would index outside the table.
      const uint16_t glyph = GLYPHS[static_cast<size_t>(digits[i] - '0')];
      for (int cell = 0; cell < 15; ++cell)
        if (glyph & (1 << (14 - cell)))
          square(x + static_cast<int>(i) * 4 * scale + (cell % 3) * scale, y + (cell / 3) * scale, scale / 2, c);
    }
  }
  bool save(const std::string& name) const {
    return stbi_write_png(testing_support::outputPath(name).c_str(), width_, height_, 3, bytes_.data(), width_ * 3) != 0;
  }

 private:
  int width_, height_;
  std::vector<uint8_t> bytes_;
};

// Colours go to kinds in the order they are first met. The list is static, so a kind keeps its
// colour across all panels and pictures of a run; a ninth kind would share the first one's colour.
Rgb colourOf(const Enemy& object) {
  static const Rgb PALETTE[] = {{90, 200, 255}, {255, 120, 80}, {120, 255, 120}, {255, 230, 90},
                                {220, 120, 255}, {255, 160, 200}, {140, 140, 255}, {200, 255, 220}};
  static std::vector<std::type_index> seen;
  const std::type_index kind = typeid(object);
  auto it = std::find(seen.begin(), seen.end(), kind);
  if (it == seen.end()) it = seen.insert(seen.end(), kind);
  return PALETTE[static_cast<size_t>(it - seen.begin()) % std::size(PALETTE)];
}

// World x and z into a panel whose view holds `points` and the field.
class PanelView {
 public:
  PanelView(int left, int top, const std::vector<Vec3>& points) : left_(left), top_(top) {
    // Starting from a little more than nothing but the field's own box keeps that box in view even
    // for a wave without objects.
    float minX = -500, maxX = 500, minZ = -400, maxZ = 500;
    for (const Vec3& p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    // Far-off exits (stream waypoints 100000 away) would crush the rest.
    minX = std::max(minX, -3000.0f), maxX = std::min(maxX, 3000.0f);
    minZ = std::max(minZ, -3000.0f), maxZ = std::min(maxZ, 9000.0f);
    // One span for both axes keeps the proportions, and the extra tenth leaves a margin. The bare
    // field gives max(1000, 900) * 1.1 = 1100.
    span_ = std::max(maxX - minX, maxZ - minZ) * 1.1f;
    centreX_ = (minX + maxX) / 2, centreZ_ = (minZ + maxZ) / 2;
  }
  // With the bare field, x 500 lands at 500 / 1100 * 240 + 120 = 229 pixels from the panel's left
  // edge, and x -500 at 10.
  int x(float worldX) const { return left_ + static_cast<int>((worldX - centreX_) / span_ * PANEL + PANEL / 2); }
  // The subtraction is turned round because picture rows grow downwards while z grows up the
  // field.
  int y(float worldZ) const { return top_ + static_cast<int>((centreZ_ - worldZ) / span_ * PANEL + PANEL / 2); }

 private:
  int left_, top_;
  float span_ = 1, centreX_ = 0, centreZ_ = 0;
};

class WaveMapsTest : public WorldTest {
 protected:
  void TearDown() override {
    waveSequencer = WaveSequencer{};
    WorldTest::TearDown();
  }
};

void drawWave(Picture& picture, int wave, int left, int top) {
  // Emptying the world first leaves only this wave's objects in the lists. Seeding with the wave's
  // number makes a panel's random places independent of the waves drawn before it.
  deleteWorldObjects();
  placePlayer(Vec3(0, 0, -5000));
  seedRandom(static_cast<unsigned>(wave));
  waveSequencer.setWave(wave);

  std::vector<Vec3> points;
  for (const Enemy* e : enemies) {
    points.push_back(e->frame.position);
    points.insert(points.end(), e->waypoints.begin(), e->waypoints.end());
  }
  const PanelView view(left, top, points);
  const Rgb grey{90, 90, 90};
  // Only the left and top edges are drawn; the neighbouring panels supply the others.
  for (int i = 0; i < PANEL; ++i) picture.dot(left + i, top, grey), picture.dot(left, top + i, grey);
  const int x0 = view.x(-500), x1 = view.x(500), y0 = view.y(500), y1 = view.y(-400);
  picture.line(x0, y0, x1, y0, grey), picture.line(x1, y0, x1, y1, grey);
  picture.line(x1, y1, x0, y1, grey), picture.line(x0, y1, x0, y0, grey);

  for (const Enemy* e : enemies) {
    const Rgb c = colourOf(*e);
    const Rgb dim{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)};
    Vec3 from = e->frame.position;
    for (const Vec3& to : e->waypoints) {
      picture.line(view.x(from.x), view.y(from.z), view.x(to.x), view.y(to.z), dim);
      from = to;
    }
  }
  // A second pass, so that no path covers a start dot.
  for (const Enemy* e : enemies) picture.square(view.x(e->frame.position.x), view.y(e->frame.position.z), 2, colourOf(*e));
  if (!asteroidFields.empty()) {
    for (int a = 0; a < 24; ++a) {
      // The ring is a symbol of fixed size, 60 pixels in radius around the panel's middle with a
      // rock every 15 degrees; it shows no real rock positions.
      const double angle = a * 2 * 3.14159265 / 24;
      picture.square(left + PANEL / 2 + static_cast<int>(60 * std::cos(angle)),
                     top + PANEL / 2 + static_cast<int>(60 * std::sin(angle)), 3, {230, 150, 60});
    }
  }
  picture.number(left + 6, top + 6, wave, 3, {255, 255, 255});
}

TEST_F(WaveMapsTest, OneMapPerEpisode) {
  int maps = 0;
  for (int episode = 1; episode <= LAST_WAVE / EPISODE_WAVES; ++episode) {
    const int first = (episode - 1) * EPISODE_WAVES + 1;
    // An episode counts as planned when its first wave has a plan.
    if (!wavePlan(first)) continue;
    Picture picture(PANEL * COLUMNS + 1, PANEL * ROWS + 1);
    // Panels fill row by row: i = 7 goes to column 2, row 1, at pixel (480, 240).
    for (int i = 0; i < EPISODE_WAVES; ++i) drawWave(picture, first + i, (i % COLUMNS) * PANEL, (i / COLUMNS) * PANEL);
    EXPECT_TRUE(picture.save("wave_map_episode" + std::to_string(episode) + ".png"));
    ++maps;
  }
  EXPECT_GE(maps, 2);
}

}  // namespace
}  // namespace world_test
