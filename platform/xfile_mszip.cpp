/*
 * Unpacks the body of a compressed ".x" file chunk by chunk with zlib. inflateXFileBody walks the
 * chunk headers, checks the sizes they state against the bytes left and the limits, and hands each
 * stream to inflateChunk, which appends to the growing body. The output of one chunk is kept as
 * the dictionary of the next, so chunks have to be inflated in file order. Damage leaves as an
 * XFileError, and no partial body is returned.
 */
#include "platform/xfile_mszip.h"

#include <zlib.h>

#include "platform/xfile_error.h"

namespace platform {

namespace {

// Little-endian: the last byte is shifted in first, so the bytes 34 12 give 0x1234. It checks no
// bounds; callers test the remaining size first.
uint32_t readLe(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Inflates one raw deflate stream of `in` into exactly `expected` bytes,
// primed with `dictionary` (the previous chunk's output).
void inflateChunk(const uint8_t* in, size_t inSize, const std::string& dictionary,
                  size_t expected, std::string* out) {
  z_stream stream{};
  // Negative window bits tell zlib to expect raw deflate data, without a zlib header or checksum.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw XFileError("compressed chunk: inflate unavailable");
  // Frees zlib's state on every way out, the throws below included.
  struct End {
    z_stream* s;
    ~End() { inflateEnd(s); }
  } end{&stream};
  if (!dictionary.empty() &&
      inflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                           static_cast<uInt>(dictionary.size())) != Z_OK)
    throw XFileError("compressed chunk: dictionary refused");

  size_t start = out->size();
  out->resize(start + expected);
  stream.next_in = const_cast<Bytef*>(in);
  stream.avail_in = static_cast<uInt>(inSize);
  stream.next_out = reinterpret_cast<Bytef*>(out->data() + start);
  stream.avail_out = static_cast<uInt>(expected);
  int rc = inflate(&stream, Z_FINISH);
  if (rc != Z_STREAM_END) {
    if (rc == Z_BUF_ERROR && stream.avail_out == 0)
      throw XFileError("compressed chunk inflates to more than its stated size");
    throw XFileError("compressed chunk is damaged");
  }
  if (stream.avail_out != 0) throw XFileError("compressed chunk inflates to less than its stated size");
}

}  // namespace

std::string inflateXFileBody(const uint8_t* file, size_t size, size_t sizeLimit) {
  if (size < XFILE_HEADER_SIZE + 4) throw XFileError("compressed file ends before its size field");
  const size_t statedTotal = readLe(file + XFILE_HEADER_SIZE, 4);
  // The stated size may count the header, hence the allowance on top of the limit.
  if (statedTotal > sizeLimit + XFILE_HEADER_SIZE) throw XFileError("compressed file states a size beyond the limit");

  std::string body;
  std::string dictionary;
  size_t at = XFILE_HEADER_SIZE + 4;
  while (at < size) {
    // Six bytes are the two 16-bit sizes and "CK".
    if (size - at < 6) throw XFileError("compressed file ends inside a chunk header");
    const size_t uncompressed = readLe(file + at, 2);
    const size_t compressed = readLe(file + at + 2, 2);
    at += 4;
    // The compressed size counts "CK", so a value below 2 would make the subtraction further down
    // wrap around.
    if (compressed < 2 || compressed > size - at) throw XFileError("compressed chunk runs past the end of the file");
    if (file[at] != 'C' || file[at + 1] != 'K') throw XFileError("compressed chunk lacks its \"CK\" mark");
    if (uncompressed == 0 || uncompressed > MSZIP_CHUNK_LIMIT) throw XFileError("compressed chunk states a bad size");
    // Tested before inflateChunk grows the body, so the limit also bounds the memory taken.
    if (body.size() + uncompressed > sizeLimit) throw XFileError("compressed file inflates beyond the limit");
    size_t chunkStart = body.size();
    inflateChunk(file + at + 2, compressed - 2, dictionary, uncompressed, &body);
    dictionary.assign(body, chunkStart, std::string::npos);
    at += compressed;
  }
  // Writers differ on whether the stated size counts the header; accept both.
  if (statedTotal != body.size() + XFILE_HEADER_SIZE && statedTotal != body.size())
    throw XFileError("compressed file inflates to a size other than it states");
  return body;
}

}  // namespace platform
