/*
 * Translates between SDL's keyboard and the game's virtual-key codes in both directions, and logs
 * key presses. Letters and digits go through SDL's keycodes, and the rest through one table of
 * scancodes shared by the held-key test and the event translation. The log fills from an event
 * watch while SDL's events are pumped and keeps its presses until told to forget them.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/system.h"

namespace platform::sdl {

namespace {

struct PositionKey {
  int virtualKey;
  SDL_Scancode scancode;
  SDL_Scancode alternative;  // SDL_SCANCODE_UNKNOWN when there is none
};

// Both lookups take the first matching row, so a code or scancode should appear once. A key
// missing here, such as a keypad digit, has no code and is ignored.
constexpr PositionKey positionKeys[] = {
    {KEY_BACKSPACE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN},
    {KEY_TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN},
    {KEY_ENTER, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    {KEY_SHIFT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    {KEY_CONTROL, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
    {KEY_PAUSE, SDL_SCANCODE_PAUSE, SDL_SCANCODE_UNKNOWN},
    {KEY_ESCAPE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    {KEY_SPACE, SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
    {KEY_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    {KEY_UP, SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
    {KEY_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    {KEY_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},
    {KEY_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_UNKNOWN},
    {KEY_ADD, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_UNKNOWN},
    {KEY_SUBTRACT, SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_UNKNOWN},
    {KEY_DIVIDE, SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_UNKNOWN},
    {KEY_SEMICOLON, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_UNKNOWN},
    {KEY_EQUALS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_UNKNOWN},
    {KEY_COMMA, SDL_SCANCODE_COMMA, SDL_SCANCODE_UNKNOWN},
    {KEY_MINUS, SDL_SCANCODE_MINUS, SDL_SCANCODE_UNKNOWN},
    {KEY_PERIOD, SDL_SCANCODE_PERIOD, SDL_SCANCODE_UNKNOWN},
    {KEY_SLASH, SDL_SCANCODE_SLASH, SDL_SCANCODE_UNKNOWN},
    {KEY_BACKQUOTE, SDL_SCANCODE_GRAVE, SDL_SCANCODE_UNKNOWN},
    {KEY_LEFT_BRACKET, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_UNKNOWN},
    {KEY_BACKSLASH, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_UNKNOWN},
    {KEY_RIGHT_BRACKET, SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_UNKNOWN},
    {KEY_QUOTE, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_UNKNOWN},
};

bool isLetter(int vk) { return vk >= KEY_A && vk <= KEY_A + 25; }
bool isDigit(int vk) { return vk >= KEY_0 && vk <= KEY_0 + 9; }

}  // namespace

bool virtualKeyHeld(int virtualKey) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  // SDL_GetScancodeFromKey gives SDL_SCANCODE_UNKNOWN when the layout has no such key, and rows
  // without an alternative hold it too; both count as not held. The bound keeps the index inside
  // SDL's array.
  auto held = [&](SDL_Scancode s) { return s != SDL_SCANCODE_UNKNOWN && s < count && state[s]; };
  // The code becomes a keycode, then the scancode that types it in the current layout. On a French
  // AZERTY keyboard KEY_A leads to the key at the US Q position.
  if (isLetter(virtualKey))
    return held(SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(SDLK_a + (virtualKey - KEY_A))));
  if (isDigit(virtualKey))
    return held(SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(SDLK_0 + (virtualKey - KEY_0))));
  for (const PositionKey& k : positionKeys)
    if (k.virtualKey == virtualKey) return held(k.scancode) || held(k.alternative);
  return false;
}

int virtualKeyOf(const SDL_Keysym& key) {
  // Letters and digits are tried before positions, so a key that types a letter gets that letter's
  // code even where the table has its position. SDLK_c is 2 past SDLK_a and gives KEY_A + 2.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return KEY_A + (key.sym - SDLK_a);
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return KEY_0 + (key.sym - SDLK_0);
  for (const PositionKey& k : positionKeys)
    if (k.scancode == key.scancode || (k.alternative != SDL_SCANCODE_UNKNOWN && k.alternative == key.scancode))
      return k.virtualKey;
  return 0;
}

// SDL holds this object's address from here until the destructor removes the watch, which is why
// the class cannot be copied.
KeyPressLog::KeyPressLog() { SDL_AddEventWatch(&KeyPressLog::watch, this); }

KeyPressLog::~KeyPressLog() { SDL_DelEventWatch(&KeyPressLog::watch, this); }

// Called from SDL's event pump on the window thread.
int KeyPressLog::watch(void* self, SDL_Event* event) {
  auto* log = static_cast<KeyPressLog*>(self);
  if (event->type != SDL_KEYDOWN || event->key.repeat != 0 || log->presses_.size() >= LIMIT) return 0;
  // Shift is taken from the event itself, as it stood at the press, since it may be up again when
  // the log is read.
  if (int vk = virtualKeyOf(event->key.keysym))
    log->presses_.push_back({vk, (event->key.keysym.mod & KMOD_SHIFT) != 0});
  return 0;
}

}  // namespace platform::sdl
