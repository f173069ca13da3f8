#pragma once
// The ten background tracks "midi/1.mid" .. "midi/10.mid", composed from
// simple rules: a chord loop in the piece's own key and mode, a bass line
// on the roots, a pad, a melody walking the scale, drums on channel 10.

#include <string>
#include <vector>

namespace datagen {

constexpr int kTrackCount = 10;

std::vector<std::string> writeMusic(const std::string& root);

}  // namespace datagen
