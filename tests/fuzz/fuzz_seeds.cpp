// Writes the seed corpora of the fuzz targets:
//   kelvane_fuzz_seeds <corpus folder> <data folder>
// makes <corpus folder>/<target>/ with record files and plain texts, the ".x"
// fixture and every mesh of the stand-in data set in the text, binary and
// compressed forms, the fixture models and the data set's models, each
// with its companions, the fixture pictures with every picture of the
// stand-in data set, and its MIDI tracks with the small soundfont.
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/model_file.h"
#include "records/record_file.h"
#include "records/record_key.h"
#include "records/saved_game.h"
#include "tests/fuzz/model_set_input.h"
#include "tests/platform/image_files.h"
#include "tests/platform/xfile_fixtures.h"
#include "tests/support/model_writer.h"
#include "tests/support/soundfont_bytes.h"
#include "tests/support/test_paths.h"
#include "tests/support/wave_bytes.h"

namespace fs = std::filesystem;

namespace {

// Numbered seed files come out of three passes that main runs over one shared SeedWriter: record
// texts, then meshes, then model sets. The folder given to write names the fuzz target that will
// read the file. Input/output failures while writing are remembered and the passes go on, while a
// thrown exception, such as a missing data folder, ends the run in main. Model images must be
// handed over in the order main image, textures, groups, because the target that decodes them
// relies on it.
class SeedWriter {
 public:
  explicit SeedWriter(fs::path root) : root_(std::move(root)) {}

  // The number is not reset between targets, so a name is unique within one run, as in seed0 for
  // one target and seed1 for the next. A second run into the same folder overwrites the files with
  // the same names.
  void write(const std::string& target, const std::string& bytes) {
    const fs::path folder = root_ / target;
    fs::create_directories(folder);
    std::FILE* file = std::fopen((folder / ("seed" + std::to_string(number_++))).c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes the buffered bytes, so a full disk may show up only here. The null test
    // comes first because fclose must not be given a null pointer.
    if (!file || std::fclose(file) != 0 || !written) ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  fs::path root_;
  int number_ = 0;
  bool ok_ = true;
};

void writeRecordSeeds(SeedWriter& seeds) {
  // Between them the texts cover an empty table, a single line, mixed LF and CRLF endings, a line
  // with too few fields, a negative score and a last line without a newline.
  const std::vector<std::string> tables = {
      "",
      "2000-Feb-21\tace\t1\t12345\n",
      "2000-Feb-21\tace\t1\t900\n2000-Feb-21\tbob\t1\t-5\r\nbad\tline\n2000-Feb-21\tcy\t1\t77",
  };
  // The second record holds 2147483647, the largest signed 32-bit value, and the third lacks the
  // closing tab the other two have.
  const std::vector<std::string> records = {
      "2\t80\t3\t950\t4\t3\t10\t5\t0\t",
      "5\t100\t1\t2147483647\t9\t3\t0\t0\t0\t",
      "1\t35\t0\t0\t1\t3\t20\t0\t0",
  };
  for (const std::string& text : tables) {
    seeds.write("score_table_fuzz", text);
    // Encoding with the real key gives the record target a file that gets past the checksum, which
    // mutated random bytes would hardly ever do.
    seeds.write("record_file_fuzz", encodeRecord(text, recordKey()));
  }
  for (const std::string& text : records) {
    seeds.write("saved_game_fuzz", text);
    seeds.write("record_file_fuzz", encodeRecord(text, recordKey()));
  }
}

// A text-form body in every form the loader reads.
void writeMeshForms(SeedWriter& seeds, const std::string& body) {
  using namespace xfile_fixtures;
  seeds.write("xfile_fuzz", textFile(body));
  try {
    const std::string binary = binaryBody(body);
    seeds.write("xfile_fuzz", binaryFile(body, 32));
    seeds.write("xfile_fuzz", binaryFile(body, 64));
    seeds.write("xfile_fuzz", compressedFile(binary, "bzip"));
  } catch (const std::exception&) {
    // A body the test writer cannot re-encode still seeds the text forms.
  }
  // This stays outside the try block because it compresses the text body itself and needs nothing
  // from binaryBody.
  seeds.write("xfile_fuzz", compressedFile(body, "tzip"));
}

void writeMeshSeeds(SeedWriter& seeds, const fs::path& data) {
  seeds.write("xfile_fuzz", xfile_fixtures::textFile(xfile_fixtures::TWO_FRAME_BODY, "0302"));
  writeMeshForms(seeds, xfile_fixtures::TWO_FRAME_BODY);
  const size_t headerSize = 16;  // "xof 0303txt 0032"
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.path().extension() != ".x") continue;
    const std::string file = testing_support::readFileBytes(entry.path());
    // The first 11 characters pick out text files of this one version. Their 16-byte header is cut
    // off, since writeMeshForms puts a header of its own before each form; other files are seeded
    // unchanged.
    if (file.compare(0, 11, "xof 0303txt") == 0) writeMeshForms(seeds, file.substr(headerSize));
    else seeds.write("xfile_fuzz", file);
  }
}

// The set as the loader finds it: "<name>T.mdl" only when the main image
// holds no textures, then "<name>01.mdl", "<name>02.mdl", ... as they exist.
void writeModelSet(SeedWriter& seeds, const fs::path& main) {
  const std::string stem = (main.parent_path() / main.stem()).string();
  std::vector<std::string> images = {testing_support::readFileBytes(main)};
  // The parser gets a copy of the bytes, because images[0] is still needed for the encoded set.
  ModelParseResult parsed = parseModelFile(std::vector<uint8_t>(images[0].begin(), images[0].end()));
  if (parsed.ok() && parsed.file->textureCount == 0 && fs::exists(stem + "T.mdl"))
    images.push_back(testing_support::readFileBytes(stem + "T.mdl"));
  for (int group = 1; group < 32; ++group) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02d.mdl", group);
    // The first gap ends the set: with 01 and 03 present but no 02, only 01 is taken.
    if (!fs::exists(stem + suffix)) break;
    images.push_back(testing_support::readFileBytes(stem + suffix));
  }
  seeds.write("model_file_fuzz", model_set_input::encode(images));
}

// With "gun.mdl" beside them, "gunT.mdl" and "gun01.mdl" are companions. "gun2.mdl" is not, as it
// ends in a single digit, and "gun01.mdl" without "gun.mdl" counts as a model of its own.
bool isCompanion(const fs::path& file, const fs::path& folder) {
  const std::string stem = file.stem().string();
  auto mainExists = [&](size_t cut) { return fs::exists(folder / (stem.substr(0, stem.size() - cut) + ".mdl")); };
  if (stem.size() > 1 && stem.back() == 'T' && mainExists(1)) return true;
  return stem.size() > 2 && std::isdigit(static_cast<unsigned char>(stem[stem.size() - 1])) &&
         std::isdigit(static_cast<unsigned char>(stem[stem.size() - 2])) && mainExists(2);
}

void writeModelSeeds(SeedWriter& seeds, const fs::path& data) {
  using namespace testing_support;
  for (const MdlDescription& description :
       {oneBoneModel(), twoBoneControllerModel(), companionTextureModel(), twoSequenceGroupModel()}) {
    const MdlImages written = writeMdl(description);
    std::vector<std::string> images = {written.main};
    if (description.texturesInCompanion) images.push_back(written.textures);
    images.insert(images.end(), written.groups.begin(), written.groups.end());
    seeds.write("model_file_fuzz", model_set_input::encode(images));
  }
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    // Companions are skipped here because writeModelSet collects them when it reaches their main
    // file.
    if (entry.path().extension() != ".mdl" || isCompanion(entry.path(), entry.path().parent_path())) continue;
    writeModelSet(seeds, entry.path());
  }
}

// Every kind and channel count the loader reads, the JPEG whose Huffman
// table overran the old decoder, and each picture of the data set.
void writeImageSeeds(SeedWriter& seeds, const fs::path& data) {
  for (const char* kind : {"png", "tga", "bmp", "jpg"})
    for (int channels : {3, 4}) seeds.write("image_fuzz", image_files::encode(image_files::quadrants(channels), kind));
  const std::string jpg = image_files::encode(image_files::quadrants(3), "jpg");
  seeds.write("image_fuzz", image_files::withOverfullHuffmanTable(jpg));
  using image_files::raw;
  seeds.write("image_fuzz", image_files::tga(3, 8, 0x20, 2, 1, raw({0, 128})));
  seeds.write("image_fuzz", image_files::tga(1, 8, 0x20, 3, 1, raw({1, 2, 9}), raw({0, 255, 0, 255, 0, 0}), 1, 2, 24));
  seeds.write("image_fuzz", image_files::bmp(8, 0, 2, -2, raw({0, 0, 255, 0, 0, 255, 0, 0}), raw({0, 1, 0, 0, 1, 0, 0, 0})));
  seeds.write("image_fuzz", image_files::bmp(16, 3, 1, 1, image_files::le(0xF800, 4) + image_files::le(0x07E0, 4) +
                                                             image_files::le(0x001F, 4), raw({0, 0xF8, 0, 0})));
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".jpg" || extension == ".png" || extension == ".tga" || extension == ".bmp")
      seeds.write("image_fuzz", testing_support::readFileBytes(entry.path()));
  }
}

// The data set's tracks and a short one, and the small font whole and with
// three preset headers gone.
void writeSoundFontSeeds(SeedWriter& seeds, const fs::path& data) {
  for (const auto& entry : fs::directory_iterator(data / "midi"))
    seeds.write("soundfont_subset_fuzz", testing_support::readFileBytes(entry.path()));
  seeds.write("soundfont_subset_fuzz", testing_support::midiNote());
  seeds.write("soundfont_subset_fuzz", testing_support::fixtureFont());
  testing_support::FixtureTables few = testing_support::fixtureTables();
  few.phdr.erase(38, 38 * 3);
  seeds.write("soundfont_subset_fuzz", testing_support::fixtureFont(few));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <corpus folder> <data folder>\n", argv[0]);
    return 2;
  }
  SeedWriter seeds(argv[1]);
  try {
    writeRecordSeeds(seeds);
    writeMeshSeeds(seeds, argv[2]);
    writeModelSeeds(seeds, argv[2]);
    writeImageSeeds(seeds, argv[2]);
    writeSoundFontSeeds(seeds, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvane_fuzz_seeds: %s\n", e.what());
    return 1;
  }
  if (!seeds.ok()) std::fprintf(stderr, "could not write the seeds under %s\n", argv[1]);
  return seeds.ok() ? 0 : 1;
}
