#pragma once
// Widget frame lists: ".int" text files in "int", words separated by white
// space. "onFree", "onMouse" and "onClick" (exact, case-sensitive, any number
// of times) switch the list the following names go to; every other word names
// a texture file in "int".

#include <string>
#include <vector>

inline constexpr const char* FRAME_LIST_FOLDER = "int";

// Every word of "int/<fileName>" in file order, each read whole. False, with
// one line naming the file on standard error, when it cannot be read.
bool readFrameListWords(const std::string& fileName, std::vector<std::string>* words);
