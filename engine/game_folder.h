#pragma once
// The folder the game was started in, recorded by the one-time set-up. Data
// files are opened by paths joined under it; the working folder itself is
// never changed.

#include <string>

extern std::string gameFolder;

// `relative` under `gameFolder`, or as it stands while no folder is recorded
// or when it is an absolute path already.
std::string gamePath(const std::string& relative);
