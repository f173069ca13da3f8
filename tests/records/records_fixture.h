#pragma once
// Tests of the score table and the episode records run in a scratch folder,
// since the game reads "table.dat" and "save/" from its working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_paths.h"

class InScratchFolder : public ::testing::Test {
 protected:
  InScratchFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
  ~InScratchFolder() override { std::filesystem::current_path(previous_); }

  testing_support::TempDir dir;

 private:
  std::filesystem::path previous_;
};
