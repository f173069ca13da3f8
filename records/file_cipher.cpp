/*
 * Carries plain bytes through padding, chaining and a 16-round block cipher, and back again, and
 * computes a CRC over bytes. The builders at the top fold bit permutations and S-boxes into lookup
 * tables, which cipherBlock uses for both directions. Each buffer call expands its key once
 * through setCipherKey, then takes the blocks in order, since every block is XORed with the
 * ciphertext before it. The last byte of the final block says how many text bytes that block
 * holds, so encryptBuffer and decryptBuffer must agree on this framing.
 */
#include "records/file_cipher.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/random.h"

namespace {

// --- The published tables, bits numbered from 1 at the most significant end.

constexpr uint8_t INITIAL_PERMUTATION[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t ROUND_PERMUTATION[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23,
                                           26, 5, 18, 31, 10, 2,  8,  24, 14, 32, 27,
                                           3,  9, 19, 13, 30, 6,  22, 11, 4,  25};

// The first 28 entries fill the key half c and the last 28 the half d, which setCipherKey then
// rotates separately.
constexpr uint8_t KEY_CHOICE_1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                      10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                      63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                      14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr uint8_t KEY_CHOICE_2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
                                      23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
                                      41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
                                      44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The shifts add up to 28, so after the last round both key halves are back where they started.
constexpr uint8_t KEY_SHIFTS[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr uint8_t SUBSTITUTION_BOXES[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// --- Tables derived from them at compile time.

// Output bit i of a permutation is input bit `positions[i]`; both words hold
// their bits at the most significant end of `width` bits.
constexpr uint64_t permuteBits(uint64_t input, int inputWidth, const uint8_t* positions,
                               int outputWidth) {
  uint64_t output = 0;
  for (int i = 0; i < outputWidth; ++i) {
    // Positions count from 1 at the top, so position 58 of a 64-bit input is reached by a right
    // shift of 6.
    uint64_t bit = (input >> (inputWidth - positions[i])) & 1u;
    output |= bit << (outputWidth - 1 - i);
  }
  return output;
}

using NibbleTable = std::array<std::array<uint64_t, 16>, 16>;

// A 64-bit permutation as the OR of one entry per nibble of the block.
constexpr NibbleTable buildNibbleTable(const uint8_t (&positions)[64]) {
  // Nibble 0 is the most significant. With INITIAL_PERMUTATION, value 8 in nibble 0 is input bit
  // 1, which the permutation lists at index 39, so that entry holds only output bit 40.
  NibbleTable table{};
  for (int nibble = 0; nibble < 16; ++nibble)
    for (uint64_t value = 0; value < 16; ++value)
      table[nibble][value] = permuteBits(value << (60 - 4 * nibble), 64, positions, 64);
  return table;
}

// Needs each position from 1 to 64 exactly once, or some entry would stay 0, which is no valid
// position. INITIAL_PERMUTATION starts with 58, so inverse[57] becomes 1.
constexpr std::array<uint8_t, 64> invertPermutation(const uint8_t (&positions)[64]) {
  std::array<uint8_t, 64> inverse{};
  for (int i = 0; i < 64; ++i) inverse[positions[i] - 1] = static_cast<uint8_t>(i + 1);
  return inverse;
}

constexpr NibbleTable INITIAL_TABLE = buildNibbleTable(INITIAL_PERMUTATION);
constexpr std::array<uint8_t, 64> FINAL_PERMUTATION_ARRAY = invertPermutation(INITIAL_PERMUTATION);

// Copies the inverse into a plain array because buildNibbleTable takes a reference to one, not a
// std::array.
constexpr NibbleTable buildFinalTable() {
  uint8_t positions[64] = {};
  for (int i = 0; i < 64; ++i) positions[i] = FINAL_PERMUTATION_ARRAY[i];
  return buildNibbleTable(positions);
}
constexpr NibbleTable FINAL_TABLE = buildFinalTable();

// Each S-box with the permutation P applied to its output.
using SubstitutionTable = std::array<std::array<uint32_t, 64>, 8>;
constexpr SubstitutionTable buildSubstitutionTable() {
  SubstitutionTable table{};
  for (int box = 0; box < 8; ++box) {
    for (int input = 0; input < 64; ++input) {
      // The outer two of the six bits choose the row and the middle four the column. Input 27
      // (011011) gives row 1, column 13, which in the first box holds 5.
      int row = ((input >> 4) & 2) | (input & 1);
      int column = (input >> 1) & 15;
      // Each box owns its own nibble of the word, and the permutation keeps those bits apart, so
      // roundFunction can join the eight results with OR.
      uint64_t value = static_cast<uint64_t>(SUBSTITUTION_BOXES[box][row][column]) << (28 - 4 * box);
      table[box][input] = static_cast<uint32_t>(permuteBits(value, 32, ROUND_PERMUTATION, 32));
    }
  }
  return table;
}
constexpr SubstitutionTable SUBSTITUTION_TABLE = buildSubstitutionTable();

using CrcTable = std::array<uint32_t, 256>;
constexpr CrcTable buildCrcTable(uint32_t polynomial) {
  CrcTable table{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    // Each entry is what eight single-bit steps make of a byte in the top position. For byte 1 the
    // bit reaches the top after seven shifts, and the eighth leaves just the polynomial.
    uint32_t crc = byte << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ polynomial : crc << 1;
    table[byte] = crc;
  }
  return table;
}
constexpr CrcTable RECORD_CRC_TABLE = buildCrcTable(RECORD_CRC_POLYNOMIAL);

// --- The block function.

uint64_t loadBigEndian(const uint8_t* bytes) {
  // The first byte ends up on top, so it supplies bits 1 to 8 in the numbering of the tables.
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | bytes[i];
  return value;
}

void storeBigEndian(uint64_t value, uint8_t* bytes) {
  for (int i = 7; i >= 0; --i) {
    bytes[i] = static_cast<uint8_t>(value);
    value >>= 8;
  }
}

uint64_t applyNibbleTable(const NibbleTable& table, uint64_t input) {
  uint64_t output = 0;
  for (int nibble = 0; nibble < 16; ++nibble) output |= table[nibble][(input >> (60 - 4 * nibble)) & 15];
  return output;
}

uint32_t roundFunction(uint32_t right, const uint8_t subkey[8]) {
  // The expansion E reads six bits from every fourth position, starting with
  // bit 32: rotating right by one puts bit 32 first, then each group is the
  // top six bits after a further rotation.
  uint32_t expanded = std::rotr(right, 1);
  uint32_t result = 0;
  for (int box = 0; box < 8; ++box) {
    // Box 0 gets bits 32, 1, 2, 3, 4 and 5. Box 7 asks for a rotation by 34, which std::rotl takes
    // modulo 32. Group and subkey are both below 64, so the index stays inside the table.
    uint32_t group = std::rotl(expanded, 4 * box + 6) & 0x3Fu;
    result |= SUBSTITUTION_TABLE[box][group ^ subkey[box]];
  }
  return result;
}

// Applying this twice gives the value back, so cipherBlock uses it both on entering and on leaving
// the rounds.
uint32_t reverseBytes(uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

enum class Direction { Encrypt, Decrypt };

// Works on the block in place. A block must be deciphered with the same half-byte order it was
// enciphered with.
void cipherBlock(const CipherKeySchedule& schedule, uint8_t block[8], Direction direction,
                 HalfByteOrder order) {
  uint64_t permuted = applyNibbleTable(INITIAL_TABLE, loadBigEndian(block));
  uint32_t left = static_cast<uint32_t>(permuted >> 32);
  uint32_t right = static_cast<uint32_t>(permuted);
  if (order == HalfByteOrder::Reversed) {
    left = reverseBytes(left);
    right = reverseBytes(right);
  }
  for (int round = 0; round < 16; ++round) {
    // A round changes one half by XOR with a function of the other, so running the same rounds
    // with the subkeys in reverse order undoes them. roundFunction itself needs no inverse.
    int subkey = direction == Direction::Encrypt ? round : 15 - round;
    uint32_t next = left ^ roundFunction(right, schedule.subkeys[subkey]);
    left = right;
    right = next;
  }
  // The halves leave the rounds exchanged.
  uint32_t first = right;
  uint32_t second = left;
  if (order == HalfByteOrder::Reversed) {
    first = reverseBytes(first);
    second = reverseBytes(second);
  }
  // Putting the right half first lets the deciphering pass start from exactly the halves where the
  // enciphering pass stopped.
  uint64_t preOutput = (static_cast<uint64_t>(first) << 32) | second;
  storeBigEndian(applyNibbleTable(FINAL_TABLE, preOutput), block);
}

// Expects a value below 2^28 and a count of 1 or 2, as in KEY_SHIFTS. The mask drops what moves
// past bit 28: 0x8000000 rotated by 1 becomes 1.
uint32_t rotateLeft28(uint32_t value, int count) {
  return ((value << count) | (value >> (28 - count))) & 0x0FFFFFFFu;
}

void xorBlock(uint8_t* target, const uint8_t* source) {
  for (int i = 0; i < 8; ++i) target[i] ^= source[i];
}

}  // namespace

uint32_t computeCrc(const uint8_t* bytes, size_t length, uint32_t polynomial) {
  // With length 0 no byte is read and the complement of this preset, 0, is returned.
  uint32_t crc = 0xFFFFFFFFu;
  if (polynomial == RECORD_CRC_POLYNOMIAL) {
    for (size_t i = 0; i < length; ++i) crc = (crc << 8) ^ RECORD_CRC_TABLE[((crc >> 24) ^ bytes[i]) & 0xFFu];
  } else {
    // No record asks for another polynomial; work it bit by bit.
    for (size_t i = 0; i < length; ++i) {
      crc ^= static_cast<uint32_t>(bytes[i]) << 24;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ polynomial : crc << 1;
    }
  }
  return ~crc;
}

CipherKeySchedule setCipherKey(const CipherKey& key) {
  // The permuted choice never reads bits 8, 16, ... 64: the parity bits.
  uint64_t chosen = permuteBits(loadBigEndian(key.data()), 64, KEY_CHOICE_1, 56);
  uint32_t c = static_cast<uint32_t>(chosen >> 28) & 0x0FFFFFFFu;
  uint32_t d = static_cast<uint32_t>(chosen) & 0x0FFFFFFFu;
  CipherKeySchedule schedule{};
  for (int round = 0; round < 16; ++round) {
    // The rotations build up from round to round, so the subkeys have to be made in this order.
    c = rotateLeft28(c, KEY_SHIFTS[round]);
    d = rotateLeft28(d, KEY_SHIFTS[round]);
    uint64_t joined = (static_cast<uint64_t>(c) << 28) | d;
    uint64_t subkey = permuteBits(joined, 56, KEY_CHOICE_2, 48);
    for (int group = 0; group < 8; ++group)
      schedule.subkeys[round][group] = static_cast<uint8_t>((subkey >> (42 - 6 * group)) & 0x3Fu);
  }
  return schedule;
}

void encryptBlock(const CipherKeySchedule& schedule, uint8_t block[8], HalfByteOrder order) {
  cipherBlock(schedule, block, Direction::Encrypt, order);
}

void decryptBlock(const CipherKeySchedule& schedule, uint8_t block[8], HalfByteOrder order) {
  cipherBlock(schedule, block, Direction::Decrypt, order);
}

// The result is 1 to 8 bytes longer than the text, which leaves room for the count byte: 0 gives
// 8, 13 gives 16 and 16 gives 24.
size_t cipherTextLength(size_t plainLength) { return plainLength - plainLength % 8 + 8; }

size_t encryptBuffer(const uint8_t* plain, size_t n, uint8_t* out, size_t capacity,
                     const CipherKey& key) {
  size_t length = cipherTextLength(n);
  // The needed length is returned here just as on success, so a caller has to compare it with the
  // capacity to know whether anything was written.
  if (capacity < length) return length;
  CipherKeySchedule schedule = setCipherKey(key);

  // The block buffer doubles as the chaining value: after each block it holds
  // the ciphertext just written, so the filler of a last partial block is the
  // previous ciphertext and enters the cipher as zeros after the XOR.
  uint8_t chain[8] = {};
  uint8_t block[8] = {};
  size_t written = 0;
  for (size_t offset = 0; offset < n; offset += 8) {
    size_t count = std::min<size_t>(8, n - offset);
    std::memcpy(block, plain + offset, count);
    // A partial block has at most 7 text bytes, so its last byte is free for the count. It is set
    // before the XOR so that it is chained like the text.
    if (count < 8) block[7] = static_cast<uint8_t>(count);
    xorBlock(block, chain);
    encryptBlock(schedule, block);
    std::memcpy(out + written, block, 8);
    std::memcpy(chain, block, 8);
    written += 8;
  }
  // This also covers an empty text, for which the loop above never runs and the chain is still
  // zero.
  if (n % 8 == 0) {
    // These bytes make the last block differ between calls on the same text, and each call that
    // gets here advances the generator by seven draws.
    for (int i = 0; i < 7; ++i) block[i] = static_cast<uint8_t>(randomNext() & 0xFF);
    // A count of 0 marks the whole block as filler, so the text ends with the block before it.
    block[7] = 0;
    xorBlock(block, chain);
    encryptBlock(schedule, block);
    std::memcpy(out + written, block, 8);
  }
  return length;
}

std::ptrdiff_t decryptBuffer(const uint8_t* cipher, size_t m, uint8_t* out, size_t capacity,
                             const CipherKey& key) {
  // Past this check there is at least one whole block, so reading the count at out[rounded - 1]
  // stays in range.
  if (m < 8) return 0;
  size_t rounded = m - m % 8;
  if (capacity < rounded) return static_cast<std::ptrdiff_t>(rounded);
  CipherKeySchedule schedule = setCipherKey(key);

  uint8_t chain[8] = {};
  for (size_t offset = 0; offset < rounded; offset += 8) {
    uint8_t block[8];
    std::memcpy(block, cipher + offset, 8);
    decryptBlock(schedule, block);
    xorBlock(block, chain);
    // The ciphertext is saved for the next block before the plain bytes are stored, so deciphering
    // still works when cipher and out are the same buffer.
    std::memcpy(chain, cipher + offset, 8);
    std::memcpy(out + offset, block, 8);
  }
  int8_t count = static_cast<int8_t>(out[rounded - 1]);
  // The cast comes before the sum so that the result can go below zero. With 16 bytes and a count
  // of 5 the text is 13 bytes long; with 8 bytes and a count byte of 0xFF the result is -1.
  return static_cast<std::ptrdiff_t>(rounded) - 8 + count;
}
