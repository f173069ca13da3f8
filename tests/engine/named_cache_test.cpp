/*
 * Checks a fixed-size cache searched by name, where a lookup returns the existing entry or loads a
 * new one into the next slot and raises the count. Requests that cannot be met are reported
 * through a callback, which here throws.
 */
#include "engine/named_cache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct Entry {
  std::string name;
  int loads = 0;
};

// A type of its own lets the tests tell a refusal from other exceptions.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A non-empty loadedName makes the loader store a different name than the one asked for.
const Entry& lookUp(const std::string& name, Entry* cache, int& count, int capacity,
                    const std::string& loadedName = {}) {
  return findOrLoadCached(
      name, cache, count, capacity, &Entry::name,
      [&](Entry& slot) {
        slot.name = loadedName.empty() ? name : loadedName;
        ++slot.loads;
      },
      [](const char* reason) -> void { throw Refused(reason); });
}

// The first of two equal names wins. A miss returns the count, here 3, but an empty or null cache
// returns 1, which can be below the count passed in.
TEST(NamedCache, FindsByExactNameAndReadsEmptyAsNotFound) {
  Entry cache[3] = {{"a.x"}, {"b.x"}, {"a.x"}};
  EXPECT_EQ(findCachedByName("a.x", cache, 3, &Entry::name), 0);
  EXPECT_EQ(findCachedByName("b.x", cache, 3, &Entry::name), 1);
  EXPECT_EQ(findCachedByName("A.x", cache, 3, &Entry::name), 3);
  EXPECT_EQ(findCachedByName("a.x", cache, 0, &Entry::name), 1);
  EXPECT_EQ(findCachedByName("a.x", static_cast<Entry*>(nullptr), 3, &Entry::name), 1);
}

TEST(NamedCache, LoadsANameOnceIntoTheNextEntry) {
  Entry cache[2];
  int count = 0;
  EXPECT_EQ(&lookUp("a.x", cache, count, 2), &cache[0]);
  EXPECT_EQ(&lookUp("b.x", cache, count, 2), &cache[1]);
  EXPECT_EQ(&lookUp("a.x", cache, count, 2), &cache[0]);
  EXPECT_EQ(count, 2);
  // The repeated lookup returned the entry without loading it again.
  EXPECT_EQ(cache[0].loads, 1);
}

TEST(NamedCache, RefusesWhatWouldReachPastTheEntriesInUse) {
  Entry cache[2] = {{"a.x"}, {"b.x"}};
  int count = 2;
  EXPECT_EQ(&lookUp("b.x", cache, count, 2), &cache[1]);  // a full cache still finds its names
  EXPECT_THROW(lookUp("c.x", cache, count, 2), Refused);
  // A refused lookup leaves the count as it was.
  EXPECT_EQ(count, 2);

  int none = 0;
  EXPECT_THROW(lookUp("a.x", static_cast<Entry*>(nullptr), none, 2), Refused);
  int negative = -1;
  EXPECT_THROW(lookUp("a.x", cache, negative, 2), Refused);

  // A load that leaves the entry under another name is not read one past the count.
  Entry fresh[2];
  int used = 0;
  EXPECT_THROW(lookUp("a.x", fresh, used, 2, "other.x"), Refused);
}

}  // namespace
