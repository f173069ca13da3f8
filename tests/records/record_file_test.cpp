#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/random.h"
#include "records/file_cipher.h"
#include "records/record_file.h"
#include "records/score_table.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::readFileBytes;
using testing_support::TempDir;
namespace fs = std::filesystem;

class RecordFile : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir / name).string(); }

  // Writes `text` and returns the file's bytes.
  std::string written(const std::string& text, const std::string& name = "record.dat") const {
    EXPECT_TRUE(table.writeFile(path(name), text));
    return readFileBytes(dir / name);
  }

  // Reads `bytes` back as a record file; "<failed>" when the read fails.
  std::string readBack(const std::string& bytes) const {
    dir.write("probe.dat", bytes);
    std::string text = "left over";
    bool ok = table.readFile(path("probe.dat"), text);
    if (!ok) {
      EXPECT_EQ(text, "");
      return "<failed>";
    }
    return text;
  }

  TempDir dir;
  ScoreTable table;
};

TEST_F(RecordFile, SizesFollowTheBlockFraming) {
  struct Case {
    size_t textLength;
    size_t fileSize;
  } cases[] = {{0, 12}, {7, 12}, {8, 20}, {9, 20}, {16, 28}};
  for (const Case& c : cases) {
    std::string text(c.textLength, 'x');
    std::string bytes = written(text);
    EXPECT_EQ(bytes.size(), c.fileSize) << c.textLength;
    EXPECT_EQ(readBack(bytes), text) << c.textLength;
  }
  // The empty text's trailer is the CRC of nothing.
  EXPECT_EQ(written("").substr(8), std::string(4, '\0'));
}

TEST_F(RecordFile, OnlyTheRandomBlockVariesBetweenWrites) {
  seedRandom(1);
  std::string first7 = written("seven!!");
  std::string first8 = written("eight!!!");
  seedRandom(2);
  EXPECT_EQ(written("seven!!"), first7);
  std::string second8 = written("eight!!!");
  EXPECT_EQ(second8.substr(0, 8), first8.substr(0, 8));
  EXPECT_NE(second8.substr(8, 8), first8.substr(8, 8));
  EXPECT_EQ(second8.substr(16), first8.substr(16));
  EXPECT_EQ(readBack(first8), "eight!!!");
  EXPECT_EQ(readBack(second8), "eight!!!");
}

TEST_F(RecordFile, EveryFlippedByteIsNoticed) {
  for (std::string text : {"abcdefg", "abcdefghi", "2\t80\t3\t950\t4\t3\t10\t5\t0\t"}) {
    std::string bytes = written(text);
    for (size_t i = 0; i < bytes.size(); ++i) {
      std::string damaged = bytes;
      damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
      EXPECT_EQ(readBack(damaged), "<failed>") << text << " byte " << i;
    }
  }
  // A flip inside the random last block of a text of whole blocks may go
  // unseen, but then the text reads exactly as written.
  std::string text = "sixteen letters!";
  std::string bytes = written(text);
  for (size_t i = 16; i < 24; ++i) {
    std::string damaged = bytes;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    std::string back = readBack(damaged);
    EXPECT_TRUE(back == "<failed>" || back == text) << "byte " << i;
  }
}

TEST_F(RecordFile, ShortWrongOrDamagedFilesReadAsEmpty) {
  std::string bytes = written("abcdefghi");
  for (size_t length : {0, 4, 11}) EXPECT_EQ(readBack(bytes.substr(0, length)), "<failed>") << length;

  ScoreTable other;
  other.key = {'o', 't', 'h', 'e', 'r', 'k', 'y', 0};
  dir.write("probe.dat", bytes);
  std::string text;
  EXPECT_FALSE(other.readFile(path("probe.dat"), text));

  std::string missing = "left over";
  EXPECT_FALSE(table.readFile(path("missing.dat"), missing));
  EXPECT_EQ(missing, "");
  EXPECT_FALSE(table.readFile(dir.path().string(), missing));
}

TEST_F(RecordFile, CountByteOutsideTheBlockIsRefused) {
  // One block whose count byte claims more bytes than a block holds, or a
  // negative count, with the trailer of the text it would claim.
  for (uint8_t count : {8, 9, 0x7F, 0x80, 0xFF}) {
    uint8_t block[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', count};
    encryptBlock(setCipherKey(table.key), block);
    std::string bytes(reinterpret_cast<char*>(block), 8);
    uint32_t crc = computeCrc(block, 8, RECORD_CRC_POLYNOMIAL);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(crc >> (8 * i));
    EXPECT_EQ(readBack(bytes), "<failed>") << int(count);
  }
}

TEST_F(RecordFile, BytesBetweenTheLastBlockAndTheTrailerAreIgnored) {
  std::string bytes = written("abcdefghi");
  std::string padded = bytes.substr(0, 16) + "xyz" + bytes.substr(16);
  EXPECT_EQ(readBack(padded), "abcdefghi");
}

TEST_F(RecordFile, FilesOverTheSizeLimitAreRefused) {
  std::string large(RECORD_FILE_MAX_SIZE, 'x');
  std::string bytes = encodeRecord(large, table.key);
  ASSERT_GT(bytes.size(), RECORD_FILE_MAX_SIZE);
  EXPECT_EQ(decodeRecord(bytes, table.key), large);
  EXPECT_EQ(readBack(bytes), "<failed>");

  std::string fits(RECORD_FILE_MAX_SIZE - 16, 'x');
  EXPECT_EQ(readBack(encodeRecord(fits, table.key)), fits);
}

TEST_F(RecordFile, FailedWritesLeaveNothingBehind) {
  EXPECT_FALSE(table.writeFile(path("missing/record.dat"), "abc"));
  EXPECT_FALSE(fs::exists(dir / "missing"));

  // A folder in the file's place: the rename fails, and the fresh file made
  // beside it goes again.
  fs::create_directory(dir / "taken.dat");
  EXPECT_FALSE(table.writeFile(path("taken.dat"), "abc"));
  EXPECT_TRUE(fs::is_directory(dir / "taken.dat"));

  // A good write replaces the old record and leaves only the record.
  written("old record", "table.dat");
  written("new record", "table.dat");
  std::string text;
  EXPECT_TRUE(table.readFile(path("table.dat"), text));
  EXPECT_EQ(text, "new record");
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.path().filename() != "taken.dat";
  EXPECT_EQ(files, 1u);
}

}  // namespace
