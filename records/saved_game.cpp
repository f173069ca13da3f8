#include "records/saved_game.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/file_access.h"
#include "engine/utilities.h"
#include "game/game_state.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "records/record_file.h"
#include "records/score_table.h"

SavedGame savedGame;

std::string savedGameFileName(int episode) {
  return std::string(SAVE_FOLDER) + "/save" + std::to_string(episode) + ".dat";
}

std::string SavedGame::composeText() const {
  std::string text;
  appendTabInt(text, slot);
  appendTabInt(text, hitPoints);
  appendTabInt(text, lives);
  appendTabInt(text, score);
  appendTabInt(text, gunLevel);
  appendTabInt(text, static_cast<int>(rocketAmmo.size()));
  for (int count : rocketAmmo) appendTabInt(text, count);
  return text;
}

std::optional<SavedGame> parseSavedGame(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t cursor = 0;
  SavedGame record;
  record.slot = readTabInt(cursor, text);
  record.hitPoints = readTabInt(cursor, text);
  record.lives = readTabInt(cursor, text);
  record.score = readTabInt(cursor, text);
  record.gunLevel = readTabInt(cursor, text);
  // The count is checked before anything is read by it: a damaged count
  // must not loop or allocate, and later code indexes tables by these values.
  int count = readTabInt(cursor, text);
  if (count != SAVED_ROCKET_KINDS) return std::nullopt;
  if (record.gunLevel < SAVED_GUN_LEVEL_MIN || record.gunLevel > SAVED_GUN_LEVEL_MAX) return std::nullopt;
  if (record.lives < 0) return std::nullopt;
  record.rocketAmmo.clear();
  for (int i = 0; i < count; ++i) {
    int rockets = readTabInt(cursor, text);
    if (rockets < 0) return std::nullopt;
    record.rocketAmmo.push_back(rockets);
  }
  return record;
}

namespace {

std::optional<SavedGame> readSavedGame(int episode) {
  const ScoreTable files;
  const std::string fileName = savedGameFileName(episode);
  const RecordRead file = readRecordFile(fileName, files.key);
  // Most episodes have no record yet, and that is no fault.
  if (file.missing) return std::nullopt;
  std::optional<SavedGame> record = parseSavedGame(file.text);
  if (!record) {
    const std::string instead = "it counts as no record of episode " + std::to_string(episode);
    reportFileProblem(fileName, file.read ? "holds no record the game writes" : file.problem,
                      file.damagedFile ? instead + ", and it is kept aside before the episode is saved again"
                                       : instead);
  }
  return record;
}

}  // namespace

bool SavedGame::save(int episode) {
  captureFromGame();
  slot = episode;
  // Without the folder a finished episode would go unrecorded and its
  // successors would stay locked, so it is made here when missing.
  std::error_code ignored;
  std::filesystem::create_directory(SAVE_FOLDER, ignored);
  ScoreTable files;
  files.writeFile(savedGameFileName(episode), composeText());
  return true;
}

bool SavedGame::load(int episode) {
  std::optional<SavedGame> record = readSavedGame(episode);
  if (!record) return false;
  *this = *record;
  applyToGame();
  return true;
}

int SavedGame::findLastSlot() const {
  int result = 0;
  for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
    std::optional<SavedGame> record = readSavedGame(i);
    if (record && record->slot == i) result = i;
  }
  return result;
}

void SavedGame::captureFromGame() {
  if (!players.empty()) {
    const PlayerShip& ship = *players[0];
    hitPoints = ship.hitPoints;
    gunLevel = ship.gunLevel;
    rocketAmmo = ship.rocketAmmo;
  }
  lives = ::lives;
  score = truncateScore(::score);
}

void SavedGame::applyToGame() {
  if (!players.empty()) {
    PlayerShip& ship = *players[0];
    // A finished episode hands on a repaired ship, whatever it was left with.
    ship.hitPoints = 100;
    ship.gunLevel = gunLevel;
    ship.rocketAmmo = rocketAmmo;
  }
  ::lives = lives;
  ::score = ::shownScore = static_cast<float>(static_cast<uint32_t>(score));
}
