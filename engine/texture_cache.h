#pragma once
// Texture tables: every image the game draws (but the font's glyph sheet and
// the meshes' own textures) is loaded once by file name into a table and then
// referred to by its index there. A table is a TextureCache (the names, each
// with its index), an array of texture pointers and a count; entry i holds
// index i because both grow together and are emptied together.
//
// The working folder never changes: a table's names are the plain file names
// the game looks them up by, and the table's folder is joined to a name only
// when the file is opened.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/result.h"

// The longest name an entry holds (it was a 52-byte field with its terminator).
inline constexpr size_t TEXTURE_NAME_LIMIT = 51;

struct TextureCacheEntry {
  std::string name;
  int index = 0;  // the table's count when the name was added
};

class TextureCache {
 public:
  // `room`: how many textures the table's array holds; `folder`: where its
  // files lie ("" for the working folder).
  TextureCache(size_t room, std::string folder) : room_(room), folder_(std::move(folder)) {}

  // The position of the first entry of exactly this name (case-sensitive);
  // the number of entries when there is none.
  int find(const std::string& name) const;
  // Loads the file into *slot (with the media-folder fallback), appends the
  // name with index *count and counts it, unless the name is already there.
  // A file that does not load still takes its index, with a null slot. A full
  // table or a name longer than TEXTURE_NAME_LIMIT refuses: false, nothing
  // changes and slot is not touched.
  bool add(const std::string& name, int* count, platform::Texture** slot, platform::Device* device);
  // The same, loaded by its name in the table's folder only, with the given
  // mip levels and format.
  bool addEx(const std::string& name, int* count, platform::Texture** slot, platform::Device* device,
             uint32_t mipLevels, platform::Format format);
  // Forgets every name; the owner releases the textures.
  void clear() { entries.clear(); }

  size_t room() const { return room_; }
  const std::string& folder() const { return folder_; }

  std::vector<TextureCacheEntry> entries;

 private:
  bool mayAdd(const std::string& name, const int* count) const;

  size_t room_;
  std::string folder_;
};

// The texture last bound to stage 0 by an engine drawing routine; none at
// start and after every device restore.
extern platform::Texture* currentTexture;

// Loads a texture file found by findMediaFile within `folder`, with a full mip
// chain, in `format` (FORMAT_UNKNOWN keeps the file's own alpha rule), managed,
// triangle-filtered with mirroring. Returns the loader's result.
platform::Result createTextureFromFile(platform::Device* device, const char* name, platform::Texture** slot,
                                       platform::Format format, const std::string& folder = "");
// The path a file of this name opens at: its plain name in `folder`, then a
// name in `folder` that differs only in letter case (names inside data files
// may not match the files on disk), then mediaPath () + name. When none opens,
// out = the plain name in the folder and the result is failure; null
// arguments give RESULT_INVALID_ARG.
platform::Result findMediaFile(std::string* out, const char* name, const std::string& folder = "");
// The media folder that findMediaFile falls back on, ending in a separator.
// There is no registry to read it from here, so it is empty unless set.
std::string mediaPath();
void setMediaPath(const std::string& path);

// `folder`/`name` under the game folder when it exists, else the same with
// each part matched regardless of letter case; "" when neither exists.
std::string resolveDataFile(const std::string& folder, const std::string& name);
