#pragma once

#include "levels/global.h"
#include "ui/navigation.h"

// The ways out of a screen. The shell keeps the stack of screens and provides them, so a
// screen says where the player goes, never how.
class ScreenNavigation {
public:
    virtual ~ScreenNavigation() = default;
    // Puts the screen for `destination` on top of the one shown.
    virtual void open(Destination destination) = 0;
    // Takes the screen shown away; the one below comes back on top.
    virtual void back() = 0;
    // Ends the game.
    virtual void endGame() = 0;
};

// What the shell hands a screen when it makes it: the play context the screen reads and
// changes, and its ways out. Both belong to the shell and outlive every screen. The engine's
// services (audio, ads, the clock, the store) are each one instance a test can replace; a
// screen asks for them where it uses them.
struct ScreenContext {
    Global& play;
    ScreenNavigation& navigation;
};
