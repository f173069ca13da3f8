/*
 * Paints each effect frame by formula and saves it through one PictureSink, which the painters
 * share and whose names become the result. Smoke, sparks and explosions turn the frame number into
 * a time t from 0 to 1 and derive size and brightness from it. Noise and random generators are
 * made inside each painter from fixed seeds, so extra draws in one do not change the pictures of
 * another.
 */
#include "tools/datagen/effect_textures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/datagen/image.h"
#include "tools/datagen/output.h"
#include "tools/datagen/noise.h"
#include "tools/datagen/rng.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;


// A puff of noise inside a soft disc.
void paintCloud(Image& img, const TileNoise& noise, float cx, float cy, float radius, Rgba c, float shift) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Distance from the pixel's centre, 1 at the rim. The skip below also keeps 1 - d positive,
      // as a negative base with a fractional exponent gives NaN.
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (d >= 1) continue;
      float n = noise.fractal(x * 0.08f + shift, y * 0.08f + shift * 0.5f, 4);
      // Noise below about 0.19 leaves a hole and noise above about 0.81 counts as full, so the
      // puff gets ragged gaps.
      float t = std::pow(1 - d, 1.5f) * std::clamp(n * 1.6f - 0.3f, 0.0f, 1.0f);
      img.addPixel(x, y, c, t);
    }
}

// A soft grey puff that spreads, drifts up and thins frame by frame.
void smoke(PictureSink& out) {
  TileNoise noise(11, 8);
  for (int i = 0; i < 13; ++i) {
    float t = i / 12.0f;
    Image img(64, 64);
    // From frame 0 to 12 the centre rises from 34 to 28, the radius grows from 18 to 30 and the
    // strength falls from 1.5 to about 0.06.
    float cx = 32, cy = 34 - 6 * t, radius = 18 + 12 * t, strength = 1.5f * std::pow(1 - 0.88f * t, 1.5f);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
        if (d >= 1) continue;
        float n = noise.fractal(x * 0.08f + t * 3, y * 0.08f + t * 1.5f, 4);
        float v = std::pow(1 - d, 0.8f) * std::clamp(0.55f + 1.2f * (n - 0.5f), 0.0f, 1.0f) * strength;
        img.at(x, y) = rgb(v, v, v * 1.04f);
      }
    out.save(img, "smoka" + std::to_string(i) + ".jpg");
  }
}

void spark(PictureSink& out) {
  Rng rng(21);
  std::vector<float> angles;
  // Drawn once, before the frames, so each streak keeps its direction through the animation.
  for (int k = 0; k < 10; ++k) angles.push_back(rng.range(0, 2 * kPi));
  for (int i = 0; i < 8; ++i) {
    float t = i / 7.0f;
    Image img(64, 64);
    float fade = 1 - 0.85f * t;
    img.addGlow(32, 32, 8 + 14 * t, scaled(rgb(1, 0.9f, 0.6f), fade), 2.0f);
    for (float a : angles) {
      // A streak stays 6 pixels long while it moves from 4..10 to 24..30, still within the
      // picture's half-size of 32.
      float r0 = 4 + 20 * t, r1 = 10 + 20 * t;
      img.addLine(32 + std::cos(a) * r0, 32 + std::sin(a) * r0, 32 + std::cos(a) * r1, 32 + std::sin(a) * r1, 1.5f,
                  scaled(rgb(1, 0.8f, 0.4f), fade));
    }
    out.save(img, "e1_a" + std::to_string(i) + ".jpg");
  }
}

// Twenty frames: a flash, a growing fireball, then thinning smoke.
void explosion(PictureSink& out, const std::string& base, Rgba hot, Rgba warm, uint64_t seed) {
  TileNoise noise(seed, 8);
  Rng rng(seed);
  // Angle, distance and size of each lobe, the last two as fractions of the fireball's radius.
  // They are fixed for all frames, so the shape grows instead of jumping about.
  std::vector<std::array<float, 3>> lobes;
  for (int k = 0; k < 7; ++k) lobes.push_back({rng.range(0, 2 * kPi), rng.range(0.25f, 0.5f), rng.range(0.5f, 0.8f)});
  for (int i = 0; i < 20; ++i) {
    float t = i / 19.0f;
    Image img(128, 128);
    // The square root makes the growth fast at first: by frame 5 the radius is about 39.5, half of
    // the way from 18 to 60.
    float radius = 18 + 42 * std::sqrt(t);
    float heat = std::pow(1 - t, 1.5f);
    // The weight is capped at 1 while heat is at least 0.6, which holds for frames 0 to 5; after
    // that the grey smoke colour takes over, up to nine tenths in the last frame.
    Rgba fire = mix(rgb(0.35f, 0.3f, 0.28f), mix(warm, hot, heat), std::min(1.0f, heat * 1.5f + 0.1f));
    float strength = 1.2f * (1 - t * 0.85f);
    paintCloud(img, noise, 64, 64, radius, scaled(fire, strength), t * 2);
    for (const auto& l : lobes) {
      float d = radius * l[1] * (0.6f + t);
      // A late lobe can reach past the picture; paintCloud visits only the image's own pixels, so
      // the overhang is cut off. The angle in the shift gives each lobe its own patch of noise.
      paintCloud(img, noise, 64 + std::cos(l[0]) * d, 64 + std::sin(l[0]) * d, radius * l[2], scaled(fire, strength * 0.7f), l[0] + t);
    }
    if (i < 6) img.addGlow(64, 64, 30 + 10 * i, scaled(rgb(1, 1, 0.9f), 1 - i / 6.0f), 2.5f);
    out.save(img, base + std::to_string(i) + ".jpg");
  }
}

// The engine flame: a tongue along the picture's height, flickering.
void flame(PictureSink& out) {
  TileNoise noise(31, 4);
  for (int i = 0; i < 21; ++i) {
    Image img(32, 64, rgb(0, 0, 0, 0));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 32; ++x) {
        float v = y / 63.0f;  // 0 at the nozzle, 1 at the tip
        // Half-width of the tongue as a fraction of the picture's half-width; it narrows to a
        // fifth towards the tip, and the noise changes it by row and frame.
        float width = 0.45f * (1 - v * 0.8f) * (0.85f + 0.3f * noise.at(i * 0.7f, v * 6));
        float d = std::fabs(x + 0.5f - 16) / 16 / std::max(0.05f, width);
        if (d >= 1) continue;
        // Subtracting 0.6 per frame at 0.12 per row moves the pattern 5 rows a frame towards the
        // tip.
        float n = noise.fractal(x * 0.15f, y * 0.12f - i * 0.6f, 3);
        float k = (1 - d) * (1 - v) * (0.6f + 0.6f * n);
        Rgba c = mix(rgb(1, 0.35f, 0.05f), rgb(1, 0.95f, 0.7f), std::clamp(k * 1.5f, 0.0f, 1.0f));
        img.at(x, y) = rgb(c.r, c.g, c.b, std::clamp(k * 1.8f, 0.0f, 1.0f));
      }
    out.save(img, "fire_" + std::to_string(i) + ".tga");
  }
}

// A jagged bolt across the width, new for every frame.
void electro(PictureSink& out) {
  // One generator serves all frames, so every bolt continues the same sequence and a changed draw
  // alters those after it.
  Rng rng(41);
  for (int i = 0; i < 10; ++i) {
    Image img(256, 32);
    for (int bolt = 0; bolt < 2; ++bolt) {
      float y = 16, x = 0;
      float weight = bolt == 0 ? 2.5f : 1.2f;
      while (x < 256) {
        // The last step may end beyond 256, so the bolt always reaches the right edge.
        float nx = x + rng.range(6, 14), ny = std::clamp(y + rng.range(-5, 5), 4.0f, 28.0f);
        img.addLine(x, y, nx, ny, weight * 3, rgb(0.15f, 0.3f, 0.8f));
        img.addLine(x, y, nx, ny, weight, rgb(0.8f, 0.9f, 1.0f));
        x = nx;
        y = ny;
      }
    }
    out.save(img, "electro_" + std::to_string(i) + ".jpg");
  }
}

// A shrinking, dimming glow under an eight-pointed star, turned by 0.3 radians each frame.
void muzzleFlash(PictureSink& out) {
  for (int i = 0; i < 4; ++i) {
    Image img(32, 32);
    float k = 1 - i * 0.22f;
    img.addGlow(16, 16, 14 - i * 2.0f, scaled(rgb(1, 0.9f, 0.5f), k), 2.0f);
    for (int r = 0; r < 4; ++r) {
      // Each line runs through the centre, so four of them over half a turn make eight points.
      float a = r * kPi / 4 + i * 0.3f;
      img.addLine(16 - std::cos(a) * 14, 16 - std::sin(a) * 14, 16 + std::cos(a) * 14, 16 + std::sin(a) * 14, 1.2f,
                  scaled(rgb(1, 0.8f, 0.4f), k * 0.7f));
    }
    out.save(img, "shootfx_h1_" + std::to_string(i) + ".jpg");
  }
}

// A shell: a glowing bolt along the picture's height, drawn on a quad of
// 12 x 40 units, so the picture is tall too (16 x 48).
void shell(PictureSink& out, const std::string& name, Rgba core, Rgba halo, float length) {
  Image img(16, 48, rgb(0, 0, 0, 0));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 16; ++x) {
      // Scaled so that d is 1 at 4.5 pixels sideways and at 12 + 8 * length along the shell;
      // length 0.5 gives 16.
      float dx = (x + 0.5f - 8) / 4.5f, dy = (y + 0.5f - 24) / (12 + 8 * length);
      float d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1.6f) continue;
      // The core fades out at d = 0.625 and the halo at 1.6, so the core colour stays within the
      // halo.
      float inner = std::clamp(1 - d * 1.6f, 0.0f, 1.0f), outer = std::clamp(1 - d / 1.6f, 0.0f, 1.0f);
      Rgba c = mix(scaled(halo, outer), core, inner);
      img.at(x, y) = rgb(c.r, c.g, c.b, std::clamp(outer * outer + inner, 0.0f, 1.0f));
    }
  out.save(img, name);
}

// A wide coloured glow, a small white centre and thin rays; each ray is a full diameter, so 3 rays
// give 6 points.
void flare(PictureSink& out, const std::string& name, Rgba colour, int size, int rays) {
  Image img(size, size);
  float c = size / 2.0f;
  img.addGlow(c, c, c, scaled(colour, 0.8f), 2.2f);
  img.addGlow(c, c, c * 0.35f, rgb(1, 1, 1), 2.0f);
  for (int r = 0; r < rays; ++r) {
    float a = r * kPi / rays;
    img.addLine(c - std::cos(a) * c * 0.95f, c - std::sin(a) * c * 0.95f, c + std::cos(a) * c * 0.95f,
                c + std::sin(a) * c * 0.95f, 1.0f, scaled(colour, 0.5f));
  }
  out.save(img, name);
}

}  // namespace

std::vector<std::string> writeEffectTextures(const std::string& root) {
  PictureSink out{root + "/textures", {}};
  smoke(out);
  spark(out);
  explosion(out, "explosion1_", rgb(1, 0.95f, 0.6f), rgb(1, 0.4f, 0.08f), 51);
  explosion(out, "explosion2_", rgb(0.85f, 1, 1), rgb(0.3f, 0.45f, 1), 52);
  flame(out);
  electro(out);
  muzzleFlash(out);
  shell(out, "shell1.tga", rgb(1, 1, 1), rgb(0.3f, 1, 0.4f), 0.6f);
  shell(out, "shell2.tga", rgb(1, 1, 1), rgb(0.3f, 0.8f, 1), 0.8f);
  shell(out, "shell3.tga", rgb(1, 1, 1), rgb(1, 0.9f, 0.3f), 1.0f);
  shell(out, "shell_enemy1.tga", rgb(1, 0.9f, 0.8f), rgb(1, 0.25f, 0.15f), 0.3f);
  shell(out, "shell_enemy2.tga", rgb(1, 0.9f, 1), rgb(1, 0.3f, 0.9f), 0.5f);
  shell(out, "shell_enemy3.tga", rgb(1, 1, 0.8f), rgb(1, 0.6f, 0.1f), 0.7f);
  flare(out, "carflr10.jpg", rgb(1, 0.6f, 0.25f), 64, 2);
  flare(out, "carflr20.jpg", rgb(0.4f, 0.6f, 1), 64, 3);
  flare(out, "bonusflare.jpg", rgb(1, 1, 0.5f), 64, 4);
  return out.names;
}

}  // namespace datagen
