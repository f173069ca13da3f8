#pragma once
// The menus' widget frame lists in "int/" and every picture they name,
// beside them. All distinct pictures together stay within the 50 places of
// the game's widget texture table.

#include <string>
#include <vector>

namespace datagen {

constexpr int kWidgetTextureRoom = 50;

struct WidgetFiles {
  std::vector<std::string> lists;     // ".int" names
  std::vector<std::string> pictures;  // distinct pictures named by them
};

WidgetFiles writeMenuWidgets(const std::string& root);

}  // namespace datagen
