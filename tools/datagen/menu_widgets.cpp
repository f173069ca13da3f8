/*
 * Paints the menu's pictures and writes the frame lists that name them, all into the "int" folder
 * under the given root. Small painters each return a finished image; the entry point at the bottom
 * passes them to a local collector, which saves each picture, writes each list and records the
 * names for the caller. Seeds are fixed numbers, so a picture's pattern changes only when its seed
 * or its painter does. Pictures that need see-through parts are saved as TGA, the opaque ones as
 * JPEG, which holds no alpha.
 */
#include "tools/datagen/menu_widgets.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "tools/datagen/image.h"
#include "tools/datagen/int_writer.h"
#include "tools/datagen/noise.h"
#include "tools/datagen/output.h"
#include "tools/datagen/rng.h"
#include "tools/datagen/screen_textures.h"
#include "tools/datagen/typeface.h"

namespace datagen {

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
// Filled by a call when the program starts, since `rgb` is not constexpr; static initialisers in
// other files must not depend on it.
const Rgba kFrameBlue = rgb(0.35f, 0.55f, 0.9f);

// Virtual menu units (1000 x 750) to pixels of a full-screen picture.
int px(float x) { return static_cast<int>(std::lround(x * kScreenW / 1000.0f)); }
// Both axes scale by 1.024, so shapes keep their proportions: `px(980)` is 1003.52, rounded to
// 1004, and `py(750)` is 768, the full height.
int py(float y) { return static_cast<int>(std::lround(y * kScreenH / 750.0f)); }

// The border goes on after the tint, so it keeps its full colour whatever `alpha` is.
void panel(Image& img, int x0, int y0, int x1, int y1, float alpha) {
  img.blendRect(x0, y0, x1, y1, rgb(0.02f, 0.04f, 0.1f), alpha);
  img.frameRect(x0, y0, x1, y1, 2, kFrameBlue);
}

// Title and motto are placed at 350, the middle of the 700 units left of the button panel.
Image mainBackground() {
  Image img = starfield(kScreenW, kScreenH, 301, rgb(0.3f, 0.2f, 0.9f), rgb(0.9f, 0.4f, 0.6f));
  drawTitle(img, px(350), py(340), 120);
  Typeface face("DejaVuSans.ttf", 24);
  face.drawCentred(img, px(350), py(400), "defend the home world", rgb(0.6f, 0.75f, 1));
  panel(img, px(700), py(60), px(990), py(650), 0.55f);
  // One outline per button row, from 10 units above y to 48 below. Rows lie at least 97 units
  // apart and an outline is 58 high, so neighbours never touch.
  for (float y : {89.0f, 192.0f, 292.0f, 392.0f, 489.0f, 589.0f})
    img.frameRect(px(720), py(y - 10), px(970), py(y + 48), 1, scaled(kFrameBlue, 0.6f));
  return img;
}

Image pageBackground(uint64_t seed, Rgba tint, const std::string& heading) {
  Image img = starfield(kScreenW, kScreenH, seed, tint, rgb(0.4f, 0.8f, 0.9f));
  // Darkens only the stars: frame, title and heading are drawn afterwards and stay bright.
  img.blendRect(0, 0, kScreenW, kScreenH, rgb(0, 0, 0), 0.25f);
  img.frameRect(px(20), py(20), px(980), py(730), 3, kFrameBlue);
  drawTitle(img, px(200), py(95), 56);
  if (!heading.empty()) {
    // Up to 90 pixels high, and narrow enough to keep clear of the frame.
    const float room = static_cast<float>(px(980) - px(20) - 2 * px(40));
    // Shrinks the font a pixel at a time until the heading fits in `room`, which is 1004 - 20 - 82
    // = 902 pixels. The search stops at size 12 even if the text is still too wide, so a very long
    // heading would run over.
    int size = 90;
    while (size > 12 && Typeface("DejaVuSans-Bold.ttf", size).measure(heading) > room) --size;
    Typeface face("DejaVuSans-Bold.ttf", size);
    face.drawCentred(img, px(500), py(330), heading, rgb(1, 0.9f, 0.4f));
  }
  return img;
}

Image dialogBox() {
  Image img(512, 384, rgb(0.05f, 0.08f, 0.16f));
  TileNoise noise(311, 4);
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 512; ++x) {
      float n = noise.fractal(x / 128.0f, y / 96.0f, 3);
      img.at(x, y) = rgb(0.04f + 0.05f * n, 0.07f + 0.06f * n, 0.15f + 0.08f * n);
    }
  img.frameRect(0, 0, 512, 384, 6, kFrameBlue);
  img.frameRect(10, 10, 502, 374, 1, scaled(kFrameBlue, 0.6f));
  drawTitle(img, 256, 52, 36);
  return img;
}

Image chooseEpisodeBackground() {
  Image img = pageBackground(321, rgb(0.2f, 0.6f, 0.5f), "");
  panel(img, px(530), py(140), px(920), py(530), 0.7f);
  return img;
}

// Two calls with the same seed give the same stars and continents, so frames of one world differ
// only by `shift` and `twinkle`. A shift of 0.01 turns the globe by a hundredth of a full turn,
// 3.6 degrees.
Image planet(uint64_t seed, Rgba land, Rgba sea, float shift, bool twinkle) {
  Image img = starfield(256, 256, seed, scaled(sea, 0.5f), land);
  Rng rng(seed + 7);
  // The glows are added before the globe, whose pixels are then overwritten, so they show only
  // around it.
  if (twinkle)
    for (int i = 0; i < 12; ++i) img.addGlow(rng.range(0, 256), rng.range(0, 256), 2.5f, rgb(1, 1, 1), 2.0f);
  TileNoise surface(seed, 4);
  const float cx = 128, cy = 128, r = 92;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      float d2 = dx * dx + dy * dy;
      // Handling everything outside the disc here also keeps the square root and arcsine below
      // within their domains. The rim fades to nothing at 1/12 of the radius, about 7.7 pixels
      // out.
      if (d2 >= 1) {
        // A thin blue rim of atmosphere.
        float rim = std::max(0.0f, 1 - (std::sqrt(d2) - 1) * 12);
        img.addPixel(x, y, scaled(sea, 0.6f), rim * rim);
        continue;
      }
      float dz = std::sqrt(1 - d2);
      // Longitude turns with `shift`, so a second frame shows the world turned.
      float lon = std::atan2(dx, dz) / 6.2831853f + 0.5f + shift, lat = std::asin(dy) / 3.14159265f + 0.5f;
      float n = surface.fractal(lon * 4, lat * 4, 4);
      // Land whitens towards the poles from |dy| = 0.8, reaching 80% white at the very edge; sea
      // keeps its colour at any latitude.
      Rgba ground = n > 0.52f ? mix(land, rgb(1, 1, 1), std::max(0.0f, (std::fabs(dy) - 0.8f) * 4)) : sea;
      // Light falls from the upper left and the front. The centre gets 0.2 + 0.9 * 0.7 = 0.83, and
      // the floor of 0.05 keeps the night side from going fully black.
      float light = std::clamp(0.2f + 0.9f * (dz * 0.7f - dx * 0.4f - dy * 0.3f), 0.05f, 1.0f);
      img.at(x, y) = scaled(ground, light);
    }
  return img;
}

Image staticNoise(uint64_t seed) {
  Image img(128, 128);
  Rng rng(seed);
  for (int y = 0; y < 128; ++y) {
    // Drawn once per row, so about one row in ten is brighter along its whole width.
    float band = rng.chance(0.1f) ? 0.35f : 0.0f;
    for (int x = 0; x < 128; ++x) {
      // Squaring pushes most values towards dark. With draws up to 1 the brightest is 0.6 + 0.35 =
      // 0.95, so nothing clips.
      float v = std::pow(rng.unit(), 2.0f) * 0.6f + band;
      img.at(x, y) = rgb(v * 0.8f, v, v * 0.9f);
    }
  }
  return img;
}

Image cursorArrow() {
  Image img(64, 64, rgb(0, 0, 0, 0));
  // The game draws the cursor with its top-left corner at the pointer, so
  // the tip is the top-left pixel itself.
  const float tip[2] = {0, 0}, left[2] = {0, 44}, right[2] = {32, 32};
  img.fillTriangle(tip[0], tip[1], left[0], left[1], right[0], right[1], rgb(0.75f, 0.95f, 0.8f, 1));
  // The tail comes before the outlines, so the arrowhead's lower edge runs across it.
  img.blendLine(12, 28, 24, 52, 7, rgb(0.75f, 0.95f, 0.8f, 1));
  img.blendLine(tip[0], tip[1], left[0], left[1], 2, rgb(0.1f, 0.3f, 0.15f, 1));
  img.blendLine(left[0], left[1], right[0], right[1], 2, rgb(0.1f, 0.3f, 0.15f, 1));
  img.blendLine(right[0], right[1], tip[0], tip[1], 2, rgb(0.1f, 0.3f, 0.15f, 1));
  return img;
}

// A round-cornered button face; `level` 0 idle, 1 hover, 2 bright hover, 3 pressed.
Image buttonFace(int w, int h, int level) {
  Image img(w, h, rgb(0, 0, 0, 0));
  const Rgba faces[4] = {rgb(0.1f, 0.3f, 0.5f, 0.9f), rgb(0.2f, 0.5f, 0.75f, 0.95f), rgb(0.3f, 0.65f, 0.9f, 1),
                         rgb(0.05f, 0.2f, 0.35f, 1)};
  float rad = std::min(w, h) * 0.2f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance past the centre of the nearest corner circle, zero between the circles. Measuring
      // from x on the left and x + 1 on the right keeps both sides alike: for w = 64, columns 0
      // and 63 both give 12.8.
      float dx = std::max({0.0f, rad - x, x + 1 - (w - rad)}), dy = std::max({0.0f, rad - y, y + 1 - (h - rad)});
      float d = std::hypot(dx, dy);
      // Pixels beyond the corner arc keep the transparent fill.
      if (d > rad) continue;
      Rgba c = faces[level];
      if (d > rad - 2 || x < 2 || y < 2 || x >= w - 2 || y >= h - 2) c = rgb(0.6f, 0.85f, 1, 1);
      img.at(x, y) = c;
    }
  return img;
}

// `sx` mirrors one wedge for both directions. Its tip is at fx = -16 and its base at 14, where it
// reaches 30 * 0.65 = 19.5 pixels up and down.
Image arrowButton(int level, bool pointsLeft) {
  Image img = buttonFace(64, 64, level);
  float sx = pointsLeft ? 1.0f : -1.0f;
  const Rgba mark = level == 3 ? rgb(0.6f, 0.8f, 0.6f) : rgb(0.7f, 1, 0.7f);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float fx = (x + 0.5f - 32) * sx, fy = y + 0.5f - 32;
      if (fx > -16 && fx < 14 && std::fabs(fy) < (fx + 16) * 0.65f) img.at(x, y) = rgb(mark.r, mark.g, mark.b, 1);
    }
  return img;
}

Image checkBox(bool ticked, bool hover) {
  Image img = buttonFace(64, 64, hover ? 1 : 0);
  if (ticked) {
    img.blendLine(16, 34, 28, 48, 7, rgb(0.5f, 1, 0.5f, 1));
    img.blendLine(28, 48, 50, 16, 7, rgb(0.5f, 1, 0.5f, 1));
  }
  return img;
}

// Discs are stacked from large to small: radius 29 under 26 leaves a ring 3 pixels wide.
Image radioButton(bool selected, bool hover) {
  Image img(64, 64, rgb(0, 0, 0, 0));
  img.blendDisc(32, 32, 29, rgb(0.6f, 0.85f, 1, 1));
  img.blendDisc(32, 32, 26, hover ? rgb(0.2f, 0.5f, 0.75f, 1) : rgb(0.1f, 0.3f, 0.5f, 1));
  if (selected) img.blendDisc(32, 32, 13, rgb(0.5f, 1, 0.5f, 1));
  return img;
}

// `level` must be 0 to 2: there are three colours here, not four as in `buttonFace`.
Image knob(int level) {
  Image img(32, 32, rgb(0, 0, 0, 0));
  const Rgba c[3] = {rgb(0.8f, 0.85f, 0.9f, 1), rgb(0.7f, 1, 0.75f, 1), rgb(1, 0.9f, 0.5f, 1)};
  img.blendDisc(16, 16, 14, rgb(0.2f, 0.3f, 0.4f, 1));
  img.blendDisc(16, 16, 12, c[level]);
  img.blendDisc(12, 12, 4, rgb(1, 1, 1, 1));
  return img;
}

Image sliderTrack() {
  Image img(256, 16, rgb(0, 0, 0, 0));
  img.fillRect(0, 4, 256, 12, rgb(0.1f, 0.2f, 0.35f, 0.9f));
  img.frameRect(0, 4, 256, 12, 1, rgb(0.5f, 0.75f, 1, 1));
  // Marks at 0, 32, ... 224, taller than the bar; the right end gets none.
  for (int x = 0; x < 256; x += 32) img.fillRect(x, 0, x + 2, 16, rgb(0.5f, 0.75f, 1, 0.8f));
  return img;
}

Image boxFrame(int w, int h, Rgba border) {
  Image img(w, h, rgb(0.02f, 0.05f, 0.12f, 0.6f));
  img.frameRect(0, 0, w, h, 3, border);
  return img;
}

struct WidgetSet {
  std::string folder;
  WidgetFiles files;
  std::set<std::string> pictures;
  void picture(const Image& img, const std::string& name) {
    img.save(folder + "/" + name);
    // Saving a name twice overwrites the file but counts it once, so `files.pictures` holds
    // distinct names, which the room check at the end relies on.
    if (pictures.insert(name).second) files.pictures.push_back(name);
  }
  // Does not check that the frames were saved: each name listed here needs its own `picture` call.
  void list(const std::string& name, const WidgetFrames& frames) {
    writeText(folder + "/" + name, intFileText(frames));
    files.lists.push_back(name);
  }
  // One picture in every state: backgrounds and boxes also show a frame when
  // clicked, as every widget does.
  void still(const std::string& listName, const Image& img, const std::string& pictureName) {
    picture(img, pictureName);
    list(listName, {{pictureName}, {pictureName}, {pictureName}});
  }
};

}  // namespace

WidgetFiles writeMenuWidgets(const std::string& root) {
  WidgetSet w{root + "/int", {}, {}};

  w.still("arrow.int", cursorArrow(), "arrow.tga");
  for (bool left : {true, false}) {
    std::string stem = left ? "arrow_left" : "arrow_right";
    w.picture(arrowButton(0, left), stem + ".tga");
    w.picture(arrowButton(1, left), stem + "_hover.tga");
    w.picture(arrowButton(2, left), stem + "_glow.tga");
    w.picture(arrowButton(3, left), stem + "_press.tga");
    // Hovering alternates two pictures, so the button pulses; the other states hold one.
    w.list(stem + ".int", {{stem + ".tga"}, {stem + "_hover.tga", stem + "_glow.tga"}, {stem + "_press.tga"}});
  }
  for (bool full : {false, true}) {
    std::string check = full ? "check_full" : "check_free", radio = full ? "radio_full" : "radio_free";
    w.picture(checkBox(full, false), check + ".tga");
    w.picture(checkBox(full, true), check + "_hover.tga");
    w.list(check + ".int", {{check + ".tga"}, {check + "_hover.tga"}, {check + "_hover.tga"}});
    w.picture(radioButton(full, false), radio + ".tga");
    w.picture(radioButton(full, true), radio + "_hover.tga");
    w.list(radio + ".int", {{radio + ".tga"}, {radio + "_hover.tga"}, {radio + "_hover.tga"}});
  }
  w.still("chooseepisode.int", chooseEpisodeBackground(), "chooseepisode.jpg");
  w.picture(boxFrame(256, 32, rgb(0.4f, 0.65f, 1, 1)), "edit.tga");
  w.picture(boxFrame(256, 32, rgb(0.6f, 1, 0.6f, 1)), "edit_hover.tga");
  w.list("edit.int", {{"edit.tga"}, {"edit_hover.tga"}, {"edit_hover.tga"}});

  const Rgba lands[5] = {rgb(0.3f, 0.6f, 0.25f), rgb(0.75f, 0.55f, 0.3f), rgb(0.85f, 0.85f, 0.9f), rgb(0.6f, 0.2f, 0.15f),
                         rgb(0.5f, 0.3f, 0.7f)};
  const Rgba seas[5] = {rgb(0.15f, 0.3f, 0.7f), rgb(0.5f, 0.3f, 0.15f), rgb(0.3f, 0.5f, 0.7f), rgb(0.25f, 0.05f, 0.05f),
                        rgb(0.15f, 0.1f, 0.35f)};
  for (int i = 0; i < 5; ++i) {
    std::string n = "episode" + std::to_string(i + 1);
    // The episode choice looks at the first idle frame's name, so it comes first.
    w.picture(planet(401 + i, lands[i], seas[i], 0, false), n + ".jpg");
    w.picture(planet(401 + i, lands[i], seas[i], 0.01f, true), n + "_b.jpg");
    w.list(n + ".int", {{n + ".jpg", n + "_b.jpg"}, {n + ".jpg"}, {n + ".jpg"}});
  }
  w.still("episodedone.int", pageBackground(331, rgb(0.2f, 0.4f, 0.9f), "EPISODE COMPLETE"), "episodedone.jpg");
  w.still("main_background.int", mainBackground(), "main_background.jpg");
  w.still("main_background2.int", pageBackground(341, rgb(0.5f, 0.2f, 0.7f), ""), "main_background2.jpg");
  w.still("main_background3.int", dialogBox(), "main_background3.jpg");
  std::vector<std::string> noise;
  for (int i = 0; i < 4; ++i) {
    noise.push_back("noise" + std::to_string(i) + ".jpg");
    w.picture(staticNoise(351 + i), noise.back());
  }
  // Only the idle state runs through all four pictures; hovered or pressed, the static stands
  // still.
  w.list("noise.int", {noise, {noise[0]}, {noise[0]}});
  w.picture(knob(0), "pimpochka.tga");
  w.picture(knob(1), "pimpochka_hover.tga");
  w.picture(knob(2), "pimpochka_press.tga");
  w.list("pimpochka.int", {{"pimpochka.tga"}, {"pimpochka_hover.tga"}, {"pimpochka_press.tga"}});
  w.still("ramka1.int", boxFrame(512, 64, rgb(0.4f, 0.65f, 1, 1)), "ramka1.tga");
  w.still("slider.int", sliderTrack(), "slider.tga");
  w.still("youwin.int", pageBackground(361, rgb(0.9f, 0.6f, 0.1f), "YOU WIN"), "youwin.jpg");

  // Counts distinct pictures, at present 44 for 23 lists. It runs after everything is written, so
  // on failure the files stay on disk while the exception ends the run with an error.
  if (w.files.pictures.size() > static_cast<size_t>(kWidgetTextureRoom))
    throw std::runtime_error("more widget pictures than the widget texture table holds");
  return w.files;
}

}  // namespace datagen
