/*
 * Builds the game's ship, rocket, bonus, boss and gun-post meshes from a table of recipes and
 * writes each with its two textures. For every recipe writeShipMeshes makes a fresh ShipWriter,
 * lets the recipe's build function add convex parts to it as hull or trim, and then has it write
 * the files. The builders give positions as right, forward and up, with the nose toward +forward.
 * Sizes are in mesh units, so where the table below lists a scale other than 1, the numbers in the
 * code differ from the world sizes by that factor.
 */
#include "tools/datagen/ship_meshes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/datagen/hull_textures.h"
#include "tools/datagen/mesh.h"
#include "tools/datagen/output.h"
#include "tools/datagen/rng.h"

namespace datagen {

// Sizes chosen, in world units at the scale the game draws each mesh
// (extents along right, forward and up; forward is the nose):
//
// | mesh             | scale | right      | forward     | up       | fits around                                   |
// |------------------|-------|------------|-------------|----------|-----------------------------------------------|
// | hero1            | 1     | -30..30    | -25..28     | -4..10   | guns at right +-15, rockets +-25, flames -25+ |
// | shield_player    | 1     | ring r 37  |             | -3..3    | clears the hull all round                     |
// | rocket_h_1/2/3   | 1     | +-3.6/4.2/5.2 | +-8.5/9.5/10.5 | as right | flare 10 behind the centre (0.75 on turrets) |
// | fuel1            | 2     | -36..36    | -68..68     | -8..20   | lights at +-34, 20 up, forward -60..60        |
// | bonuses (7)      | 1     | within +-10 | -8..10     | -3..7    | picked up within 50 of the centre             |
// | pirania          | 1     | -18..18    | -24..26     | -4..7    | flare at -30                                  |
// | transport        | 0.5   | -17..17    | -43..42     | -5..8    | the convoy's carrier                          |
// | shuttle2         | 1     | -17..17    | -21..19     | -6..7    | flare at -22                                  |
// | shuttle3         | 1     | -26..26    | -26..28     | -4..10   | flare at -30                                  |
// | shuttle4 / 5     | 1     | +-20 / +-25 | -34..28 / -30..27 | -6..7 | flare at -35                           |
// | shuttle7 / 8     | 1     | +-24 / +-28 | -33..33    | -5..7    | flare at -35                                  |
// | eagle            | 1     | -35..35    | -38..36     | -5..5    | flare at -40                                  |
// | claw             | 1     | -16..16    | -38..32     | -7..8    | flare at -40                                  |
// | lasertrap        | 1     | -10..15    | -15..15     | -8..12   | emitter on +right, toward the beam            |
// | asteroid         | field | radius about 19                    | scaled by the field                           |
// | mine1            | field | ball of radius 8, spikes to 13.5   |                                               |
// | boss6            | 1     | -100..100  | -92..100    | -15..32  | flares at -100, rockets at forward 100        |
// | boss2            | 1     | -110..110  | -195..85    | -15..28  | flares at -210, rockets at forward 80         |
// | boss3            | 1     | -120..120  | -168..97    | -20..25  | flares at -180, rocket at forward 100         |
// | boss4            | 1.5   | -112..112  | -118..142   | -18..39  | flares at -130, rockets at forward 150 +-60   |
// | cruiser          | 1     | -95..95    | -153..150   | -45..35  | side guns at right +-100 up -40, the third at forward -100 up 40, flares at -160 |
// | cruiser_gun1 / 2 | 1     | +-13 / +-17 | -36..14 / -40..18 | -5..8 | barrel along -forward                 |
// | gun1post / 2post | 1.5   | +-26 / +-23 | as right   | -12..12  | the gun model 10 above                        |
// | turel1post       | 1.25  | -23..23    | -23..23     | -10..13  | the barrel 8 above                            |
// | turel1           | 1.25  | -10..10    | -13..25     | -5..8    | barrel along +forward                         |
//
// The guns of "gun1.mdl" and "gun2.mdl" (gun_models.cpp) reach 32 along their
// firing axis, the shells start 30 out.

namespace {

struct Palette {
  Rgba hull, trim;
};

// Collects the parts of one mesh under two materials, hull and trim, which the constructor
// registers so that the two add methods need only an index. Call write() last: it stores the mesh
// as it stands, and parts added afterwards do not reach the file.
class ShipWriter {
 public:
  ShipWriter(std::string stem, Palette colours, float span, int textureSize = 64)
      : stem_(std::move(stem)), colours_(colours), span_(span), textureSize_(textureSize) {
    MeshMaterial hullMaterial;
    // The body has to read stem_ and not stem, because the argument was moved from in the
    // initialiser list.
    hullMaterial.texture = stem_ + ".jpg";
    hull_ = builder_.addMaterial(hullMaterial);
    MeshMaterial trimMaterial;
    trimMaterial.texture = stem_ + "_trim.jpg";
    // The trim gives off 30 percent of its own colour, so it stays visible where little light
    // falls: a channel of 1.0 becomes 0.3.
    trimMaterial.emissive = scaled(colours.trim, 0.3f);
    trim_ = builder_.addMaterial(trimMaterial);
  }
  void hull(const ConvexPart& p) { builder_.add(p, hull_, span_); }
  void trim(const ConvexPart& p) { builder_.add(p, trim_, span_); }
  // Puts the mesh and its two textures side by side in xfiles, because the materials name their
  // pictures without a folder. That folder must already exist, as writeText does not create it and
  // throws when it cannot open the file. The trim uses seed + 1, so callers need to step their
  // seeds by at least 2 to avoid repeating one.
  void write(const std::string& root, uint64_t seed) const {
    writeText(root + "/xfiles/" + stem_ + ".x", xFileText(builder_.mesh(), stem_));
    hullTexture(colours_.hull, seed, textureSize_).save(root + "/xfiles/" + stem_ + ".jpg");
    trimTexture(colours_.trim, seed + 1).save(root + "/xfiles/" + stem_ + "_trim.jpg");
  }

 private:
  std::string stem_;
  Palette colours_;
  float span_;
  // Applies to the hull picture alone; the trim texture is made without it.
  int textureSize_;
  MeshBuilder builder_;
  int hull_ = 0, trim_ = 0;
};

using Outline = std::vector<std::array<float, 2>>;

// Negates the right coordinate and walks the points backwards. Mirroring alone would reverse the
// direction in which the outline turns, and the backward walk restores it: {6, 6}, {30, -14}
// becomes {-30, -14}, {-6, 6}.
Outline mirrored(const Outline& o) {
  Outline m;
  for (auto it = o.rbegin(); it != o.rend(); ++it) m.push_back({-(*it)[0], (*it)[1]});
  return m;
}

// The same outline on both sides of the centre line.
void pair(ShipWriter& s, const Outline& rightSide, float bottom, float top, bool trim = false, float topScale = 1.0f) {
  // The braced list holds copies of both outlines until the loop ends, so the reference to the
  // mirrored one stays valid.
  for (const Outline& o : {rightSide, mirrored(rightSide)}) {
    ConvexPart p = slab(o, bottom, top, topScale);
    trim ? s.trim(p) : s.hull(p);
  }
}

// A thin curved piece of a ring around the up axis.
ConvexPart arcPiece(float radius, float a0, float a1, float thickness, float bottom, float top) {
  ConvexPart part;
  for (float z : {bottom, top})
    for (float r : {radius - thickness / 2, radius + thickness / 2})
      for (float a : {a0, a1}) part.points.push_back(ship(r * std::cos(a), r * std::sin(a), z));
  // The nested loops above number the corners as 4 * top + 2 * outer + end, so corner 6 is top,
  // outer, at angle a0. Each loop walks round one face: bottom, top, inner, outer, then the two
  // ends. Changing the nesting order means rewriting these indices.
  part.loops = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  return part;
}

// Player ship; `k` scales it (the extra-life bonus is a small copy).
void buildHero(ShipWriter& s, float k) {
  // Lengths are multiplied by k, but the 0.7 is a ratio and the segment counts are numbers of
  // faces, so those stay as they are. At k = 0.33 the wing tips move from 30 to 9.9, just inside
  // the 10 allowed for a bonus.
  s.hull(slab({{0, 28 * k}, {6 * k, 10 * k}, {6 * k, -22 * k}, {-6 * k, -22 * k}, {-6 * k, 10 * k}}, -4 * k, 4 * k, 0.7f));
  pair(s, {{6 * k, 6 * k}, {30 * k, -14 * k}, {30 * k, -22 * k}, {6 * k, -18 * k}}, -1 * k, 1.5f * k);
  s.trim(ellipsoid({0, 8 * k, 4 * k}, {3.5f * k, 7 * k, 3 * k}, 8, 5));
  for (float side : {-1.0f, 1.0f}) {
    s.hull(box({side * 5 * k - 1 * k, -22 * k, 2 * k}, {side * 5 * k + 1 * k, -12 * k, 10 * k}, 0.6f));
    // A tube is placed by its middle: centred at -23 with length 4 it reaches back to -25, 3
    // beyond the hull's tail and level with the flames in the table.
    s.trim(tube({side * 5 * k, -23 * k, 0}, Axis::Forward, 4 * k, 2.5f * k, 3 * k, 8));
    s.trim(box({side * 28 * k, -20 * k, -1.5f * k}, {side * 28 * k + side * 2 * k, -6 * k, 2 * k}));
  }
}

void buildRocket(ShipWriter& s, float length, float radius) {
  // The nose cone takes 2.5 radii off the front and the body fills the rest, so length must exceed
  // 2.5 * radius. For length 17 and radius 2 the body runs from -8.5 to 3.5 and the cone from
  // there to 8.5.
  float bodyEnd = length / 2 - radius * 2.5f;
  s.hull(tube({0, (bodyEnd - length / 2) / 2, 0}, Axis::Forward, bodyEnd + length / 2, radius, radius, 8));
  s.trim(tube({0, bodyEnd + radius * 1.25f, 0}, Axis::Forward, radius * 2.5f, radius, 0, 8));
  // Four thin fins round the tail: two to the sides, one above, one below.
  const float tail = -length / 2, finEnd = tail + radius * 2.5f, reach = radius * 2.2f;
  for (float side : {-1.0f, 1.0f}) {
    // The min and max keep the lower coordinate in the first corner on both sides. With radius 2
    // the right fin runs from 2 to 4.4 and the left one from -4.4 to -2.
    s.trim(box({std::min(side * radius, side * reach), tail, -0.4f}, {std::max(side * radius, side * reach), finEnd, 0.4f}));
    s.trim(box({-0.4f, tail, std::min(side * radius, side * reach)}, {0.4f, finEnd, std::max(side * radius, side * reach)}));
  }
}

void buildRocketCrate(ShipWriter& s) {
  s.hull(box({-6, -6, -3}, {6, 6, 3}, 0.85f));
  // The rocket rests on the lid: the crate ends 3 up, and a tube of radius 2 centred 5 up touches
  // it there. The cone starts at forward 6, where the tube ends.
  s.trim(tube({0, 0, 5}, Axis::Forward, 12, 2, 2, 8));
  s.trim(tube({0, 7.5f, 5}, Axis::Forward, 3, 2, 0, 8));
}

void buildAsteroid(ShipWriter& s, uint64_t seed) {
  ConvexPart rock = ellipsoid({0, 0, 0}, {20, 18, 16}, 10, 7);
  Rng rng(seed);
  // Each corner slides along its line from the centre, by its own draw. Faces refer to corners by
  // index, so the faces that share one move together. The draws follow the order of the points, so
  // changing the segment counts gives a different rock.
  for (Vec3& p : rock.points) p = p * rng.range(0.8f, 1.15f);
  s.hull(rock);
  for (int i = 0; i < 3; ++i) {
    // The three draws sit in a braced list, which C++ evaluates from left to right. As plain
    // function arguments their order would be up to the compiler, and the rock could differ
    // between machines.
    ConvexPart lump = ellipsoid({rng.range(-12, 12), rng.range(-12, 12), rng.range(-6, 8)}, {7, 6, 5}, 6, 4);
    // The range is narrower than for the rock because the scaling starts from the mesh centre, not
    // the lump's own: a corner 19 away already moves by up to about 1.
    for (Vec3& p : lump.points) p = p * rng.range(0.95f, 1.05f);
    s.hull(lump);
  }
}

void buildPost(ShipWriter& s, int sides, float radius, float height) {
  // The foot of the post is fixed at -8 and height grows upward from there. For height 12 the body
  // runs from -8 to 4 and the cap on it from 4 to 8, which at scale 1.5 gives the -12..12 of the
  // table.
  s.hull(tube({0, 0, -8 + height / 2}, Axis::Up, height, radius, radius * 0.8f, sides));
  s.trim(tube({0, 0, -8 + height + 2}, Axis::Up, 4, radius * 0.4f, radius * 0.35f, sides));
  // Blocks go on every second side, straddling the top edge. Six sides give three blocks, at 30,
  // 150 and 270 degrees; four sides give two.
  for (int i = 0; i < sides; i += 2) {
    float a = 2 * 3.14159265f * (i + 0.5f) / sides;
    s.trim(box({std::cos(a) * radius * 0.85f - 1.5f, std::sin(a) * radius * 0.85f - 1.5f, -8 + height - 1},
               {std::cos(a) * radius * 0.85f + 1.5f, std::sin(a) * radius * 0.85f + 1.5f, -8 + height + 1}));
  }
}

void buildCruiserGun(ShipWriter& s, float radius, int barrels) {
  s.hull(tube({0, 0, 0}, Axis::Up, 10, radius, radius * 0.75f, 10));
  s.hull(box({-radius * 0.5f, -radius * 0.3f, 5}, {radius * 0.5f, radius * 0.9f, 8}));
  for (int i = 0; i < barrels; ++i) {
    // Meant for one barrel on the centre line or two at 5 to each side; a third would fall on the
    // same spot as the second.
    float x = barrels == 1 ? 0.0f : (i == 0 ? -5.0f : 5.0f);
    // The barrel points along -forward and begins 2 units inside the base radius so that no gap
    // shows. With radius 14 it is centred at -24 and runs from -12 out to -36.
    s.trim(tube({x, -radius - 10, 2}, Axis::Forward, 24, 2.5f, 2, 8));
  }
}

// One row of the table. The stem names the mesh and both textures, so it must be unique or a later
// row overwrites an earlier one's files.
struct MeshRecipe {
  const char* stem;
  Palette colours;
  float span;
  int textureSize;
  std::function<void(ShipWriter&)> build;
};

// The order of the rows matters: writeShipMeshes hands out texture seeds by position, so a row
// added in the middle repaints all the meshes after it. New rows at the end leave the others
// unchanged.
std::vector<MeshRecipe> recipes() {
  const Rgba silver = rgb(0.78f, 0.82f, 0.9f), orange = rgb(1.0f, 0.55f, 0.1f);
  return {
      {"hero1", {silver, orange}, 40, 64, [](ShipWriter& s) { buildHero(s, 1.0f); }},
      {"shield_player", {rgb(0.3f, 0.9f, 1.0f), rgb(0.5f, 1.0f, 1.0f)}, 64, 64,
       [](ShipWriter& s) {
         for (int i = 0; i < 20; ++i) {
           // Twenty pieces are 18 degrees apart and each fills three quarters of its step, which
           // leaves 13.5 degrees of ring and 4.5 of gap.
           float a0 = 2 * 3.14159265f * i / 20, a1 = a0 + 2 * 3.14159265f / 20 * 0.75f;
           s.trim(arcPiece(37, a0, a1, 2, -3, 3));
         }
       }},
      {"rocket_h_1", {rgb(0.92f, 0.92f, 0.92f), rgb(1.0f, 0.2f, 0.15f)}, 16, 64, [](ShipWriter& s) { buildRocket(s, 17, 2.0f); }},
      {"rocket_h_2", {rgb(0.95f, 0.85f, 0.3f), rgb(1.0f, 0.5f, 0.1f)}, 16, 64, [](ShipWriter& s) { buildRocket(s, 19, 2.4f); }},
      {"rocket_h_3", {rgb(0.45f, 0.85f, 0.35f), rgb(0.8f, 1.0f, 0.3f)}, 16, 64, [](ShipWriter& s) { buildRocket(s, 21, 3.0f); }},
      // A refuelling deck, long along its drift, with its ten lights (placed by
      // the game 33..35 to each side, 20 up, every 30 from -60 to 60) over the rails.
      {"fuel1", {rgb(0.85f, 0.8f, 0.2f), rgb(0.3f, 1.0f, 0.4f)}, 36, 64,
       [](ShipWriter& s) {
         s.hull(box({-14, -34, -4}, {14, 34, 2}, 0.95f));
         for (float side : {-1.0f, 1.0f}) {
           s.hull(box({side * 14 - 1.5f, -34, -2}, {side * 14 + 1.5f, 34, 5}, 0.9f));
           // These posts carry the game's lights, so their numbers are tied to it. The mesh is
           // drawn at scale 2: k * 15 becomes every 30 from -60 to 60, 16.5 becomes 33 to the
           // side, and the top at 10 becomes 20 up.
           for (int k = -2; k <= 2; ++k)
             s.trim(tube({side * 16.5f, k * 15.0f, 6}, Axis::Up, 8, 1.2f, 1.0f, 6));
         }
         s.hull(tube({0, 26, 6}, Axis::Up, 8, 7, 6, 10));
         s.trim(ellipsoid({0, 26, 11}, {4, 4, 3}, 8, 4));
         s.trim(box({-8, -30, 2}, {8, 18, 2.6f}));
       }},
      {"energy1", {rgb(1.0f, 0.15f, 0.15f), rgb(1, 1, 1)}, 14, 64,
       [](ShipWriter& s) {
         s.hull(box({-7, -2.2f, -2.2f}, {7, 2.2f, 2.2f}));
         s.hull(box({-2.2f, -7, -2.2f}, {2.2f, 7, 2.2f}));
         // The ball's radius of 3 exceeds the bars' half thickness of 2.2, so it stands out above
         // and below the cross.
         s.trim(ellipsoid({0, 0, 0}, {3, 3, 3}, 8, 5));
       }},
      {"lweapon", {rgb(1.0f, 0.6f, 0.1f), rgb(1.0f, 1.0f, 0.4f)}, 14, 64,
       [](ShipWriter& s) {
         s.hull(box({-5, -6, -3}, {5, 3, 3}, 0.8f));
         s.trim(tube({-2.5f, 6, 0}, Axis::Forward, 8, 1.3f, 1.3f, 8));
         s.trim(tube({2.5f, 6, 0}, Axis::Forward, 8, 1.3f, 1.3f, 8));
       }},
      {"shield", {rgb(0.2f, 0.8f, 1.0f), rgb(0.7f, 1.0f, 1.0f)}, 14, 64,
       [](ShipWriter& s) {
         s.hull(ellipsoid({0, 0, 0}, {7, 7, 7}, 4, 2));
         for (int i = 0; i < 10; ++i) {
           float a0 = 2 * 3.14159265f * i / 10;
           s.trim(arcPiece(8.5f, a0, a0 + 0.45f, 1, -1, 1));
         }
       }},
      {"rocket_bonus_1", {rgb(0.85f, 0.85f, 0.85f), rgb(1.0f, 0.2f, 0.15f)}, 14, 64, buildRocketCrate},
      {"rocket_bonus_2", {rgb(0.95f, 0.8f, 0.25f), rgb(1.0f, 0.5f, 0.1f)}, 14, 64, buildRocketCrate},
      {"rocket_bonus_3", {rgb(0.4f, 0.85f, 0.35f), rgb(0.8f, 1.0f, 0.3f)}, 14, 64, buildRocketCrate},
      {"life1", {rgb(1.0f, 0.85f, 0.3f), rgb(1.0f, 1.0f, 0.8f)}, 14, 64, [](ShipWriter& s) { buildHero(s, 0.33f); }},
      {"pirania", {rgb(0.85f, 0.15f, 0.12f), rgb(1.0f, 0.9f, 0.2f)}, 32, 64,
       [](ShipWriter& s) {
         s.hull(slab({{0, 26}, {8, 2}, {5, -24}, {-5, -24}, {-8, 2}}, -4, 5, 0.6f));
         pair(s, {{8, 2}, {18, -14}, {16, -20}, {6, -14}}, -1, 1.5f);
         pair(s, {{3, 26}, {7, 16}, {4, 12}}, -2, 2, true);
         s.trim(ellipsoid({0, 10, 4}, {3, 5, 2.5f}, 8, 4));
       }},
      {"transport", {rgb(0.5f, 0.55f, 0.3f), rgb(1.0f, 0.75f, 0.3f)}, 96, 64,
       [](ShipWriter& s) {
         s.hull(box({-18, -80, -10}, {18, 70, 14}, 0.85f));
         s.hull(slab({{0, 84}, {16, 70}, {-16, 70}}, -8, 10, 0.7f));
         for (int i = 0; i < 3; ++i) {
           // The containers start at -60, -15 and 30. Each is 36 long in a step of 45, which
           // leaves gaps of 9 between them.
           float y = -60 + i * 45.0f;
           s.hull(box({18, y, -8}, {34, y + 36, 8}, 0.9f));
           s.hull(box({-34, y, -8}, {-18, y + 36, 8}, 0.9f));
         }
         s.trim(tube({10, -82, 0}, Axis::Forward, 8, 6, 7, 8));
         s.trim(tube({-10, -82, 0}, Axis::Forward, 8, 6, 7, 8));
         s.trim(box({-8, 62, 12}, {8, 76, 15}));
       }},
      {"shuttle2", {rgb(0.55f, 0.25f, 0.75f), rgb(1.0f, 0.4f, 1.0f)}, 32, 64,
       [](ShipWriter& s) {
         s.hull(ellipsoid({0, 0, 0}, {8, 20, 6}, 10, 6));
         pair(s, {{7, 4}, {17, -6}, {17, -12}, {7, -10}}, -1, 1);
         s.trim(ellipsoid({0, 6, 4}, {3, 6, 3}, 8, 4));
         s.trim(tube({0, -19, 0}, Axis::Forward, 4, 3, 3.5f, 8));
       }},
      {"shuttle3", {rgb(0.95f, 0.5f, 0.1f), rgb(1.0f, 0.95f, 0.5f)}, 56, 64,
       [](ShipWriter& s) {
         s.hull(tube({0, 0, 0}, Axis::Up, 8, 26, 20, 16));
         s.trim(ellipsoid({0, 0, 4}, {10, 10, 6}, 12, 5));
         for (int i = 0; i < 3; ++i) {
           float a = 3.14159265f / 2 + (i - 1) * 0.5f;
           float c = std::cos(a), d = std::sin(a);
           // The pair (c, d) points outward and (-d, c) sideways, so each spike has a base 6 wide
           // at distance 24 and its tip at 28. For the middle one, c is 0 and d is 1, giving (-3,
           // 24), (0, 28), (3, 24).
           s.hull(slab({{c * 24 - d * 3, d * 24 + c * 3}, {c * 28, d * 28}, {c * 24 + d * 3, d * 24 - c * 3}}, -1.5f, 1.5f));
         }
       }},
      {"shuttle4", {rgb(0.25f, 0.7f, 0.3f), rgb(0.8f, 1.0f, 0.5f)}, 48, 64,
       [](ShipWriter& s) {
         s.hull(slab({{0, 28}, {20, -20}, {14, -32}, {-14, -32}, {-20, -20}}, -3, 3, 0.5f));
         s.trim(ellipsoid({0, 6, 3}, {4, 8, 3}, 8, 4));
         s.trim(tube({8, -32, 0}, Axis::Forward, 4, 3, 3.5f, 8));
         s.trim(tube({-8, -32, 0}, Axis::Forward, 4, 3, 3.5f, 8));
       }},
      {"shuttle5", {rgb(0.7f, 0.68f, 0.5f), rgb(1.0f, 0.85f, 0.2f)}, 48, 64,
       [](ShipWriter& s) {
         s.hull(ellipsoid({0, 2, 0}, {7, 26, 6}, 10, 6));
         s.hull(box({14, -30, -3}, {21, 20, 3}, 0.8f));
         s.hull(box({-21, -30, -3}, {-14, 20, 3}, 0.8f));
         // One plank runs through the body from side to side and ties on the two booms, which
         // otherwise stand 7 clear of it.
         s.hull(box({-25, -12, -1}, {25, 0, 1}));
         s.trim(ellipsoid({17.5f, 21, 0}, {3, 4, 3}, 8, 4));
         s.trim(ellipsoid({-17.5f, 21, 0}, {3, 4, 3}, 8, 4));
         s.trim(ellipsoid({0, 10, 4}, {3, 6, 2.5f}, 8, 4));
       }},
      {"shuttle7", {rgb(0.15f, 0.6f, 0.6f), rgb(0.5f, 1.0f, 0.9f)}, 56, 64,
       [](ShipWriter& s) {
         s.hull(slab({{0, 33}, {23, -10}, {23, -20}, {8, -33}, {-8, -33}, {-23, -20}, {-23, -10}}, -3, 4, 0.6f));
         s.trim(ellipsoid({0, 8, 4}, {4, 9, 3}, 8, 4));
         s.trim(box({20, -22, -4}, {24, -8, 5}, 0.7f));
         s.trim(box({-24, -22, -4}, {-20, -8, 5}, 0.7f));
       }},
      {"shuttle8", {rgb(0.5f, 0.1f, 0.15f), rgb(1.0f, 0.3f, 0.3f)}, 56, 64,
       [](ShipWriter& s) {
         s.hull(box({-10, -33, -5}, {10, 30, 6}, 0.7f));
         s.hull(slab({{0, 33}, {8, 26}, {-8, 26}}, -3, 3));
         pair(s, {{10, 6}, {26, -8}, {26, -22}, {10, -20}}, -2, 2);
         s.trim(ellipsoid({24, -4, 0}, {4, 12, 4}, 8, 4));
         s.trim(ellipsoid({-24, -4, 0}, {4, 12, 4}, 8, 4));
       }},
      {"eagle", {rgb(0.65f, 0.45f, 0.2f), rgb(1.0f, 0.85f, 0.3f)}, 64, 64,
       [](ShipWriter& s) {
         s.hull(ellipsoid({0, 0, 0}, {6, 30, 5}, 10, 6));
         pair(s, {{4, 10}, {35, -18}, {33, -28}, {4, -12}}, -1.5f, 1.5f);
         s.hull(slab({{0, -22}, {10, -38}, {-10, -38}}, -1, 1));
         s.trim(ellipsoid({0, 31, 1}, {3.5f, 5, 3}, 8, 4));
       }},
      {"claw", {rgb(0.75f, 0.2f, 0.6f), rgb(1.0f, 0.6f, 0.9f)}, 56, 64,
       [](ShipWriter& s) {
         s.hull(ellipsoid({0, -10, 0}, {10, 24, 7}, 10, 6));
         pair(s, {{5, 6}, {16, 12}, {16, 24}, {9, 32}, {6, 20}}, -3, 3, false, 0.8f);
         s.trim(tube({0, -35, 0}, Axis::Forward, 6, 4, 5, 8));
         s.trim(ellipsoid({0, 2, 5}, {3, 4, 2.5f}, 8, 4));
       }},
      {"lasertrap", {rgb(0.35f, 0.3f, 0.3f), rgb(1.0f, 0.2f, 0.2f)}, 32, 64,
       [](ShipWriter& s) {
         s.hull(box({-10, -15, -8}, {10, 15, 8}, 0.8f));
         s.hull(box({-5, -8, 8}, {5, 8, 12}));
         // The emitter sits on +right alone, so this mesh is not symmetric and must not be
         // mirrored. It starts at 9, 1 inside the box, and ends at 15.
         s.trim(tube({12, 0, 2}, Axis::Right, 6, 5, 3, 10));
       }},
      {"asteroid", {rgb(0.45f, 0.38f, 0.32f), rgb(0.6f, 0.5f, 0.4f)}, 40, 64, [](ShipWriter& s) { buildAsteroid(s, 77); }},
      {"mine1", {rgb(0.4f, 0.4f, 0.45f), rgb(1.0f, 0.2f, 0.1f)}, 20, 64,
       [](ShipWriter& s) {
         s.hull(ellipsoid({0, 0, 0}, {8, 8, 8}, 10, 6));
         s.trim(tube({11, 0, 0}, Axis::Right, 5, 2, 0, 6));
         // A tube's first radius belongs to the lower end of its axis. The spikes on the negative
         // side therefore swap the two radii, so that they also taper outward, to a tip at 13.5
         // from the centre.
         s.trim(tube({-11, 0, 0}, Axis::Right, 5, 0, 2, 6));
         s.trim(tube({0, 11, 0}, Axis::Forward, 5, 2, 0, 6));
         s.trim(tube({0, -11, 0}, Axis::Forward, 5, 0, 2, 6));
         s.trim(tube({0, 0, 11}, Axis::Up, 5, 2, 0, 6));
         s.trim(tube({0, 0, -11}, Axis::Up, 5, 0, 2, 6));
       }},
      {"boss6", {rgb(0.2f, 0.45f, 0.25f), rgb(0.6f, 1.0f, 0.4f)}, 160, 128,
       [](ShipWriter& s) {
         s.hull(slab({{0, 100}, {40, 60}, {60, -60}, {40, -92}, {-40, -92}, {-60, -60}, {-40, 60}}, -15, 20, 0.6f));
         pair(s, {{55, 20}, {100, -30}, {100, -60}, {60, -70}}, -5, 5);
         s.trim(ellipsoid({0, 10, 20}, {18, 30, 10}, 12, 6));
         for (float side : {-1.0f, 1.0f}) {
           s.trim(tube({side * 60, -80, 22}, Axis::Forward, 20, 8, 10, 10));
           s.hull(tube({side * 50, 75, 0}, Axis::Forward, 30, 6, 5, 8));
         }
       }},
      {"boss2", {rgb(0.3f, 0.45f, 0.65f), rgb(0.5f, 0.9f, 1.0f)}, 200, 128,
       [](ShipWriter& s) {
         s.hull(slab({{0, 85}, {50, 40}, {55, -150}, {30, -185}, {-30, -185}, {-55, -150}, {-50, 40}}, -15, 20, 0.7f));
         pair(s, {{50, 0}, {110, -80}, {110, -120}, {55, -130}}, -5, 5);
         s.trim(ellipsoid({0, 20, 20}, {16, 28, 8}, 12, 6));
         for (float r : {-35.0f, 0.0f, 35.0f}) s.trim(tube({r, -188, 0}, Axis::Forward, 14, 8, 10, 10));
       }},
      {"boss3", {rgb(0.6f, 0.12f, 0.15f), rgb(1.0f, 0.6f, 0.2f)}, 200, 128,
       [](ShipWriter& s) {
         s.hull(ellipsoid({0, -30, 0}, {55, 130, 20}, 14, 8));
         pair(s, {{40, 60}, {120, 0}, {120, -60}, {50, -120}}, -6, 6);
         s.trim(box({-8, -120, 15}, {8, 60, 25}, 0.6f));
         for (float r : {-65.0f, 0.0f, 65.0f}) s.trim(tube({r, -160, 0}, Axis::Forward, 16, 9, 11, 10));
       }},
      {"boss4", {rgb(0.85f, 0.7f, 0.2f), rgb(0.2f, 0.2f, 0.25f)}, 140, 128,
       [](ShipWriter& s) {
         // Drawn at scale 1.5, so these numbers are two thirds of the world size: the nose at 95
         // becomes about 142 and the side at 75 about 112.
         s.hull(slab({{0, 95}, {35, 60}, {75, -20}, {60, -78}, {-60, -78}, {-75, -20}, {-35, 60}}, -12, 18, 0.6f));
         s.trim(box({40, 30, -8}, {58, 70, 8}, 0.8f));
         s.trim(box({-58, 30, -8}, {-40, 70, 8}, 0.8f));
         s.trim(ellipsoid({0, 15, 18}, {14, 24, 8}, 12, 6));
         s.hull(tube({20, -74, 0}, Axis::Forward, 10, 8, 10, 10));
         s.hull(tube({-20, -74, 0}, Axis::Forward, 10, 8, 10, 10));
       }},
      {"cruiser", {rgb(0.5f, 0.45f, 0.6f), rgb(0.9f, 0.6f, 1.0f)}, 240, 128,
       [](ShipWriter& s) {
         s.hull(slab({{0, 150}, {45, 100}, {60, -120}, {50, -145}, {-50, -145}, {-60, -120}, {-45, 100}}, -20, 20, 0.7f));
         s.hull(box({55, -20, -45}, {95, 20, -25}, 0.9f));
         s.hull(box({-95, -20, -45}, {-55, 20, -25}, 0.9f));
         // Struts that join the hanging side pods to the hull. They reach 5 into each pod, both
         // across and upward, and end inside the hull's height.
         s.hull(box({50, -10, -30}, {60, 10, 0}));
         s.hull(box({-60, -10, -30}, {-50, 10, 0}));
         // The stand for the third gun, centred at forward -100. A cruiser gun's base reaches 5
         // below its origin, so with the gun placed 40 up it rests on this top at 35.
         s.hull(box({-22, -120, 20}, {22, -80, 35}, 0.8f));
         s.trim(box({-12, 40, 20}, {12, 90, 28}, 0.7f));
         s.trim(tube({45, -148, 0}, Axis::Forward, 10, 12, 14, 10));
         s.trim(tube({-45, -148, 0}, Axis::Forward, 10, 12, 14, 10));
       }},
      {"cruiser_gun1", {rgb(0.45f, 0.4f, 0.55f), rgb(1.0f, 0.5f, 0.8f)}, 32, 64, [](ShipWriter& s) { buildCruiserGun(s, 14, 1); }},
      {"cruiser_gun2", {rgb(0.4f, 0.35f, 0.5f), rgb(1.0f, 0.4f, 0.5f)}, 32, 64, [](ShipWriter& s) { buildCruiserGun(s, 18, 2); }},
      {"gun1post", {rgb(0.45f, 0.5f, 0.45f), rgb(0.4f, 1.0f, 0.4f)}, 40, 64, [](ShipWriter& s) { buildPost(s, 6, 20, 12); }},
      {"gun2post", {rgb(0.5f, 0.45f, 0.35f), rgb(1.0f, 0.8f, 0.3f)}, 40, 64, [](ShipWriter& s) { buildPost(s, 4, 22, 12); }},
      {"turel1post", {rgb(0.35f, 0.4f, 0.5f), rgb(0.4f, 0.7f, 1.0f)}, 40, 64, [](ShipWriter& s) { buildPost(s, 8, 20, 14); }},
      {"turel1", {rgb(0.4f, 0.45f, 0.55f), rgb(1.0f, 0.3f, 0.2f)}, 32, 64,
       [](ShipWriter& s) {
         s.hull(box({-8, -10, -4}, {8, 10, 6}, 0.8f));
         // The barrels run from 4 to 20, starting inside the box, which ends at 10. At scale 1.25
         // the muzzles come to 25.
         s.trim(tube({-4, 12, 1}, Axis::Forward, 16, 3, 3, 8));
         s.trim(tube({4, 12, 1}, Axis::Forward, 16, 3, 3, 8));
       }},
  };
}

}  // namespace

// Returns the mesh file names in table order; the textures are written too but not listed. A
// failed mesh write throws out of the loop and leaves the files of earlier rows in place.
std::vector<std::string> writeShipMeshes(const std::string& root) {
  std::vector<std::string> names;
  uint64_t seed = 1000;
  for (const MeshRecipe& r : recipes()) {
    ShipWriter writer(r.stem, r.colours, r.span, r.textureSize);
    r.build(writer);
    writer.write(root, seed);
    // The step of 10 leaves room for the seed + 1 used by the trim: hero1 takes 1000 and 1001, the
    // next mesh 1010 and 1011.
    seed += 10;
    names.push_back(std::string(r.stem) + ".x");
  }
  return names;
}

}  // namespace datagen
