#pragma once
// Small helpers the whole game shares: distances and angles, random integers,
// file names, the tab-separated integer fields of saved records, and the
// file check that guards data files.

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/vec3.h"

// Without the root, for comparing with squared radii. Inline: every enemy
// measures every shot with it each frame.
inline float distanceSquared(const Vec3& a, const Vec3& b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return static_cast<float>(dx * dx + dy * dy + dz * dz);
}
inline float distance(const Vec3& a, const Vec3& b) { return std::sqrt(distanceSquared(a, b)); }
// Angle in radians, 0..pi, between two directions (normalised first).
float angleBetween(Vec3 a, Vec3 b);

// lo + (next random value mod (hi - lo)): in [lo, hi) when hi > lo, in
// [lo, lo + (lo - hi)) when hi < lo (callers rely on such ranges), and lo when
// the two are equal.
int randomInt(int lo, int hi);

// True while the key of this virtual-key code is held down now.
bool isKeyDown(int virtualKey);

// Everything after the first '.' of name (later dots included), looking at no
// more than its first 256 characters. Without a dot out is left untouched, so
// callers clear it first.
void fileExtension(const std::string& name, std::string& out);

// The text's integer as atoi reads it: leading blanks, an optional sign,
// digits up to the first other character; no digits reads as 0, and a value
// beyond 32 bits is clamped to the nearest end of the range.
int parseLeadingInt(const std::string& text);
// Reads the integer field at cursor up to the next TAB (or the end), moves the
// cursor past that TAB, and converts it with parseLeadingInt.
int readTabInt(std::size_t& cursor, const std::string& text);
// Appends the value in decimal followed by one TAB.
void appendTabInt(std::string& text, int value);

// Copies the text for the music path into dest, at most length - 1 characters
// and a terminating 0 at dest[length - 1]; length -1 means the text's own
// length plus one. Paths stay UTF-8 as the audio layer takes them, so the
// characters pass unchanged. Null pointers or a length of 0 (or below -1) do nothing.
void toWideString(char* dest, const char* source, int length);

// True when the file of exactly this name exists. Otherwise, with
// exitIfMissing, a message box with the caption and text is shown and the
// process ends with exit code 1; without it, false.
bool fileExists(const std::string& path, const std::string& caption, const std::string& text,
                bool exitIfMissing);
