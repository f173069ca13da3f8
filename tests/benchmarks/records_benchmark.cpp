// Writing and reading "table.dat" with ten lines: the name entry reads it
// every frame through isHighScore, and a finished game writes it once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "records/score_table.h"
#include "tests/support/test_paths.h"

namespace {

ScoreTable tenLineTable() {
  ScoreTable table;
  for (int i = 1; i <= 10; ++i) table.addLine("2000-Feb-21\tplayer" + std::to_string(i) + "\t1\t" + std::to_string(i * 1000));
  return table;
}

// Runs in a scratch folder holding a ten-line "table.dat".
class TableFolder {
 public:
  TableFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    tenLineTable().save(SCORE_TABLE_FILE);
  }
  ~TableFolder() { std::filesystem::current_path(previous_); }

 private:
  testing_support::TempDir dir_;
  std::filesystem::path previous_;
};

void BM_ScoreTableSave(benchmark::State& state) {
  TableFolder folder;
  ScoreTable table = tenLineTable();
  for (auto _ : state) table.save(SCORE_TABLE_FILE);
}
BENCHMARK(BM_ScoreTableSave);

void BM_ScoreTableLoad(benchmark::State& state) {
  TableFolder folder;
  ScoreTable table;
  for (auto _ : state) {
    table.clear();
    table.load(SCORE_TABLE_FILE);
    benchmark::DoNotOptimize(table.entries.size());
  }
}
BENCHMARK(BM_ScoreTableLoad);

void BM_IsHighScore(benchmark::State& state) {
  TableFolder folder;
  for (auto _ : state) benchmark::DoNotOptimize(isHighScore(5500));
}
BENCHMARK(BM_IsHighScore);

}  // namespace
