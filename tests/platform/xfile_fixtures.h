#pragma once
// A small ".x" mesh in the text form, and a test-only writer of the binary and
// compressed forms of any text-form file, so one fixture serves every form.

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace xfile_fixtures {

// Two frames, two meshes (a quad and a triangle), two materials: the quad's by
// reference to a top-level material with a texture, the triangle's inline.
// The child frame scales by 2 and moves by (0, 5, 0) inside the root frame,
// which moves by (10, 0, 0).
inline const char* const TWO_FRAME_BODY = R"(
template Vector {
 <3D82AB5E-62DA-11cf-AB39-0020AF71E433>
 FLOAT x;
 FLOAT y;
 FLOAT z;
}
Header { 1; 0; 1; }
// a top-level material, referenced below
Material Red {
 1.000000;0.000000;0.000000;1.000000;;
 5.000000;
 0.000000;0.000000;0.000000;;
 0.000000;0.000000;0.000000;;
 TextureFilename { "tex\\red.jpg"; }
}
Frame Root {
 FrameTransformMatrix {
  1.000000,0.000000,0.000000,0.000000,
  0.000000,1.000000,0.000000,0.000000,
  0.000000,0.000000,1.000000,0.000000,
  10.000000,0.000000,0.000000,1.000000;;
 }
 Mesh Quad {
  4;
  0.000000;0.000000;0.000000;,
  0.000000;1.000000;0.000000;,
  1.000000;1.000000;0.000000;,
  1.000000;0.000000;0.000000;;
  1;
  4;0,1,2,3;;
  MeshNormals {
   1;
   0.000000;0.000000;-1.000000;;
   1;
   4;0,0,0,0;;
  }
  MeshTextureCoords {
   4;
   0.000000;1.000000;,
   0.000000;0.000000;,
   1.000000;0.000000;,
   1.000000;1.000000;;
  }
  MeshVertexColors {
   1;
   0;1.000000;1.000000;1.000000;1.000000;;;
  }
  MeshMaterialList {
   1;
   1;
   0;;
   { Red }
  }
 }
 Frame Child {
  FrameTransformMatrix {
   2.000000,0.000000,0.000000,0.000000,
   0.000000,2.000000,0.000000,0.000000,
   0.000000,0.000000,2.000000,0.000000,
   0.000000,5.000000,0.000000,1.000000;;
  }
  Mesh Tri {
   3;
   0.000000;0.000000;0.000000;,
   0.000000;1.000000;0.000000;,
   1.000000;0.000000;0.000000;;
   1;
   3;0,1,2;;
   MeshMaterialList {
    1;
    1;
    0;;
    Material {
     0.000000;0.000000;1.000000;0.500000;;
     1.000000;
     0.000000;0.000000;0.000000;;
     0.000000;0.000000;0.000000;;
    }
   }
  }
 }
 AnimationKey Unknown { 4; 1; 2; 3; }
}
)";

inline std::string textFile(const std::string& body, const char* version = "0303") {
  return std::string("xof ") + version + "txt 0032" + body;
}

inline void putWord(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Re-encodes a text-form body as binary tokens: runs of whole numbers become
// integer lists, runs of numbers with a point become float lists of
// `floatBits`, separators inside lists are dropped as binary writers do.
inline std::string binaryBody(const std::string& text, int floatBits = 32) {
  std::string out;
  std::vector<uint32_t> ints;
  std::vector<double> floats;
  auto flush = [&] {
    if (!ints.empty()) {
      putWord(&out, 6, 2);
      putWord(&out, static_cast<uint32_t>(ints.size()), 4);
      for (uint32_t v : ints) putWord(&out, v, 4);
      ints.clear();
    }
    if (!floats.empty()) {
      putWord(&out, 7, 2);
      putWord(&out, static_cast<uint32_t>(floats.size()), 4);
      for (double v : floats) {
        if (floatBits == 32) {
          float f = static_cast<float>(v);
          uint32_t bits;
          std::memcpy(&bits, &f, 4);
          putWord(&out, bits, 4);
        } else {
          char bytes[8];
          std::memcpy(bytes, &v, 8);
          out.append(bytes, 8);
        }
      }
      floats.clear();
    }
  };
  size_t i = 0;
  bool inList = false;
  while (i < text.size()) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == ';' || c == ',') {
      if (!inList) putWord(&out, c == ';' ? 20 : 19, 2);
      ++i;
    } else if (c == '{' || c == '}') {
      flush();
      inList = false;
      putWord(&out, c == '{' ? 10 : 11, 2);
      ++i;
    } else if (c == '<') {
      flush();
      inList = false;
      putWord(&out, 5, 2);
      out.append(16, '\0');
      i = text.find('>', i) + 1;
    } else if (c == '"') {
      flush();
      inList = false;
      size_t close = text.find('"', i + 1);
      putWord(&out, 2, 2);
      putWord(&out, static_cast<uint32_t>(close - i - 1), 4);
      out.append(text, i + 1, close - i - 1);
      putWord(&out, 20, 4);  // the terminator, as a 32-bit word
      i = text.find(';', close) + 1;
    } else {
      size_t start = i;
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_' ||
                                 text[i] == '-' || text[i] == '.'))
        ++i;
      std::string word = text.substr(start, i - start);
      bool numeric = std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-';
      if (numeric && word.find('.') == std::string::npos) {
        if (!floats.empty()) flush();
        ints.push_back(static_cast<uint32_t>(std::stoul(word)));
        inList = true;
      } else if (numeric) {
        if (!ints.empty()) flush();
        floats.push_back(std::stod(word));
        inList = true;
      } else {
        flush();
        inList = false;
        if (word == "template") {
          putWord(&out, 31, 2);
        } else {
          putWord(&out, 1, 2);
          putWord(&out, static_cast<uint32_t>(word.size()), 4);
          out += word;
        }
      }
    }
  }
  flush();
  return out;
}

inline std::string binaryFile(const std::string& text, int floatBits = 32) {
  return std::string("xof 0303bin ") + (floatBits == 32 ? "0032" : "0064") + binaryBody(text, floatBits);
}

// Compresses a body in chunks of `chunkSize` bytes, each a raw deflate stream
// primed with the chunk before it, behind a header of form `form`.
inline std::string compressedFile(const std::string& body, const char* form, size_t chunkSize = 64) {
  std::string out = std::string("xof 0303") + form + "0032";
  putWord(&out, static_cast<uint32_t>(body.size() + 16), 4);
  std::string previous;
  for (size_t at = 0; at < body.size(); at += chunkSize) {
    std::string chunk = body.substr(at, chunkSize);
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (!previous.empty())
      deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(previous.data()),
                           static_cast<uInt>(previous.size()));
    std::string packed(deflateBound(&stream, chunk.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_in = static_cast<uInt>(chunk.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    putWord(&out, static_cast<uint32_t>(chunk.size()), 2);
    putWord(&out, static_cast<uint32_t>(packed.size() + 2), 2);
    out += "CK";
    out += packed;
    previous = chunk;
  }
  return out;
}

}  // namespace xfile_fixtures
