#pragma once
// The mesh and model caches: fixed arrays filled in order and searched by exact
// name. A name not there is loaded into the next free entry on first use.

#include <string>

// Index of the first of `count` entries whose `key` equals `name` (case
// matters); `count` when there is none, and 1 for an empty or missing cache,
// which the callers read as "not found" because they compare with the count.
template <class Entry>
int findCachedByName(const std::string& name, const Entry* cache, int count, std::string Entry::*key) {
  if (count <= 0 || !cache) return 1;
  for (int i = 0; i < count; ++i)
    if (cache[i].*key == name) return i;
  return count;
}

// The entry named `name`, loaded first with `load` (entry) into the next free
// entry when it is not cached. `refuse` (reason) must not return; it is called
// when the name cannot be cached (no cache, a full one, or a load that left the
// entry under another name), so no entry past the count is read or written.
template <class Entry, class Load, class Refuse>
const Entry& findOrLoadCached(const std::string& name, Entry* cache, int& count, int capacity,
                              std::string Entry::*key, Load load, Refuse refuse) {
  int index = findCachedByName(name, cache, count, key);
  if (index >= count) {
    if (!cache || count < 0 || count >= capacity) refuse("the cache is full");
    load(cache[count]);
    ++count;
    index = findCachedByName(name, cache, count, key);
    if (index >= count) refuse("the loaded entry has another name");
  }
  return cache[index];
}
