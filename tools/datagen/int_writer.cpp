/*
 * Builds the text of a widget's frame list: a keyword line for each list that has frames, then its
 * names, one to a line.
 */
#include "tools/datagen/int_writer.h"

#include <stdexcept>

namespace datagen {

namespace {
constexpr size_t kLongestWord = 31;

void section(std::string& out, const char* keyword, const std::vector<std::string>& names) {
  if (names.empty()) return;
  out += keyword;
  out += "\n";
  for (const std::string& n : names) {
    // White space separates words in the list, so a name containing a space would read as two.
    if (n.empty() || n.size() > kLongestWord || n.find_first_of(" \t\r\n") != std::string::npos)
      throw std::runtime_error("not a usable frame name: '" + n + "'");
    out += "  " + n + "\n";
  }
}
}  // namespace

std::string intFileText(const WidgetFrames& frames) {
  if (frames.idle.empty()) throw std::runtime_error("a frame list needs an idle frame");
  std::string out;
  section(out, "onFree", frames.idle);
  section(out, "onMouse", frames.hover);
  section(out, "onClick", frames.pressed);
  return out;
}

}  // namespace datagen
