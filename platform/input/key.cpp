/*
 * Turns SDL key codes and modifier bits into the platform's own Key and KeyPress, so that
 * listeners deal with no SDL constants. keyPressFromSdl gets its key from keyFromSdl and adds the
 * character and the modifiers.
 */
#include "platform/input/key.h"

#include <SDL_keyboard.h>
#include <SDL_keycode.h>

namespace platform {

Key keyFromSdl(int code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_F7:
        return Key::F7;
    case SDLK_F8:
        return Key::F8;
    case SDLK_F9:
        return Key::F9;
    case SDLK_F11:
        return Key::F11;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    default:
        return Key::Other;
    }
}

KeyPress keyPressFromSdl(int code, int mods, bool repeat) {
    KeyPress press;
    press.key = keyFromSdl(code);
    // SDL's codes for these keys are their ASCII values, so the cast is exact: SDLK_a is 97 and
    // gives 'a'.
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
        press.letter = static_cast<char>(code);
    press.shift = (mods & KMOD_SHIFT) != 0;
    // The GUI key (Command on a Mac) counts as Ctrl, so one shortcut check serves both.
    press.ctrl = (mods & (KMOD_CTRL | KMOD_GUI)) != 0;
    press.alt = (mods & KMOD_ALT) != 0;
    press.repeat = repeat;
    return press;
}

} // namespace platform
