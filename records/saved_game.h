#pragma once
// The record of a finished episode, one file per episode in "save/":
// slot, hit points, lives, score, gun level, the number of rocket counts and
// the counts, each written as "%d\t", with no line end.

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* SAVE_FOLDER = "save";
inline constexpr int SAVE_SLOT_COUNT = 10;
// The ship carries one rocket count per kind.
inline constexpr int SAVED_ROCKET_KINDS = 3;
inline constexpr int SAVED_GUN_LEVEL_MIN = 1;
inline constexpr int SAVED_GUN_LEVEL_MAX = 9;

class SavedGame {
 public:
  // Stores the running game as the record of `episode`; always true.
  bool save(int episode);
  // Reads the record of `episode` into this record and applies it to the
  // game; false, with nothing changed, when there is no sound record.
  bool load(int episode);
  // The highest slot 0..9 whose file holds a sound record naming that slot,
  // or 0; the files are read without touching this record or the game.
  int findLastSlot() const;

  void captureFromGame();
  void applyToGame();

  // The record's text as the file holds it.
  std::string composeText() const;

  int slot = 0;
  int hitPoints = 100;
  int lives = 3;
  int score = 0;
  int gunLevel = 1;
  std::vector<int> rocketAmmo = {20, 0, 0};
};

extern SavedGame savedGame;

// "save/save<k>.dat".
std::string savedGameFileName(int episode);

// A record parsed from its text, or nothing when the text is not one the game
// writes: three rocket counts, the gun level in 1..9, counts and lives not
// negative.
std::optional<SavedGame> parseSavedGame(const std::string& text);
