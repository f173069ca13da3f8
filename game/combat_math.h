#pragma once
// Hit points are whole numbers; every blow is taken off as a float and the
// result truncated toward zero.

#include <cmath>
#include <limits>

// trunc(value) as an int; a value beyond the int range (a blow of a
// massless rammer, say) saturates instead of being undefined.
inline int truncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
