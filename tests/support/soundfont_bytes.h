#pragma once
// A small SoundFont 2 file built byte by byte, for the soundfont tests and
// the fuzz seeds: a few presets, each over one instrument of one mono sample.
// Chunks are not padded: each table's records make an even size.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/wave_bytes.h"

namespace testing_support {

struct FixturePreset {
  const char* name;
  int bank, program;
};
inline const std::vector<FixturePreset> kFixturePresets = {
    {"Piano", 0, 0},   {"Five", 0, 5},      {"Seven", 0, 7},     {"BankFive", 8, 5},
    {"Drums", 128, 0}, {"DrumFive", 128, 5}, {"Beyond", 0, 200},
};

inline std::string fixtureName(const char* name, size_t size) {
  std::string out(name);
  out.resize(size, '\0');
  return out;
}
inline std::string fixtureChunk(const std::string& id, const std::string& body) {
  return id + le32(uint32_t(body.size())) + body;
}
inline std::string fixtureList(const std::string& type, const std::string& body) {
  return fixtureChunk("LIST", type + body);
}

// The pdta tables, each with its terminal record, for tests to damage.
struct FixtureTables {
  std::string phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

// Preset i has one zone (an attenuation, then instrument i); instrument i
// has one zone (a pan, then sample i % 3).
inline FixtureTables fixtureTables() {
  FixtureTables t;
  const size_t n = kFixturePresets.size();
  for (size_t i = 0; i < n; ++i) {
    const FixturePreset& p = kFixturePresets[i];
    t.phdr += fixtureName(p.name, 20) + le16(uint32_t(p.program)) + le16(uint32_t(p.bank)) + le16(uint32_t(i)) +
              le32(0) + le32(0) + le32(0);
    t.pbag += le16(uint32_t(2 * i)) + le16(0);
    t.pgen += le16(48) + le16(uint32_t(10 * i));
    t.pgen += le16(41) + le16(uint32_t(i));
    t.inst += fixtureName(p.name, 20) + le16(uint32_t(i));
    t.ibag += le16(uint32_t(2 * i)) + le16(0);
    t.igen += le16(17) + le16(uint32_t(i * 50));
    t.igen += le16(53) + le16(uint32_t(i % 3));
  }
  t.phdr += fixtureName("EOP", 20) + le16(0) + le16(0) + le16(uint32_t(n)) + le32(0) + le32(0) + le32(0);
  t.pbag += le16(uint32_t(2 * n)) + le16(0);
  t.pmod = std::string(10, '\0');
  t.pgen += le16(0) + le16(0);
  t.inst += fixtureName("EOI", 20) + le16(uint32_t(n));
  t.ibag += le16(uint32_t(2 * n)) + le16(0);
  t.imod = std::string(10, '\0');
  t.igen += le16(0) + le16(0);
  for (uint32_t s = 0; s < 3; ++s) {
    uint32_t start = s * 246;
    t.shdr += fixtureName("Wave", 20) + le32(start) + le32(start + 200) + le32(start + 20) + le32(start + 180) +
              le32(22050) + char(60) + char(0) + le16(0) + le16(1);
  }
  t.shdr += fixtureName("EOS", 20) + std::string(26, '\0');
  return t;
}

// Three samples of 200 frames, each followed by the 46 silent ones a font keeps.
inline std::string fixtureFont(const FixtureTables& t = fixtureTables()) {
  std::string samples;
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 246; ++i) samples += le16(uint32_t(i < 200 ? ((i * (s + 1) * 700) % 16000) - 8000 : 0));
  std::string info = fixtureChunk("ifil", le16(2) + le16(1)) + fixtureChunk("INAM", fixtureName("Fixture", 8));
  std::string pdta = fixtureChunk("phdr", t.phdr) + fixtureChunk("pbag", t.pbag) + fixtureChunk("pmod", t.pmod) +
                     fixtureChunk("pgen", t.pgen) + fixtureChunk("inst", t.inst) + fixtureChunk("ibag", t.ibag) +
                     fixtureChunk("imod", t.imod) + fixtureChunk("igen", t.igen) + fixtureChunk("shdr", t.shdr);
  return fixtureChunk("RIFF", "sfbk" + fixtureList("INFO", info) + fixtureList("sdta", fixtureChunk("smpl", samples)) +
                                  fixtureList("pdta", pdta));
}

}  // namespace testing_support
