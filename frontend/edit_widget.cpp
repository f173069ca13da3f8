#include "frontend/edit_widget.h"

#include <cstring>

#include "engine/bitmap_font.h"
#include "engine/screen_sprite.h"
#include "engine/utilities.h"
#include "platform/system.h"

namespace {

struct TypedKey {
  int key;
  bool shift;  // typed only with Shift down, else only with it up
  char character;
};

// Each character is also its key's code, so buildKeyTable uses it as the key and, with Shift, as
// the typed letter.
constexpr char LETTER_ORDER[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
// Indexed by digit: entry 2 is '@', typed by Shift and 2.
constexpr char SHIFTED_DIGITS[] = ")!@#$%^&*(";

// The rows from space downward: each row's plain entry before its shifted one.
constexpr TypedKey SYMBOL_KEYS[] = {
    {platform::KEY_SPACE, false, ' '},        {platform::KEY_SPACE, true, ' '},
    {platform::KEY_MULTIPLY, false, '*'},     {platform::KEY_ADD, false, '+'},
    {platform::KEY_SUBTRACT, false, '-'},     {platform::KEY_DIVIDE, false, '/'},
    {platform::KEY_SEMICOLON, false, ';'},    {platform::KEY_SEMICOLON, true, ':'},
    {platform::KEY_EQUALS, false, '='},       {platform::KEY_EQUALS, true, '+'},
    {platform::KEY_COMMA, false, ','},        {platform::KEY_COMMA, true, '<'},
    {platform::KEY_MINUS, false, '-'},        {platform::KEY_MINUS, true, '_'},
    {platform::KEY_PERIOD, false, '.'},       {platform::KEY_PERIOD, true, '>'},
    {platform::KEY_SLASH, false, '/'},        {platform::KEY_SLASH, true, '?'},
    {platform::KEY_BACKQUOTE, false, '`'},    {platform::KEY_BACKQUOTE, true, '~'},
    {platform::KEY_LEFT_BRACKET, false, '['}, {platform::KEY_LEFT_BRACKET, true, '{'},
    {platform::KEY_BACKSLASH, false, '\\'},   {platform::KEY_BACKSLASH, true, '|'},
    {platform::KEY_RIGHT_BRACKET, false, ']'}, {platform::KEY_RIGHT_BRACKET, true, '}'},
    {platform::KEY_QUOTE, false, '\''},       {platform::KEY_QUOTE, true, '"'},
};

// Digits and letters without Shift, the same with Shift, then the symbol rows.
std::vector<TypedKey> buildKeyTable() {
  std::vector<TypedKey> table;
  // Table order is typing order: when several keys are down in one pass, digits go in first, then
  // letters, then symbols.
  for (bool shift : {false, true}) {
    for (int d = 0; d < 10; ++d)
      table.push_back({platform::KEY_0 + d, shift, shift ? SHIFTED_DIGITS[d] : static_cast<char>('0' + d)});
    for (const char* l = LETTER_ORDER; *l; ++l)
      table.push_back({*l, shift, shift ? *l : static_cast<char>(*l - 'A' + 'a')});
  }
  for (const TypedKey& k : SYMBOL_KEYS) table.push_back(k);
  return table;
}

const std::vector<TypedKey>& keyTable() {
  static const std::vector<TypedKey> table = buildKeyTable();
  return table;
}

// The entry a key types with Shift up or down, or null for none.
const TypedKey* typedKey(int key, bool shift) {
  for (const TypedKey& k : keyTable())
    if (k.key == key && k.shift == shift) return &k;
  return nullptr;
}

}  // namespace

void EditWidget::copyText() {
  // Zeroing 100 bytes and copying at most 99 leaves a terminator, and no tail of a longer earlier
  // text.
  std::memset(drawBuffer, 0, 100);
  std::memcpy(drawBuffer, text.data(), std::min(text.size(), EDIT_TEXT_LIMIT));
}

void EditWidget::update(int px, int py, float dt, bool clicked) {
  if (!visible) return;
  justClicked = false;
  caretTimer -= dt;
  if (caretTimer <= 0) caretTimer = caretPeriod;
  if (clicked && inside(px, py)) {
    justClicked = true;
    enterState(WIDGET_PRESSED);
    focused = true;
    if (onClick) {
      const uint32_t clears = screenClearCount;
      onClick(this);
      // The callback cleared a screen: this box may be gone.
      if (clears != screenClearCount) return;
    }
  }
  if (repeatTimer > 0) repeatTimer -= dt;
  if (!focused) return;
  typePresses();
  if (repeatTimer > 0) return;
  typeHeldKeys();
}

bool EditWidget::hasRoom() {
  copyText();
  // Zero-width glyphs would never stop the width test: the room does.
  return font.measure(drawBuffer, EDIT_TEXT_SIZE) < width - 2 * margin && text.size() < EDIT_TEXT_LIMIT;
}

// Every key that went down since the last frame types once, in the order
// pressed, repeat time or not: polling alone loses the keys of a quick typist
// that come and go between two frames or inside the repeat time.
void EditWidget::typePresses() {
  for (const platform::KeyPress& press : platform::keyPresses()) {
    if (press.virtualKey == platform::KEY_BACKSPACE) {
      if (!text.empty()) text.pop_back();
      repeatTimer = EDIT_KEY_REPEAT;
      continue;
    }
    const TypedKey* k = typedKey(press.virtualKey, press.shift);
    if (!k || !hasRoom()) continue;
    text.push_back(k->character);
    repeatTimer = EDIT_KEY_REPEAT;
  }
}

// Keys held past the repeat time type again, several at once in table order.
void EditWidget::typeHeldKeys() {
  if (hasRoom()) {
    const bool shift = isKeyDown(platform::KEY_SHIFT);
    for (const TypedKey& k : keyTable()) {
      if (k.shift != shift || !isKeyDown(k.key)) continue;
      if (text.size() >= EDIT_TEXT_LIMIT) break;
      text.push_back(k.character);
      repeatTimer = EDIT_KEY_REPEAT;
    }
  }
  if (isKeyDown(platform::KEY_BACKSPACE) && !text.empty()) {
    text.pop_back();
    repeatTimer = EDIT_KEY_REPEAT;
  }
}

void EditWidget::draw(platform::Device* device) {
  if (!visible) return;
  copyText();
  // With a period of 1.0 the caret shows while the timer falls from 1.0 to 0.5 and hides for the
  // rest.
  const bool caretShown = focused && caretTimer > caretPeriod / 2;
  std::string shown = drawBuffer;
  if (caretShown) shown += "_";
  const float drawX = focused && !caretShown ? x - EDIT_CARET_SHIFT : static_cast<float>(x);
  ImageWidget::draw(device);
  if (!device) return;
  font.drawAligned(shown, (width / 2 + drawX) * guiScaleX, (y + 14) * guiScaleY, 0, EDIT_TEXT_SIZE * guiScaleX,
                   EDIT_TEXT_SIZE * guiScaleY, 255, 255, 0, 255, platform::BLEND_SRCALPHA, platform::BLEND_INVSRCALPHA,
                   device, ALIGN_CENTRE, 2.0f);
}
