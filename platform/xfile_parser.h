#pragma once
// Reads the text and binary forms of a ".x" file into a tree of data objects.
// Templates are read and set aside: the loader knows the layouts it uses, and
// every data object lists its members in a self-describing order (counts come
// before what they count), so each object keeps its numbers and its strings
// in file order and its children (objects and references) in file order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct XFileObject {
  std::string type;  // the template's name: "Mesh", "Frame", ...
  std::string name;  // empty for an unnamed object
  bool isReference = false;  // "{ name }": stands for the object of that name
  std::vector<double> numbers;
  std::vector<std::string> strings;
  std::vector<XFileObject> children;
};

struct XFileHeader {
  int majorVersion = 0;
  int minorVersion = 0;
  bool binary = false;
  bool compressed = false;
  int floatBits = 32;
};

// Reads and checks the 16-byte header ("xof 0302txt 0032" and its kin).
XFileHeader readXFileHeader(const uint8_t* file, size_t size);

// The top-level objects of a whole file (header included). Throws XFileError
// with a reason for a file that is damaged or exceeds the reader's limits.
std::vector<XFileObject> parseXFile(const uint8_t* file, size_t size);

// Limits that keep a hostile file from exhausting memory or the stack.
inline constexpr size_t XFILE_SIZE_LIMIT = 32u << 20;      // bytes, uncompressed
inline constexpr size_t XFILE_OBJECT_LIMIT = 200000;       // data objects in one file
inline constexpr int XFILE_NESTING_LIMIT = 64;             // objects within objects

}  // namespace platform
