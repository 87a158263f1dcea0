#pragma once

#include <functional>

namespace platform {

// Keys the screens react to. Escape, the Android back key and AC Back all arrive as Back.
// Letters and digits arrive as Other; a KeyPress tells which.
enum class Key {
    Back,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Other,
    Tab,
    PageUp,
    PageDown,
    F7,
    F8,
    F9,
    F11,
    Backspace
};

// Maps an SDL key code to a Key.
Key keyFromSdl(int sdlKeycode);

// A key going down, with the modifiers held; `repeat` for the repeats of a held key.
struct KeyPress {
    Key key = Key::Other;
    // 'a' to 'z' or '0' to '9' for those keys (whatever Shift does), else 0.
    char letter = 0;
    bool shift = false, ctrl = false, alt = false;
    bool repeat = false;
};

// From an SDL key code and modifier state.
KeyPress keyPressFromSdl(int sdlKeycode, int sdlModifiers, bool repeat);

// A listener with `claims` set takes each key that `claims` accepts: that key then goes to
// this listener alone (a full-screen overlay keeps the back key from the screen under it).
// A listener without it sees every key nobody took. `pressed` and `claimsPress` do the same
// for keys going down.
struct KeyListener {
    std::function<void(Key)> released;
    std::function<bool(Key)> claims;
    std::function<void(const KeyPress&)> pressed;
    std::function<bool(const KeyPress&)> claimsPress;
};

} // namespace platform
