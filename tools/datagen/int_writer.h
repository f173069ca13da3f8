#pragma once
// Widget frame lists (".int"): words separated by white space; "onFree",
// "onMouse" and "onClick" start the idle, hover and pressed lists, every
// other word names a texture file beside the list (at most 31 characters).

#include <string>
#include <vector>

namespace datagen {

struct WidgetFrames {
  std::vector<std::string> idle, hover, pressed;
};

// Starts with a keyword, so the names never depend on the widget's kind.
std::string intFileText(const WidgetFrames& frames);

}  // namespace datagen
