#pragma once

#include <functional>

namespace platform {

// Keys the screens react to. Escape, the Android back key and AC Back all arrive as Back.
enum class Key { Back, Enter, Space, Left, Right, Up, Down, Other };

// Maps an SDL key code to a Key.
Key keyFromSdl(int sdlKeycode);

// A listener with `claims` set takes each key that `claims` accepts: that key then goes to
// this listener alone (a full-screen overlay keeps the back key from the screen under it).
// A listener without it sees every key nobody took.
struct KeyListener {
    std::function<void(Key)> released;
    std::function<bool(Key)> claims;
};

} // namespace platform
