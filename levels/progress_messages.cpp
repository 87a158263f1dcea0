/*
 * Puts import faults, left-out entries and progress figures into Japanese or English words. Fault
 * texts come back in both languages for the caller to choose from, while the other two functions
 * build one string in the language asked for. Nothing here reads the store or keeps state.
 */
#include "levels/progress_messages.h"

namespace {

// In the order of ProgressSummary's arrays: Relax, then Challenge.
const Text kMode[2] = {{"リラックス", "Relax"}, {"チャレンジ", "Challenge"}};

} // namespace

Text progressFaultText(ProgressFault fault) {
    switch (fault) {
    case ProgressFault::None:
        return {"", ""};
    case ProgressFault::Empty:
        return {"テキストが空です。", "The text is empty."};
    case ProgressFault::TooLong:
        return {"テキストが長すぎます。進捗のテキストではありません。",
                "The text is far too long to be a progress text."};
    case ProgressFault::NotProgress:
        return {"Quilvaneの進捗のテキストではありません。",
                "This is not a Quilvane progress text."};
    case ProgressFault::NewerFormat:
        return {"新しい版のゲームのテキストです。ゲームを更新してから読み込んでください。",
                "This text comes from a newer version of the game. Update the game, then import "
                "it."};
    case ProgressFault::CutShort:
        return {"テキストの終わりが欠けています。全体をコピーしてください。",
                "The end of the text is missing. Copy all of it."};
    case ProgressFault::Damaged:
        return {"テキストが変わっています（チェックが合いません）。",
                "The text has been changed (its check does not match)."};
    }
    // Reached only by a value that has no case above.
    return {"", ""};
}

std::string leftOutText(const LeftOut& e, bool ja) {
    // Any mode other than 1 is named Relax, which keeps the index within the table.
    const std::string mode = kMode[e.mode == 1 ? 1 : 0].in(ja);
    switch (e.part) {
    case LeftOut::Part::Record:
        return mode + (ja ? "の記録: " : " record: ") + e.value;
    case LeftOut::Part::BestCount:
        // Indexes count from 0 and the player's numbers from 1, so index 11 reads as level 12.
        return mode + (ja ? " レベル" : ", level ") + std::to_string(e.index + 1) +
               (ja ? "の最少手数: " : ": best count ") + e.value;
    case LeftOut::Part::Coins:
        // The parentheses are needed: + binds tighter than ?:, and would otherwise join e.value to
        // the English words only.
        return (ja ? "コイン: " : "coins: ") + e.value;
    case LeftOut::Part::Setting:
        return (ja ? "設定: " : "setting: ") + e.value;
    case LeftOut::Part::Puzzle:
        return (ja ? "パズル" : "puzzle ") + std::to_string(e.index + 1) + ": " + e.value;
    case LeftOut::Part::Day:
        return (ja ? "日付の行" : "day row ") + std::to_string(e.index + 1) + ": " + e.value;
    }
    return e.value;
}

std::string summaryText(const ProgressSummary& s, bool ja) {
    std::string out;
    for (int m = 0; m < 2; ++m) {
        // Passed 12 with 30 stars gives "Relax: 12 levels passed, 30 stars". Japanese puts the
        // star sign before the number, so nothing follows it.
        out += std::string(kMode[m].in(ja)) + (ja ? ": クリア " : ": ") +
               std::to_string(s.passed[m]) + (ja ? "レベル ★" : " levels passed, ") +
               std::to_string(s.stars[m]) + (ja ? "" : " stars") + "\n";
    }
    // The last line carries no line break.
    out += (ja ? "コイン " : "Coins ") + std::to_string(s.coins) +
           (ja ? "  パズル " : ", puzzles ") + std::to_string(s.puzzles) +
           (ja ? "  日数 " : ", days ") + std::to_string(s.days);
    return out;
}
