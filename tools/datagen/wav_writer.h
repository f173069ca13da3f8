#pragma once
// RIFF WAVE, 16-bit PCM, mono: the form the game's sound loader takes.

#include <string>
#include <vector>

namespace datagen {

constexpr int kSampleRate = 22050;

// Samples in -1..1, clipped.
std::string wavBytes(const std::vector<float>& samples, int sampleRate = kSampleRate);

}  // namespace datagen
