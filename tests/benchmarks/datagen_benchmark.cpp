// One whole run of the stand-in data generator into a fresh folder (the
// generator is its own program, so this times the process, start to end).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_paths.h"

namespace {

void BM_GenerateWholeDataSet(benchmark::State& state) {
  const std::filesystem::path generator = testing_support::dataDir().parent_path() / "tools" / "kelvane-datagen";
  for (auto _ : state) {
    testing_support::TempDir dir;
    const std::string command = "\"" + generator.string() + "\" \"" + dir.path().string() + "\" > /dev/null";
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the generator failed");
      break;
    }
  }
}
BENCHMARK(BM_GenerateWholeDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
