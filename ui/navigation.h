#pragma once

// The screens a screen can send the player to. Which screen that is, and how it comes in, is
// decided in one place, by the shell (shell/navigation.cpp), so no screen names another.
enum class Destination {
    LevelSelection, // of the mode the play context holds
    Game,           // on level qix of the play context
    Settings,
    Help,
    MyPuzzles,        // the player's own puzzles
    PuzzleEditor,     // a new puzzle in the editor
    CodeEntry,        // a share code to type
    Review,           // the last solve beside the best (the play context's lastSolve)
    Statistics,       // today's puzzle's history: figures, calendar, share line
    ProgressTransfer, // export and import of the player's progress
};
