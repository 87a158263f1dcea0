#pragma once

#include <string>

namespace soak {

// The played side of the kill test, run in a child process until it is killed: launches on
// the folder, unlocks, hints until solved, video rewards, settings and resets, played through
// the screens, and in the later runs imports of a progress text. Before each step that writes it
// sends "begin <action>" down `fd`, and after it "ack <saved values>" with what the store then
// holds.
[[noreturn]] void playUntilKilled(const std::string& folder, unsigned seed, int day, int fd);

} // namespace soak
