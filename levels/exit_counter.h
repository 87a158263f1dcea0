#pragma once

struct Global;

// The "N moves to the exit" counter on the game screen: offered for Relax levels and the
// player's own puzzles, never in Challenge (it would give the stars away). Off until the
// player turns it on, then remembered for that mode.
bool exitCounterOffered(const Global& ctx);
// Always false where it is not offered.
bool exitCounterOn(const Global& ctx);
// Stored for the mode in play; does nothing where the counter is not offered.
void setExitCounterOn(const Global& ctx, bool on);
