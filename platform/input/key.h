#pragma once

#include <functional>

namespace platform {

// Keys the screens react to. Escape, the Android back key and AC Back all arrive as Back.
enum class Key { Back, Enter, Space, Left, Right, Up, Down, Other };

// Maps an SDL key code to a Key.
Key keyFromSdl(int sdlKeycode);

struct KeyListener {
    std::function<void(Key)> released;
};

} // namespace platform
