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
  // How it was loaded: by addEx, with these mip levels and format, or by add.
  bool ex = false;
  uint32_t mipLevels = 0;
  platform::Format format = platform::FORMAT_UNKNOWN;
  bool letGo = false;  // its texture was released while the name stays
  bool kept = false;   // named since the last beginKeep
  bool resting = false;  // not named before the last endKeep: refill passes it by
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
  // Releases the texture of entry `index` (textures[index]) and keeps the
  // name, for a texture no one draws until `refill` loads it again.
  void letGo(int index, platform::Texture** textures);
  // The same for every entry below `count`.
  void letGoAll(platform::Texture** textures, int count);
  // Loads every texture let go again, the way its name was first loaded. A
  // slot that was empty to begin with (a file that did not load) stays so.
  void refill(platform::Texture** textures, int count, platform::Device* device);
  // While deferring, add and addEx take the name and its index but load
  // nothing: the entry is let go at once, for `refill` to load when it is
  // drawn. Calls nest: each true is undone by one false.
  void deferLoads(bool defer) { deferring_ += defer ? 1 : -1; }
  // From beginKeep to endKeep, add and addEx only note the names they are
  // given (a new one is added deferred); endKeep then lets every texture go
  // whose name was not given, and refill loads none of those until a later
  // endKeep names them.
  void beginKeep();
  void endKeep(platform::Texture** textures, int count);
  // Forgets every name; the owner releases the textures.
  void clear() { entries.clear(); }

  size_t room() const { return room_; }
  const std::string& folder() const { return folder_; }

  std::vector<TextureCacheEntry> entries;

 private:
  bool mayAdd(const std::string& name, const int* count) const;
  // Whether the name has an entry; noted as given while keeping.
  bool known(const std::string& name);
  void load(TextureCacheEntry& entry, platform::Texture** slot, platform::Device* device) const;

  size_t room_;
  std::string folder_;
  int deferring_ = 0;
  bool keeping_ = false;
};

// The texture last bound to stage 0 by an engine drawing routine; none at
// start and after every device restore.
extern platform::Texture* currentTexture;

// Loads a texture file found by findMediaFile within `folder`, with a full mip
// chain, in `format` (FORMAT_UNKNOWN keeps the file's own alpha rule), managed,
// triangle-filtered with mirroring. Returns the loader's result.
platform::Result createTextureFromFile(platform::Device* device, const char* name, platform::Texture** slot,
                                       platform::Format format, const std::string& folder = "");
// Says once, on standard error, that the picture at `path` did not load: it
// is missing or cannot be decoded, and what is drawn in its place.
void reportPictureNotLoaded(const std::string& path, const std::string& instead = "it is drawn without its picture");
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
