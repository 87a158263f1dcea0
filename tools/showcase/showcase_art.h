#pragma once

namespace showcase {

// Draws the showcase's pictures in code and makes them loadable by name
// ("showcase/block.png", "showcase/blue.png" and "showcase/blue-pressed.png", ...), so it
// needs no art files.
void provideArt();

} // namespace showcase
