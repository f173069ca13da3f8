/*
 * Paints the flat screen pictures procedurally and saves them under the "textures" folder of the
 * given root. The public entry builds each picture in memory from a few helpers (noise backdrop,
 * metal panel, shaded bar, icon), draws details over it and hands it to one picture sink, whose
 * recorded names it returns. Later drawing covers earlier drawing, so backdrops come first and
 * text last. Randomness comes from fixed seeds, so changing a seed, or the order of random draws,
 * changes the pictures.
 */
#include "tools/datagen/screen_textures.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/noise.h"
#include "tools/datagen/output.h"
#include "tools/datagen/rng.h"
#include "tools/datagen/typeface.h"

namespace datagen {

Image starfield(int width, int height, uint64_t seed, Rgba nebula, Rgba second) {
  Image img(width, height, rgb(0.01f, 0.01f, 0.03f));
  TileNoise cloud(seed, 4), detail(seed + 1, 8);
  // One picture spans exactly one noise period on each axis: x * sx runs over 0..4 for the cloud,
  // and the doubled coordinates run over 0..8 for the detail. Both therefore meet themselves at
  // the opposite edge; changing a period without its scale would open a seam.
  float sx = 4.0f / static_cast<float>(width), sy = 4.0f / static_cast<float>(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float n = cloud.fractal(x * sx, y * sy, 5);
      float m = detail.fractal(x * sx * 2, y * sy * 2, 4);
      // The thresholds leave much of the sky dark: cloud noise up to 0.45 gives a = 0 and about
      // 0.905 saturates it, while detail noise starts to count above 0.55 and reaches at most 0.9.
      float a = std::clamp((n - 0.45f) * 2.2f, 0.0f, 1.0f), b = std::clamp((m - 0.55f) * 2.0f, 0.0f, 1.0f);
      Rgba& p = img.at(x, y);
      // The second tint is multiplied by a as well as b, so it appears only inside the nebula and
      // not as separate patches on empty sky.
      p.r += nebula.r * a * 0.45f + second.r * b * a * 0.3f;
      p.g += nebula.g * a * 0.45f + second.g * b * a * 0.3f;
      p.b += nebula.b * a * 0.45f + second.b * b * a * 0.3f;
    }
  Rng rng(seed);
  // One star for every 300 pixels: a 512 x 512 picture gets 873.
  int stars = width * height / 300;
  for (int i = 0; i < stars; ++i) {
    // Each random draw is a separate step here, which fixes their order. Moved into one call's
    // argument list, they could be evaluated in a different order by another compiler.
    float x = rng.range(0, static_cast<float>(width)), y = rng.range(0, static_cast<float>(height));
    // Cubing favours faint stars: a draw of 0.5 gives 0.125, so half of them stay below that. The
    // same value widens the glow, from 1.2 up to 3.7 pixels.
    float bright = std::pow(rng.unit(), 3.0f);
    Rgba tint = mix(rgb(0.7f, 0.8f, 1), rgb(1, 0.9f, 0.7f), rng.unit());
    img.addGlow(x, y, 1.2f + 2.5f * bright, scaled(tint, 0.5f + bright), 2.0f, true);
  }
  return img;
}

void drawTitle(Image& img, float x, float baseline, int pixels) {
  Typeface face("DejaVuSans-Bold.ttf", pixels);
  // The word is first drawn on a transparent layer that serves only as a coverage mask. The halo
  // reads from it and adds to img, so light already spread is not picked up and spread again.
  Image letters(img.width(), img.height(), rgb(0, 0, 0, 0));
  face.drawCentred(letters, x, baseline, "KELVANE", rgb(1, 1, 1));
  // A cheap halo: every letter pixel spread a little in eight directions, in blue.
  const int spread = pixels / 12;
  // The scan is limited to the text's measured box with a small margin, clipped to the picture,
  // because each covered pixel costs up to 8 * spread additions (96 at size 150).
  const int x0 = std::max(0, static_cast<int>(x - face.measure("KELVANE") / 2) - 2);
  const int x1 = std::min(img.width(), static_cast<int>(x + face.measure("KELVANE") / 2) + 2);
  const int y0 = std::max(0, static_cast<int>(baseline - face.ascender()) - 2);
  const int y1 = std::min(img.height(), static_cast<int>(baseline + face.descender()) + 2);
  for (int y = y0; y < y1; ++y)
    for (int sx = x0; sx < x1; ++sx) {
      const float t = letters.at(sx, y).a;
      if (t <= 0) continue;
      for (int d = 1; d <= spread; ++d)
        for (int k = 0; k < 8; ++k) {
          const float a = k * 3.14159265f / 4;
          img.addPixel(sx + static_cast<int>(std::lround(std::cos(a) * d)), y + static_cast<int>(std::lround(std::sin(a) * d)),
                       rgb(0.1f, 0.25f, 0.6f), t * 0.08f);
        }
    }
  // A dark copy sits slightly lower, 5 pixels at size 150, and the bright letters then cover all
  // but its lower edge. Both go on after the halo, which would otherwise tint them.
  face.drawCentred(img, x, baseline + pixels / 30.0f, "KELVANE", rgb(0.05f, 0.05f, 0.15f));
  face.drawCentred(img, x, baseline, "KELVANE", rgb(0.85f, 0.92f, 1));
}

namespace {


// Opaque: nothing of the field shows through a panel.
Image metalPanel(int w, int h, uint64_t seed) {
  Image img(w, h, rgb(0.12f, 0.14f, 0.2f));
  TileNoise noise(seed, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The unequal factors stretch the grain: a noise cell is 20 pixels wide but 50 tall, giving
      // vertical streaks.
      float n = noise.fractal(x * 0.05f, y * 0.02f, 3);
      img.at(x, y) = rgb(0.1f + 0.08f * n, 0.12f + 0.08f * n, 0.18f + 0.1f * n);
    }
  return img;
}

// The colour runs from `from` at column 0 to exactly `to` at column 127. Brightness peaks at row
// 11 with a factor of 1.1 and falls to 0.5 at the bottom row, which makes the bar look rounded.
Image bar(Rgba from, Rgba to) {
  Image img(128, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 128; ++x) {
      float shine = 1 - std::fabs(y - 11.0f) / 20.0f;
      img.at(x, y) = scaled(mix(from, to, x / 127.0f), 0.5f + 0.6f * shine);
    }
  img.frameRect(0, 0, 128, 32, 2, rgb(0.9f, 0.9f, 0.9f));
  return img;
}

// Both shapes point up on a transparent 64 x 64 ground and are mirrored about x = 32, with the
// exhaust glow near the bottom edge.
Image icon(Rgba colour, bool rocket) {
  Image img(64, 64, rgb(0, 0, 0, 0));
  if (rocket) {
    img.blendLine(32, 54, 32, 16, 10, colour);
    img.blendLine(32, 16, 32, 6, 4, rgb(1, 1, 1));
    img.blendLine(24, 56, 24, 44, 4, colour);
    img.blendLine(40, 56, 40, 44, 4, colour);
    img.addGlow(32, 60, 6, rgb(1, 0.7f, 0.2f, 1), 1.5f);
  } else {
    // The player's ship from above: swept wings round a long hull.
    img.fillTriangle(32, 6, 32, 40, 4, 48, colour);
    img.fillTriangle(32, 6, 60, 48, 32, 40, colour);
    // The hull is drawn after the wings so that it covers the edge they share at x = 32.
    img.blendLine(32, 8, 32, 56, 8, colour);
    img.blendDisc(32, 24, 4, rgb(1, 0.6f, 0.1f));
    img.addGlow(28, 58, 5, rgb(1, 0.7f, 0.2f, 1), 1.5f);
    img.addGlow(36, 58, 5, rgb(1, 0.7f, 0.2f, 1), 1.5f);
  }
  return img;
}

}  // namespace

std::vector<std::string> writeScreenTextures(const std::string& root) {
  PictureSink out{root + "/textures", {}};

  Image intro = starfield(1024, 768, 5, rgb(0.4f, 0.2f, 0.8f), rgb(0.9f, 0.4f, 0.3f));
  drawTitle(intro, 512, 330, 150);
  Typeface small("DejaVuSans.ttf", 28);
  small.drawCentred(intro, 512, 420, "Loading...", rgb(0.7f, 0.85f, 1));
  // A dark slot where the progress bar grows (x 36..278, y 713..731 of 1000 x 750).
  intro.blendRect(34 * 1024 / 1000, 709 * 768 / 750, 282 * 1024 / 1000, 735 * 768 / 750, rgb(0, 0, 0), 0.8f);
  // The frame repeats the rectangle of the slot above, so the two must change together.
  // Multiplying before the integer division keeps precision: 709 * 768 / 750 gives 726, whereas
  // 768 / 750 alone would truncate to 1.
  intro.frameRect(34 * 1024 / 1000, 709 * 768 / 750, 282 * 1024 / 1000, 735 * 768 / 750, 1, rgb(0.4f, 0.6f, 0.9f));
  out.save(intro, "intro.jpg");

  Image progress = bar(rgb(0.2f, 0.8f, 0.3f), rgb(0.6f, 1, 0.5f));
  out.save(progress, "progressbar.tga");

  Image left = metalPanel(64, 512, 61);
  left.fillRect(58, 0, 64, 512, rgb(0.4f, 0.55f, 0.8f));
  // Eight ribs, the first at y = 32 and the last at 480, end at x = 46, clear of the bright edge
  // stripe that begins at 58.
  for (int y = 32; y < 512; y += 64) left.fillRect(12, y, 46, y + 4, rgb(0.25f, 0.35f, 0.5f));
  out.save(left, "left_panel.tga");

  // 256 x 1024 texels over 200 x 750 units: nearly square texels, so the
  // labels keep their shape on screen.
  const int panelW = 256, panelH = 1024;
  Image right = metalPanel(panelW, panelH, 62);
  right.fillRect(0, 0, 6, panelH, rgb(0.4f, 0.55f, 0.8f));
  // These map layout units to panel texels. The panel covers x 800..1000, so 800 becomes 0, 825
  // becomes 32 and 1000 becomes 256; y 0..750 becomes 0..1024.
  auto tx = [&](float x) { return (x - 800) * panelW / 200; };
  auto ty = [&](float y) { return y * panelH / 750; };
  // Slots behind the head-up texts, bars and icons, in the 1000 x 750 layout.
  auto slot = [&](float x0, float y0, float x1, float y1) {
    // The fill comes before the frame, since both use the same corners and the fill would wipe out
    // the outline.
    right.fillRect(static_cast<int>(tx(x0)), static_cast<int>(ty(y0)), static_cast<int>(tx(x1)), static_cast<int>(ty(y1)),
                   rgb(0.02f, 0.03f, 0.06f));
    right.frameRect(static_cast<int>(tx(x0)), static_cast<int>(ty(y0)), static_cast<int>(tx(x1)), static_cast<int>(ty(y1)),
                    1, rgb(0.35f, 0.5f, 0.75f));
  };
  Typeface labels("DejaVuSans-Bold.ttf", 17);
  auto label = [&](float x, float y, const char* text) {
    // The y given is the text's baseline, not its top, so a caption above a slot uses a value a
    // few units smaller than the slot's upper edge, as 485 does for the slot at 490.
    labels.drawCentred(right, tx(x), ty(y), text, rgb(0.55f, 0.7f, 0.95f));
  };
  slot(825, 6, 910, 40);    // wave number, centred at 867
  label(950, 30, "WAVE");
  slot(825, 340, 990, 374);  // score, centred at 908
  label(908, 330, "SCORE");
  slot(862, 426, 975, 462);  // ship icon and lives
  label(918, 416, "SHIPS");
  // The half-transparent bars grow from x 858 to 964 at full; their captions
  // stand above them, so a full bar covers no text.
  slot(855, 490, 967, 512);  // energy bar, y 493..509
  label(911, 485, "ENERGY");
  slot(855, 544, 967, 566);  // fuel bar, y 547..563
  label(911, 539, "FUEL");
  slot(860, 596, 960, 632);  // gun type
  label(910, 588, "GUN");
  slot(852, 667, 978, 720);  // rocket icon and count
  label(915, 658, "ROCKETS");
  out.save(right, "right_panel.tga");

  out.save(bar(rgb(0.9f, 0.6f, 0.1f), rgb(1, 0.95f, 0.3f)), "fuel_progress.jpg");
  out.save(bar(rgb(0.1f, 0.5f, 0.9f), rgb(0.4f, 0.9f, 1)), "energy_progress.jpg");
  out.save(bar(rgb(0.8f, 0.1f, 0.1f), rgb(1, 0.5f, 0.2f)), "boss_energy_progress.jpg");
  out.save(icon(rgb(0.8f, 0.85f, 0.95f), false), "hero_ico.tga");
  out.save(icon(rgb(1, 0.25f, 0.2f), true), "rocket1_ico.tga");
  out.save(icon(rgb(1, 0.8f, 0.2f), true), "rocket2_ico.tga");
  out.save(icon(rgb(0.4f, 0.95f, 0.35f), true), "rocket3_ico.tga");

  // Each row holds the main nebula tint and the second tint of one starfield.
  const Rgba tints[5][2] = {{rgb(0.2f, 0.3f, 0.9f), rgb(0.5f, 0.8f, 1)},
                            {rgb(0.8f, 0.2f, 0.5f), rgb(1, 0.6f, 0.3f)},
                            {rgb(0.1f, 0.7f, 0.4f), rgb(0.4f, 0.9f, 0.9f)},
                            {rgb(0.9f, 0.45f, 0.1f), rgb(1, 0.9f, 0.4f)},
                            {rgb(0.5f, 0.1f, 0.8f), rgb(0.9f, 0.3f, 0.3f)}};
  // File names count from 1 while rows and seeds count from 0: "space1.jpg" uses row 0 and seed
  // 100, "space5.jpg" row 4 and seed 104. A further picture needs both a new row and a higher loop
  // limit.
  for (int i = 0; i < 5; ++i)
    out.save(starfield(512, 512, 100 + i, tints[i][0], tints[i][1]), "space" + std::to_string(i + 1) + ".jpg");
  return out.names;
}

}  // namespace datagen
