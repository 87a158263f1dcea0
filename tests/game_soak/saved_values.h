#pragma once

#include <string>

namespace soak {

// The saved state the game keeps, read through a store: what a kill must leave whole.
struct SavedValues {
    int coins = -1;
    std::string lastDay;
    std::string rec[2];     // Relax, Challenge
    std::string stepRec[2]; // Relax, Challenge
    int music = -1, soundEffect = -1, girl = -1, silhouette = -1, japanese = -1;
    std::string puzzles;           // the saved puzzles' codes
    std::string days, latestSolve; // today's puzzle's history and the date of its latest solve

    bool operator==(const SavedValues&) const = default;
};

SavedValues readSavedValues();

// The progress text the kill play imports, and what it leaves in a store whose levels were
// played no better than it has them (every level three stars at its minimum).
struct ImportedValues {
    std::string rec, stepRec;
    int coins, japanese, music, soundEffect, girl, silhouette;
    std::string puzzles;
};
ImportedValues importedValues();
std::string importText();
// One line of text, and back; false when the line is not one.
std::string encode(const SavedValues& v);
bool decode(const std::string& line, SavedValues& v);

// What may stand in the store after a kill in the middle of `action`, given what the game
// acknowledged before it: empty when `now` is the acknowledged state or one the action can
// leave, else what is wrong.
std::string killFault(const SavedValues& acked, const std::string& action, const SavedValues& now);

} // namespace soak
