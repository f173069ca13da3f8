/*
 * Pins the record encryption to fixed byte values, working up from single cipher blocks through
 * the CRC to whole encoded records and the bounds of the buffer calls. Expected bytes are written
 * as hex, and results are turned back into hex before comparing, so a mismatch prints readably.
 * Most checks also decrypt what was encrypted, so both directions must agree.
 */
#include "records/file_cipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record_file.h"

namespace {

// Takes two digits per byte. On a blank, the step back by one and the loop's step of two move on
// one character, so grouped hex such as "0e64 d739" works.
std::vector<uint8_t> fromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    if (hex[i] == ' ') {
      --i;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::string toHex(const uint8_t* bytes, size_t length) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < length; ++i) {
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 15];
  }
  return hex;
}

// Short hex leaves zeros at the end of the key. The hex must not give more bytes than the key
// holds, since the copy has no bound of its own.
CipherKey keyFromHex(const std::string& hex) {
  std::vector<uint8_t> bytes = fromHex(hex);
  CipherKey key{};
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return key;
}

const CipherKey TEST_KEY = {'t', 'e', 's', 't', 'k', 'e', 'y', 0};

TEST(BlockCipher, KnownAnswers) {
  struct Case {
    const char* key;
    const char* plain;
    HalfByteOrder order;
    const char* cipher;
  } cases[] = {
      // Published textbook vectors, with the byte reversals left out.
      {"0123456789abcdef", "4e6f772069732074", HalfByteOrder::Textbook, "3fa40e8a984d4815"},
      {"0101010101010101", "8000000000000000", HalfByteOrder::Textbook, "95f8a5e5dd31d900"},
      // The records' cipher.
      {"0123456789abcdef", "4e6f772069732074", HalfByteOrder::Reversed, "8798da0d2656b553"},
  };
  for (const Case& c : cases) {
    CipherKeySchedule schedule = setCipherKey(keyFromHex(c.key));
    std::vector<uint8_t> block = fromHex(c.plain);
    encryptBlock(schedule, block.data(), c.order);
    EXPECT_EQ(toHex(block.data(), 8), c.cipher) << c.key << " " << c.plain;
    // Both calls work in place with one schedule, so this starts from the ciphertext just checked
    // and must restore the plain bytes.
    decryptBlock(schedule, block.data(), c.order);
    EXPECT_EQ(toHex(block.data(), 8), c.plain);
  }
}

// The two keys differ in the lowest bit of each byte (01/00, 23/22, up to ef/ee), so equal
// ciphertexts show that this bit is ignored.
TEST(BlockCipher, ParityBitsDoNotEnterTheKey) {
  uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint8_t b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  encryptBlock(setCipherKey(keyFromHex("0123456789abcdef")), a);
  encryptBlock(setCipherKey(keyFromHex("0022446688aaccee")), b);
  EXPECT_EQ(toHex(a, 8), toHex(b, 8));
}

TEST(Crc, Bzip2Variant) {
  const std::string digits = "123456789";
  EXPECT_EQ(computeCrc(reinterpret_cast<const uint8_t*>(digits.data()), digits.size(), RECORD_CRC_POLYNOMIAL),
            0xFC891918u);
  EXPECT_EQ(computeCrc(nullptr, 0, RECORD_CRC_POLYNOMIAL), 0u);
}

// A file is whole blocks plus a four-byte trailer: 7 letters give 8 + 4 bytes, 9 give 16 + 4. No
// text here is a multiple of eight long, because such texts get a random last block and have no
// fixed bytes.
TEST(RecordBytes, KnownFiles) {
  struct Case {
    std::string text;
    const char* file;
  } cases[] = {
      {"abcdefg", "fd22cb02730a0e64 d7397507"},
      {"abcdefghi", "7c92aeee6f49dd83 a0c104685db22d2f d4bce063"},
      {"2\t80\t3\t950\t4\t3\t10\t5\t0\t",
       "c1dad5d8df474a6a 0bf9862f2dffc2a7 d85ac17aba72121d d32170c4"},
  };
  for (const Case& c : cases) {
    std::string bytes = encodeRecord(c.text, TEST_KEY);
    std::vector<uint8_t> expected = fromHex(c.file);
    EXPECT_EQ(toHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              toHex(expected.data(), expected.size()))
        << c.text;
    EXPECT_EQ(decodeRecord(bytes, TEST_KEY), c.text);
  }
}

TEST(CipherBuffers, CapacityAndShortInput) {
  uint8_t plain[9] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
  uint8_t out[16] = {};
  // Too small an output: the length comes back and nothing is written.
  EXPECT_EQ(encryptBuffer(plain, 9, out, 15, TEST_KEY), 16u);
  EXPECT_EQ(toHex(out, 16), std::string(32, '0'));
  // Nine input bytes hold one whole block, so eight bytes of room are needed and seven are
  // refused. Seven input bytes hold no block and give 0.
  EXPECT_EQ(decryptBuffer(plain, 9, out, 7, TEST_KEY), 8);
  EXPECT_EQ(toHex(out, 16), std::string(32, '0'));
  EXPECT_EQ(decryptBuffer(plain, 7, out, 16, TEST_KEY), 0);

  ASSERT_EQ(encryptBuffer(plain, 9, out, 16, TEST_KEY), 16u);
  uint8_t back[16];
  EXPECT_EQ(decryptBuffer(out, 16, back, 16, TEST_KEY), 9);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 9), "abcdefghi");
}

}  // namespace
