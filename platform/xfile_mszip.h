#pragma once
// The compressed ".x" forms ("tzip", "bzip"): after the 16-byte header comes the
// size of the whole uncompressed file as a 32-bit word, then chunks of
//   uncompressed size (16 bits), compressed size (16 bits, counting "CK"),
//   "CK", one raw deflate stream.
// Each chunk inflates to at most 32 KiB and may refer back into the chunk
// before it, so that chunk's output is the dictionary of the next.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr size_t XFILE_HEADER_SIZE = 16;
inline constexpr size_t MSZIP_CHUNK_LIMIT = 32768;

// Inflates the chunks that follow the header in `file` (the whole file, header
// included) and returns the uncompressed body, without the header. Throws
// XFileError on any damage; never produces more than `sizeLimit` bytes.
std::string inflateXFileBody(const uint8_t* file, size_t size, size_t sizeLimit);

}  // namespace platform
