#pragma once
// A one-line text box typed into from the keyboard's presses and held keys
// (the name entry). The ImageWidget part is the box's frame, which never
// animates.

#include <string>

#include "frontend/image_widget.h"

// Room of the text: at most 99 characters.
inline constexpr size_t EDIT_TEXT_LIMIT = 99;
inline constexpr size_t EDIT_DRAW_BUFFER_SIZE = 200;
// Time before a held key types again.
inline constexpr float EDIT_KEY_REPEAT = 0.15f;
// The size the typed text is measured and drawn at.
inline constexpr float EDIT_TEXT_SIZE = 20.0f;
// Drawn this far left while the caret is hidden, so the centred text keeps
// its place while the caret blinks.
inline constexpr float EDIT_CARET_SHIFT = 6.2f;

class EditWidget : public ImageWidget {
 public:
  // Focus, caret and typing; `clicked`: the left button was released.
  void update(int px, int py, float dt, bool clicked);
  void draw(platform::Device* device);
  // drawBuffer: its first 100 bytes zeroed, then the text at its start.
  void copyText();

  bool focused = false;
  bool justClicked = false;
  std::string text;
  float repeatTimer = 0;
  float caretTimer = 1.0f;
  float caretPeriod = 1.0f;
  char drawBuffer[EDIT_DRAW_BUFFER_SIZE] = {};
  float margin = 30.0f;

 private:
  // The width test on the text so far, and the room for one more character.
  bool hasRoom();
  void typePresses();
  void typeHeldKeys();
};
