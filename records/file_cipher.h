#pragma once
// The cipher and checksum behind every record file: a DES block cipher that
// takes the bytes of each 32-bit half in reverse order, CBC chaining with a
// zero vector, the count-byte block framing, and CRC-32/BZIP2.
//
// Everything here is stateless: the tables are built at compile time and the
// key schedule is a value the caller holds, so any call may run at any time.

#include <array>
#include <cstddef>
#include <cstdint>

// The polynomial every record file's checksum uses.
inline constexpr uint32_t RECORD_CRC_POLYNOMIAL = 0x04C11DB7u;

// CRC worked most significant bit first, preset 0xFFFFFFFF, no reflection,
// result complemented (CRC-32/BZIP2 for the record polynomial).
uint32_t computeCrc(const uint8_t* bytes, size_t length, uint32_t polynomial);

// The 8-byte key the records are enciphered with (7 letters and a NUL).
using CipherKey = std::array<uint8_t, 8>;

// The sixteen round subkeys, each as eight 6-bit groups.
struct CipherKeySchedule {
  uint8_t subkeys[16][8];
};

// Whether the rounds see each half with its bytes reversed (the records'
// cipher) or as a textbook DES core does (kept for checking the core against
// published test vectors).
enum class HalfByteOrder { Reversed, Textbook };

CipherKeySchedule setCipherKey(const CipherKey& key);
void encryptBlock(const CipherKeySchedule& schedule, uint8_t block[8],
                  HalfByteOrder order = HalfByteOrder::Reversed);
void decryptBlock(const CipherKeySchedule& schedule, uint8_t block[8],
                  HalfByteOrder order = HalfByteOrder::Reversed);

// The ciphertext length for a plain text of n bytes: n - (n mod 8) + 8.
size_t cipherTextLength(size_t plainLength);

// Frames and enciphers n plain bytes. Returns the ciphertext length; when the
// capacity is smaller than that, nothing is written. A text whose length is a
// multiple of 8 ends in a block of seven random bytes from the game's
// generator.
size_t encryptBuffer(const uint8_t* plain, size_t n, uint8_t* out, size_t capacity,
                     const CipherKey& key);

// Deciphers the whole blocks of m cipher bytes. Returns 0 when m < 8, else the
// framed plain-text length: (m rounded down to blocks) - 8 + the last block's
// count byte read as signed, which a damaged text can make negative or larger
// than the blocks; the caller checks the count byte. When the capacity is
// smaller than the rounded length, nothing is written.
std::ptrdiff_t decryptBuffer(const uint8_t* cipher, size_t m, uint8_t* out, size_t capacity,
                             const CipherKey& key);
