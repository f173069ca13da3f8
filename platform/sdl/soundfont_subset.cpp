#include "platform/sdl/soundfont_subset.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace platform::sdl {

// ---------------------------------------------------------------- MIDI

namespace {

// The player keeps at most this many tracks and refuses a file with more.
constexpr size_t kMostMidiTracks = 127;

uint32_t be32(const uint8_t* at) {
  return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// One track's events, read within the track's declared length. The player
// reads on past a track's end when its last event runs over, and carries the
// running status from one track into the next: both are refused here.
class MidiTrackScan {
 public:
  MidiTrackScan(const uint8_t* at, size_t size, MidiPrograms& programs) : at_(at), size_(size), programs_(programs) {}

  // False when the track is one to refuse.
  bool run() {
    bool ended = false;
    while (!ended && pos_ < size_)
      if (!event(&ended)) return false;
    return true;
  }

 private:
  bool next(int* byte) {
    if (pos_ >= size_) return false;
    *byte = at_[pos_++];
    return true;
  }
  bool data(int* byte) { return next(byte) && *byte < 0x80; }
  // At most four bytes, as the player reads them.
  bool varlen(uint32_t* value) {
    *value = 0;
    for (int i = 0; i < 4; ++i) {
      int byte = 0;
      if (!next(&byte)) return false;
      *value = (*value << 7) | uint32_t(byte & 0x7f);
      if (byte < 0x80) return true;
    }
    return false;
  }
  bool skip(uint32_t length) {
    if (length > size_ - pos_) return false;
    pos_ += length;
    return true;
  }
  bool event(bool* ended) {
    uint32_t delta = 0;
    if (!varlen(&delta) || pos_ >= size_) return false;
    int status = at_[pos_];
    if (status < 0x80) {
      // Running status only after a channel message of this track.
      if (running_ < 0x80 || running_ >= 0xf0) return false;
      status = running_;
    } else {
      ++pos_;
    }
    running_ = status;
    if (status == 0xf0) {
      uint32_t length = 0;
      return varlen(&length) && skip(length);
    }
    if (status == 0xff) {
      int type = 0;
      uint32_t length = 0;
      if (!next(&type) || !varlen(&length) || !skip(length)) return false;
      // The player refuses these meta events at any other length.
      switch (type) {
        case 0x2f: *ended = true; return length == 0;
        case 0x51: return length == 3;
        case 0x54: return length == 5;
        case 0x58: return length == 4;
        case 0x59: return length == 2;
        default: return true;
      }
    }
    int first = 0, second = 0;
    switch (status & 0xf0) {
      case 0xc0:
        if (!data(&first)) return false;
        programs_.set(static_cast<size_t>(first));
        return true;
      case 0xd0: return data(&first);
      case 0xf0: return false;  // no other system message belongs in a file
      default: return data(&first) && data(&second);
    }
  }

  const uint8_t* at_;
  size_t size_;
  size_t pos_ = 0;
  int running_ = -1;
  MidiPrograms& programs_;
};

}  // namespace

std::optional<MidiPrograms> midiProgramsSelected(const std::vector<uint8_t>& bytes) {
  const size_t size = bytes.size();
  const uint8_t* at = bytes.data();
  // "MThd", a length of 6, a format of 0 to 2, fewer tracks than the player's
  // limit, and ticks a beat (the player refuses SMPTE time).
  if (size < 14 || std::memcmp(at, "MThd", 4) != 0 || be32(at + 4) != 6 || at[8] != 0 || at[9] > 2 ||
      at[10] != 0 || at[11] > kMostMidiTracks || at[12] >= 0x80)
    return std::nullopt;
  MidiPrograms programs;
  size_t pos = 14;
  for (size_t track = 0; track < at[11]; ++track) {
    // The player reads only "MTrk" chunks in the tracks' place.
    if (size - pos < 8 || std::memcmp(at + pos, "MTrk", 4) != 0) return std::nullopt;
    uint32_t length = be32(at + pos + 4);
    pos += 8;
    if (length > size - pos) return std::nullopt;
    if (!MidiTrackScan(at + pos, length, programs).run()) return std::nullopt;
    pos += length;
  }
  return programs;
}

// ---------------------------------------------------------------- soundfont images

struct SoundFontImage {
  std::string path;
  // The file the image reads its samples from, as it was when cut.
  off_t fileSize = 0;
  struct timespec modified {};
  std::vector<uint8_t> head;  // the file's bytes up to the smpl chunk's data, RIFF size rewritten
  uint64_t samplesEnd = 0;    // the rest of the sdta list is the file's [head.size(), samplesEnd)
  std::vector<uint8_t> presets;  // the pdta list, header included

  uint64_t size() const { return samplesEnd + presets.size(); }
};

size_t imageSize(const SoundFontImage& image) { return static_cast<size_t>(image.size()); }
size_t imagePresetDataSize(const SoundFontImage& image) { return image.presets.size(); }

namespace {

// A font's INFO list holds a few short strings, its pdta list records with
// 16-bit indices (well under this); anything larger is damage.
constexpr uint32_t kMostInfoSize = 1 << 20;
constexpr uint32_t kMostPresetDataSize = 16 << 20;

constexpr size_t kPresetHeaderSize = 38;
constexpr size_t kPresetBagField = 24;
constexpr size_t kInstrumentHeaderSize = 22;
constexpr size_t kInstrumentBagField = 20;
constexpr size_t kBagSize = 4;
constexpr size_t kModulatorSize = 10;
constexpr size_t kGeneratorSize = 4;
constexpr size_t kSampleHeaderSize = 46;
constexpr uint16_t kInstrumentGenerator = 41;
constexpr uint16_t kSampleGenerator = 53;

uint16_t le16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
uint32_t le32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
void putLe16(uint8_t* at, size_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
void putLe32(uint8_t* at, uint64_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// One record table of the pdta list.
struct Table {
  const uint8_t* at = nullptr;
  size_t recordSize = 0;
  size_t count = 0;  // the terminal record included
  const uint8_t* record(size_t i) const { return at + i * recordSize; }
  uint16_t field(size_t i, size_t offset) const { return le16(record(i) + offset); }
};

// A table of headers or bags whose `offset` field indexes `into`: from 0,
// never going back, the terminal record's index being the terminal record of
// `into`. The synthesiser reads other layouts its own way; they load whole.
bool indexesWhole(const Table& table, size_t offset, const Table& into) {
  if (table.field(0, offset) != 0) return false;
  for (size_t i = 1; i < table.count; ++i)
    if (table.field(i, offset) < table.field(i - 1, offset)) return false;
  return table.field(table.count - 1, offset) == into.count - 1;
}

// The pdta tables, in the order the synthesiser reads them.
enum TableName { kPhdr, kPbag, kPmod, kPgen, kInst, kIbag, kImod, kIgen, kShdr, kTableCount };
struct TableKind {
  const char* id;
  size_t recordSize;
};
constexpr TableKind kTableKinds[kTableCount] = {
    {"phdr", kPresetHeaderSize}, {"pbag", kBagSize},      {"pmod", kModulatorSize},
    {"pgen", kGeneratorSize},    {"inst", kInstrumentHeaderSize}, {"ibag", kBagSize},
    {"imod", kModulatorSize},    {"igen", kGeneratorSize}, {"shdr", kSampleHeaderSize}};

// One level of the pdta list: presets over their bags, modulators and
// generators, or instruments over theirs.
struct Level {
  const Table& headers;
  size_t bagField;
  const Table& bags;
  const Table& modulators;
  const Table& generators;
  uint16_t target;  // the generator that names the next level's item

  size_t items() const { return headers.count - 1; }
  size_t firstBag(size_t item) const { return headers.field(item, bagField); }
  size_t endBag(size_t item) const { return headers.field(item + 1, bagField); }
  size_t firstGenerator(size_t bag) const { return bags.field(bag, 0); }
  size_t endGenerator(size_t bag) const { return bags.field(bag + 1, 0); }
  size_t firstModulator(size_t bag) const { return bags.field(bag, 2); }
  size_t endModulator(size_t bag) const { return bags.field(bag + 1, 2); }

  bool indexedWhole() const {
    return headers.count >= 2 && indexesWhole(headers, bagField, bags) && indexesWhole(bags, 0, generators) &&
           indexesWhole(bags, 2, modulators);
  }
  // The generator the synthesiser reads as the zone's instrument or sample:
  // the first `target` in the zone; -1 for a zone without one.
  long zoneTarget(size_t bag) const {
    for (size_t g = firstGenerator(bag); g < endGenerator(bag); ++g)
      if (generators.field(g, 0) == target) return generators.field(g, 2);
    return -1;
  }
  // False when a zone names an item past `count`, which fails the whole load.
  bool targetsWithin(size_t count) const {
    for (size_t item = 0; item < items(); ++item)
      for (size_t bag = firstBag(item); bag < endBag(item); ++bag)
        if (zoneTarget(bag) >= static_cast<long>(count)) return false;
    return true;
  }
};

class ChunkWriter {
 public:
  explicit ChunkWriter(std::vector<uint8_t>& out) : out_(out) {}
  void begin(const char* id) {
    start_ = out_.size();
    out_.insert(out_.end(), id, id + 4);
    out_.resize(out_.size() + 4);
  }
  void end() { putLe32(out_.data() + start_ + 4, out_.size() - start_ - 8); }
  // Appends a record and returns where it went, for fields to be rewritten.
  size_t add(const uint8_t* record, size_t size) {
    size_t at = out_.size();
    out_.insert(out_.end(), record, record + size);
    return at;
  }
  void setLe16(size_t at, size_t value) { putLe16(out_.data() + at, value); }

 private:
  std::vector<uint8_t>& out_;
  size_t start_ = 0;
};

// Writes one level's header, bag, modulator and generator tables for the
// items `kept` (in order), renumbering the `target` generator's value
// through `renumber` when given.
void writeLevel(ChunkWriter& out, const Level& level, const std::vector<size_t>& kept, const char* const ids[4],
                const std::vector<long>* renumber) {
  out.begin(ids[0]);
  size_t bags = 0;
  for (size_t item : kept) {
    out.setLe16(out.add(level.headers.record(item), level.headers.recordSize) + level.bagField, bags);
    bags += level.endBag(item) - level.firstBag(item);
  }
  out.setLe16(out.add(level.headers.record(level.items()), level.headers.recordSize) + level.bagField, bags);
  out.end();

  out.begin(ids[1]);
  size_t generators = 0, modulators = 0;
  for (size_t item : kept) {
    for (size_t bag = level.firstBag(item); bag < level.endBag(item); ++bag) {
      size_t at = out.add(level.bags.record(bag), kBagSize);
      out.setLe16(at, generators);
      out.setLe16(at + 2, modulators);
      generators += level.endGenerator(bag) - level.firstGenerator(bag);
      modulators += level.endModulator(bag) - level.firstModulator(bag);
    }
  }
  size_t terminal = out.add(level.bags.record(level.bags.count - 1), kBagSize);
  out.setLe16(terminal, generators);
  out.setLe16(terminal + 2, modulators);
  out.end();

  out.begin(ids[2]);
  for (size_t item : kept)
    for (size_t bag = level.firstBag(item); bag < level.endBag(item); ++bag)
      for (size_t m = level.firstModulator(bag); m < level.endModulator(bag); ++m)
        out.add(level.modulators.record(m), kModulatorSize);
  out.add(level.modulators.record(level.modulators.count - 1), kModulatorSize);
  out.end();

  out.begin(ids[3]);
  for (size_t item : kept) {
    for (size_t bag = level.firstBag(item); bag < level.endBag(item); ++bag) {
      bool first = true;
      for (size_t g = level.firstGenerator(bag); g < level.endGenerator(bag); ++g) {
        size_t at = out.add(level.generators.record(g), kGeneratorSize);
        if (renumber && first && level.generators.field(g, 0) == level.target) {
          out.setLe16(at + 2, static_cast<size_t>((*renumber)[level.generators.field(g, 2)]));
          first = false;
        }
      }
    }
  }
  out.add(level.generators.record(level.generators.count - 1), kGeneratorSize);
  out.end();
}

// The pdta list holding the presets of `programs` and the instruments they
// use, from the body of the file's pdta list; nullopt when the body is
// damaged or laid out in a way the cut would not reproduce exactly.
std::optional<std::vector<uint8_t>> cutPresetData(const std::vector<uint8_t>& body, const MidiPrograms& programs) {
  Table tables[kTableCount];
  size_t pos = 0;
  for (int t = 0; t < kTableCount; ++t) {
    if (body.size() - pos < 8 || std::memcmp(body.data() + pos, kTableKinds[t].id, 4) != 0) return std::nullopt;
    uint32_t size = le32(body.data() + pos + 4);
    pos += 8;
    // Every table ends with a terminal record.
    const size_t recordSize = kTableKinds[t].recordSize;
    if (size > body.size() - pos || size % recordSize != 0 || size < recordSize) return std::nullopt;
    tables[t] = {body.data() + pos, recordSize, size / recordSize};
    pos += size;
  }
  const Level presets{tables[kPhdr], kPresetBagField, tables[kPbag], tables[kPmod], tables[kPgen],
                      kInstrumentGenerator};
  const Level instruments{tables[kInst], kInstrumentBagField, tables[kIbag], tables[kImod], tables[kIgen],
                          kSampleGenerator};
  // A reference out of range fails the whole font's load: it must fail the
  // cut one's too, whether or not it is in a preset the track uses.
  if (!presets.indexedWhole() || !instruments.indexedWhole() || !presets.targetsWithin(instruments.items()) ||
      !instruments.targetsWithin(tables[kShdr].count - 1))
    return std::nullopt;

  std::vector<size_t> keptPresets;
  std::set<uint32_t> banksAndPrograms;
  std::vector<long> renumbered(instruments.items(), -1);
  for (size_t p = 0; p < presets.items(); ++p) {
    const uint16_t program = tables[kPhdr].field(p, 20), bank = tables[kPhdr].field(p, 22);
    if (program >= programs.size() || !programs[program]) continue;
    // Which of two presets of one bank and program the synthesiser finds
    // rests on how it sorts them; leave that to it.
    if (!banksAndPrograms.insert(uint32_t(bank) << 16 | program).second) return std::nullopt;
    keptPresets.push_back(p);
    for (size_t bag = presets.firstBag(p); bag < presets.endBag(p); ++bag)
      if (long instrument = presets.zoneTarget(bag); instrument >= 0) renumbered[instrument] = 0;
  }
  std::vector<size_t> keptInstruments;
  for (size_t i = 0; i < renumbered.size(); ++i) {
    if (renumbered[i] < 0) continue;
    renumbered[i] = static_cast<long>(keptInstruments.size());
    keptInstruments.push_back(i);
  }

  std::vector<uint8_t> out;
  ChunkWriter writer(out);
  out.insert(out.end(), {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'p', 'd', 't', 'a'});
  static const char* const kPresetIds[4] = {"phdr", "pbag", "pmod", "pgen"};
  static const char* const kInstrumentIds[4] = {"inst", "ibag", "imod", "igen"};
  writeLevel(writer, presets, keptPresets, kPresetIds, &renumbered);
  writeLevel(writer, instruments, keptInstruments, kInstrumentIds, nullptr);
  writer.begin("shdr");
  writer.add(tables[kShdr].at, tables[kShdr].count * kSampleHeaderSize);
  writer.end();
  putLe32(out.data() + 4, out.size() - 8);
  return out;
}

bool sameFile(const struct stat& a, off_t size, const struct timespec& modified) {
  return a.st_size == size && a.st_mtim.tv_sec == modified.tv_sec && a.st_mtim.tv_nsec == modified.tv_nsec;
}

bool readAt(FILE* file, uint64_t offset, void* out, size_t size) {
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

std::shared_ptr<const SoundFontImage> cutSoundFont(const std::string& path, const MidiPrograms& programs) {
  File file(std::fopen(path.c_str(), "rb"));
  struct stat status {};
  if (!file || fstat(fileno(file.get()), &status) != 0) return nullptr;
  const uint64_t fileSize = static_cast<uint64_t>(status.st_size);
  // "RIFF" <size> "sfbk", then the three lists the synthesiser reads, in its order.
  uint8_t riff[12];
  if (!readAt(file.get(), 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "sfbk", 4) != 0 || le32(riff + 4) + uint64_t(8) != fileSize)
    return nullptr;
  uint64_t lists[3] = {};
  uint32_t listSizes[3] = {};
  uint64_t pos = 12;
  for (int i = 0; i < 3; ++i) {
    static const char* const kLists[3] = {"INFO", "sdta", "pdta"};
    uint8_t header[12];
    if (!readAt(file.get(), pos, header, sizeof header) || std::memcmp(header, "LIST", 4) != 0 ||
        std::memcmp(header + 8, kLists[i], 4) != 0)
      return nullptr;
    lists[i] = pos;
    listSizes[i] = le32(header + 4);
    if (listSizes[i] < 4 || listSizes[i] > fileSize - pos - 8) return nullptr;
    pos += 8 + uint64_t(listSizes[i]);
  }
  if (listSizes[0] > kMostInfoSize || listSizes[2] > kMostPresetDataSize) return nullptr;
  // The sdta list opens with the smpl chunk, whose header the image keeps
  // with its own: it reads the same should the samples read as silence.
  uint8_t samples[8];
  if (listSizes[1] < 12 || !readAt(file.get(), lists[1] + 12, samples, sizeof samples) ||
      std::memcmp(samples, "smpl", 4) != 0)
    return nullptr;

  std::vector<uint8_t> body(listSizes[2] - 4);
  if (!readAt(file.get(), lists[2] + 12, body.data(), body.size())) return nullptr;
  std::optional<std::vector<uint8_t>> presets = cutPresetData(body, programs);
  if (!presets) return nullptr;

  auto image = std::make_shared<SoundFontImage>();
  image->path = path;
  image->fileSize = status.st_size;
  image->modified = status.st_mtim;
  image->head.resize(lists[1] + 20);
  if (!readAt(file.get(), 0, image->head.data(), image->head.size())) return nullptr;
  image->samplesEnd = lists[2];
  image->presets = std::move(*presets);
  putLe32(image->head.data() + 4, image->size() - 8);
  return image;
}

// ---------------------------------------------------------------- the loader

namespace {

// The loader's callbacks know only a file name: the images are found by the
// path of the font they were cut from. A path without one opens the file.
// Never destroyed: a synthesiser may re-open a font during static destruction.
struct Images {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<const SoundFontImage>> byPath;
};
Images& images() {
  static Images* made = new Images;
  return *made;
}

std::shared_ptr<const SoundFontImage> imageFor(const std::string& path) {
  Images& all = images();
  std::lock_guard<std::mutex> hold(all.lock);
  auto found = all.byPath.find(path);
  return found == all.byPath.end() ? nullptr : found->second;
}

void setImage(const std::string& path, std::shared_ptr<const SoundFontImage> image) {
  Images& all = images();
  std::lock_guard<std::mutex> hold(all.lock);
  if (image)
    all.byPath[path] = std::move(image);
  else
    all.byPath.erase(path);
}

struct OpenFont {
  std::shared_ptr<const SoundFontImage> image;  // null: the file itself
  File file;  // null for an image: its samples read as silence
  uint64_t pos = 0;
};

void* openFont(const char* name) {
  if (name == nullptr) return nullptr;
  auto open = std::make_unique<OpenFont>();
  open->image = imageFor(name);
  open->file.reset(std::fopen(open->image ? open->image->path.c_str() : name, "rb"));
  if (!open->image) return open->file ? open.release() : nullptr;
  // The samples are read from the file the image was cut from; once it has
  // changed or gone they read as silence. The open itself must not fail: the
  // synthesiser plays a preset whose samples it could not load from a font it
  // could not re-open, and crashes.
  struct stat status {};
  if (open->file && (fstat(fileno(open->file.get()), &status) != 0 ||
                     !sameFile(status, open->image->fileSize, open->image->modified)))
    open->file.reset();
  return open.release();
}

int readFont(void* buffer, fluid_long_long_t count, void* handle) {
  auto* open = static_cast<OpenFont*>(handle);
  auto* out = static_cast<uint8_t*>(buffer);
  if (count < 0) return FLUID_FAILED;
  const uint64_t size = static_cast<uint64_t>(count);
  if (!open->image) return std::fread(out, 1, size, open->file.get()) == size ? FLUID_OK : FLUID_FAILED;
  const SoundFontImage& image = *open->image;
  if (size > image.size() - open->pos) return FLUID_FAILED;
  uint64_t from = open->pos, left = size;
  const uint64_t headEnd = image.head.size();
  if (from < headEnd && left > 0) {
    uint64_t n = std::min(left, headEnd - from);
    std::memcpy(out, image.head.data() + from, n);
    out += n, from += n, left -= n;
  }
  if (from < image.samplesEnd && left > 0) {
    uint64_t n = std::min(left, image.samplesEnd - from);
    if (!open->file)
      std::memset(out, 0, n);
    else if (!readAt(open->file.get(), from, out, n))
      return FLUID_FAILED;
    out += n, from += n, left -= n;
  }
  if (left > 0) std::memcpy(out, image.presets.data() + (from - image.samplesEnd), left);
  open->pos += size;
  return FLUID_OK;
}

int seekFont(void* handle, fluid_long_long_t offset, int origin) {
  auto* open = static_cast<OpenFont*>(handle);
  if (!open->image) return fseeko(open->file.get(), offset, origin) == 0 ? FLUID_OK : FLUID_FAILED;
  if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return FLUID_FAILED;
  const auto size = static_cast<fluid_long_long_t>(open->image->size());
  const fluid_long_long_t base =
      origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(open->pos) : size;
  if (offset < -base || offset > size - base) return FLUID_FAILED;
  open->pos = static_cast<uint64_t>(base + offset);
  return FLUID_OK;
}

fluid_long_long_t tellFont(void* handle) {
  auto* open = static_cast<OpenFont*>(handle);
  if (!open->image) return ftello(open->file.get());
  return static_cast<fluid_long_long_t>(open->pos);
}

int closeFont(void* handle) {
  delete static_cast<OpenFont*>(handle);
  return FLUID_OK;
}

}  // namespace

TrackSoundFonts::TrackSoundFonts(fluid_synth_t* synth, fluid_settings_t* settings, std::vector<std::string> paths)
    : synth_(synth), settings_(settings), paths_(std::move(paths)) {
  // Tried before the synthesiser's own loader; the synthesiser owns it.
  fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
  if (loader == nullptr) return;
  fluid_sfloader_set_callbacks(loader, openFont, readFont, seekFont, tellFont, closeFont);
  fluid_synth_add_sfloader(synth_, loader);
}

TrackSoundFonts::~TrackSoundFonts() { unloadAll(); }

size_t TrackSoundFonts::cutCount() const {
  return static_cast<size_t>(std::count_if(loaded_.begin(), loaded_.end(), [](const Loaded& l) { return l.cut; }));
}

bool TrackSoundFonts::holds(const MidiPrograms& needed) const {
  if (loaded_.empty()) return false;
  for (const Loaded& font : loaded_)
    if ((font.programs & needed) != needed) return false;
  return true;
}

void TrackSoundFonts::unloadAll() {
  for (const Loaded& font : loaded_) {
    fluid_synth_sfunload(synth_, font.id, 0);
    if (font.cut) setImage(font.path, nullptr);
  }
  loaded_.clear();
}

void TrackSoundFonts::load(const MidiPrograms* needed) {
  // One font at a time across synthesisers: an image is found by its path.
  static std::mutex loading;
  std::lock_guard<std::mutex> hold(loading);
  for (const std::string& path : paths_) {
    Loaded font;
    font.path = path;
    if (needed) {
      if (auto image = cutSoundFont(path, *needed)) {
        setImage(path, std::move(image));
        font.id = fluid_synth_sfload(synth_, path.c_str(), 0);
        font.cut = font.id != FLUID_FAILED;
        font.programs = *needed;
      }
    }
    if (!font.cut) {
      setImage(path, nullptr);
      // A font loaded whole loads all its samples with it. Loaded as presets
      // are chosen, they would be read by opening the file again later, and
      // where that fails (the file gone or changed) the synthesiser crashes
      // on the next note that needs them; a cut font's image never fails.
      int dynamic = 0;
      fluid_settings_getint(settings_, "synth.dynamic-sample-loading", &dynamic);
      fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 0);
      font.id = fluid_synth_sfload(synth_, path.c_str(), 0);
      fluid_settings_setint(settings_, "synth.dynamic-sample-loading", dynamic);
      font.programs.set();
    }
    if (font.id != FLUID_FAILED) loaded_.push_back(std::move(font));
  }
}

bool TrackSoundFonts::restForTrack(const std::optional<MidiPrograms>& programs) {
  // Voices off first. A font unloaded while a voice still finishing holds
  // one of its samples is freed by the synthesiser once that voice is done
  // (it retries on a timer thread of its own), in play within seconds.
  fluid_synth_system_reset(synth_);
  MidiPrograms needed;
  if (programs) {
    needed = *programs;
    needed.set(0);
  } else {
    needed.set();
  }
  if (!holds(needed)) {
    unloadAll();
    load(programs ? &needed : nullptr);
    // The channels take their presets from the fonts loaded now.
    fluid_synth_system_reset(synth_);
  }
  return !loaded_.empty();
}

}  // namespace platform::sdl
