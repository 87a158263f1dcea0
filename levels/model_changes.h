#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The parts of the model a screen shows that may change while it is covered or in its frame.
enum class ModelPart {
    Record, // the level record of the mode in play (stars, opened levels)
    // The record cleared as a whole (the settings' reset): every level of the grid is shown
    // again, where a pass or an unlock changes only the levels they touch.
    RecordReset,
    Coins,
    // The player left the level in play (the game screen went back): the level selection turns
    // to that level's page.
    LevelLeft,
};

// The model's one way of saying it changed: every change counts the revision up and marks the
// part it touched with it. A screen keeps the revision it last showed; when it comes back on top,
// or in its frame while on top, it shows again each part changed since then.
class ModelChanges {
public:
    using Revision = std::uint64_t;

    void note(ModelPart part) { lastChange_[index(part)] = ++revision_; }
    Revision revision() const { return revision_; }
    bool changedSince(ModelPart part, Revision shown) const {
        return lastChange_[index(part)] > shown;
    }

private:
    static constexpr std::size_t index(ModelPart p) { return static_cast<std::size_t>(p); }

    Revision revision_ = 0;
    std::array<Revision, 4> lastChange_{};
};
