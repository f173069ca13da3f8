/*
 * Finds texture files on disk, loads them and remembers their names so that each is loaded once
 * per cache. A name is tried as written, then without regard to letter case; `findMediaFile` also
 * tries the media folder. `TextureCache` keeps only names: the texture pointers and their count
 * belong to the caller, who passes the next free slot, and both must grow together for the index
 * from `find` to fit the caller's table.
 */
#include "engine/texture_cache.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/game_folder.h"
#include "platform/d3dx_texture.h"

platform::Texture* currentTexture = nullptr;

namespace {

std::string mediaFolder;

// The file type is tested first because on some systems a directory can be opened as a stream. The
// error code keeps a bad path from throwing.
bool opensForReading(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  return std::ifstream(path, std::ios::binary).good();
}

// An empty folder adds no slash, which would make the name an absolute path.
std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + "/" + name;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Walks `name` part by part from `folder`, taking the first entry that matches
// each part regardless of letter case.
std::string matchIgnoringCase(const std::string& folder, const std::string& name) {
  // With no folder the search starts in the current directory, but the result stays free of a
  // leading "./".
  std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  std::filesystem::path result = folder.empty() ? std::filesystem::path() : at;
  for (const auto& part : std::filesystem::path(name)) {
    std::string wanted = part.string();
    if (wanted.empty() || wanted == ".") continue;
    std::error_code error;
    // A directory that cannot be read counts as no match. The iterator does not list "..", so a
    // name containing it finds nothing here.
    std::filesystem::directory_iterator it(at, error), end;
    bool found = false;
    for (; !error && it != end; it.increment(error)) {
      std::string candidate = it->path().filename().string();
      if (sameIgnoringCase(candidate, wanted)) {
        at /= candidate;
        result /= candidate;
        found = true;
        break;
      }
    }
    if (!found) return "";
  }
  return result.string();
}

}  // namespace

std::string mediaPath() { return mediaFolder; }
void setMediaPath(const std::string& path) { mediaFolder = path; }

// The exact name goes first, so the directory walk is needed only when the case differs. An empty
// result means neither attempt opened.
std::string resolveDataFile(const std::string& folder, const std::string& name) {
  const std::string root = gamePath(folder);
  std::string plain = joined(root, name);
  if (opensForReading(plain)) return plain;
  std::string matched = matchIgnoringCase(root, name);
  if (!matched.empty() && opensForReading(matched)) return matched;
  return "";
}

platform::Result findMediaFile(std::string* out, const char* name, const std::string& folder) {
  if (!out || !name) return platform::RESULT_INVALID_ARG;
  std::string found = resolveDataFile(folder, name);
  if (!found.empty()) {
    *out = found;
    return platform::RESULT_OK;
  }
  // With no media folder the fallback would look beside the game's own files,
  // where no texture is meant to be.
  if (!mediaPath().empty()) {
    // Joined without a separator, so the media path has to end in its own.
    std::string media = mediaPath() + name;
    if (opensForReading(media)) {
      *out = media;
      return platform::RESULT_OK;
    }
  }
  *out = joined(gamePath(folder), name);
  return platform::RESULT_FAIL;
}

platform::Result createTextureFromFile(platform::Device* device, const char* name, platform::Texture** slot,
                                       platform::Format format, const std::string& folder) {
  std::string path;
  // The result is not checked: on a miss `path` still holds the plain path under the folder, and
  // the caller gets the loader's result instead.
  findMediaFile(&path, name, folder);
  const uint32_t filter = platform::LOAD_FILTER_TRIANGLE | platform::LOAD_FILTER_MIRROR;  // 0x70004
  return platform::createTextureFromFileEx(device, path, platform::TEXTURE_DEFAULT, platform::TEXTURE_DEFAULT,
                                           platform::TEXTURE_DEFAULT, 0, format, platform::POOL_MANAGED, filter,
                                           filter, 0, slot);
}

// Compares letter case exactly, unlike the file search. A miss gives the number of entries, one
// past the last index, which `add` and `addEx` test for.
int TextureCache::find(const std::string& name) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return static_cast<int>(i);
  return static_cast<int>(entries.size());
}

// The caller's count and the entry list are separate, so both must have room.
bool TextureCache::mayAdd(const std::string& name, const int* count) const {
  return count && name.size() <= TEXTURE_NAME_LIMIT && *count >= 0 && static_cast<size_t>(*count) < room_ &&
         entries.size() < room_;
}

// True means the name has an entry, not that the texture loaded: the load result is dropped and
// the slot is used up either way. For a known name neither `slot` nor `count` is touched.
bool TextureCache::add(const std::string& name, int* count, platform::Texture** slot, platform::Device* device) {
  if (find(name) < static_cast<int>(entries.size())) return true;
  if (!mayAdd(name, count) || !slot) return false;
  *slot = nullptr;
  createTextureFromFile(device, name.c_str(), slot, platform::FORMAT_UNKNOWN, folder_);
  entries.push_back({name, *count});
  ++*count;
  return true;
}

bool TextureCache::addEx(const std::string& name, int* count, platform::Texture** slot, platform::Device* device,
                         uint32_t mipLevels, platform::Format format) {
  if (find(name) < static_cast<int>(entries.size())) return true;
  if (!mayAdd(name, count) || !slot) return false;
  *slot = nullptr;
  // Unlike `add`, this path does not try the media folder, and the caller chooses mip levels and
  // format.
  std::string path = resolveDataFile(folder_, name);
  if (path.empty()) path = joined(gamePath(folder_), name);
  platform::createTextureFromFileEx(device, path, platform::TEXTURE_DEFAULT, platform::TEXTURE_DEFAULT, mipLevels, 0,
                                    format, platform::POOL_MANAGED, platform::TEXTURE_DEFAULT,
                                    platform::TEXTURE_DEFAULT, 0, slot);
  entries.push_back({name, *count});
  ++*count;
  return true;
}
