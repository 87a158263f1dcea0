#pragma once

#include "core/share_code.h"

#include <string>

// Every text of the puzzle creator's rules (the editor's verdicts, the share codes' faults,
// the difficulties), both languages side by side. "{n}" stands for the number the text is
// about.
struct CreatorText {
    const char* japanese;
    const char* english;
    const char* in(bool isJapanese) const { return isJapanese ? japanese : english; }

    // The text with its number in place of "{n}".
    std::string with(bool isJapanese, int n) const {
        std::string s = in(isJapanese);
        const std::size_t at = s.find("{n}");
        if (at != std::string::npos) s.replace(at, 3, std::to_string(n));
        return s;
    }
};

namespace creatortext {

// The editor's verdict under the board.
inline constexpr CreatorText kPlaceGirl{"女の子を置いてください", "Place the girl"};
inline constexpr CreatorText kEmptyCells{"空きマスは2つにしてください（いま{n}つ）",
                                         "Two cells must stay empty: now {n}"};
inline constexpr CreatorText kChecking{"調べています…", "Checking..."};
inline constexpr CreatorText kNoWayOut{"出口まで行けません", "No way out"};
inline constexpr CreatorText kSolvable{"{n}手で解けます", "Solvable in {n} moves"};
inline constexpr CreatorText kSolvableInOne{"1手で解けます", "Solvable in 1 move"};
inline constexpr CreatorText kAtExit{"女の子はもう出口にいます", "The girl is at the exit already"};
inline constexpr CreatorText kTooLarge{"局面が多すぎて調べられません",
                                       "Too many positions to check"};

// Why a share code was refused.
inline constexpr CreatorText kCodeEmpty{"コードを入力してください", "Enter a code"};
inline constexpr CreatorText kCodeLength{"コードは14文字です（これは{n}文字）",
                                         "A code has 14 characters, this one {n}"};
inline constexpr CreatorText kCodeCharacter{"{n}文字目はコードに使わない文字です",
                                            "Character {n} is not one a code uses"};
inline constexpr CreatorText kCodeCheck{"文字の誤りか入れ替わりがあります",
                                        "A character is wrong or two are swapped"};
inline constexpr CreatorText kCodeNoPuzzle{"このコードはパズルになりません",
                                           "This code is not a puzzle"};

// The difficulties of generated puzzles, easiest first.
inline constexpr CreatorText kDifficulty[4] = {
    {"かんたん", "Easy"},
    {"ふつう", "Medium"},
    {"むずかしい", "Hard"},
    {"達人", "Expert"},
};

} // namespace creatortext

// Why a code was refused, for the code entry and the solver tool; empty for a good code.
inline std::string codeFaultText(const DecodedCode& d, bool isJapanese) {
    using namespace creatortext;
    switch (d.fault) {
    case CodeFault::None:
        return {};
    case CodeFault::Empty:
        return kCodeEmpty.in(isJapanese);
    case CodeFault::WrongLength:
        return kCodeLength.with(isJapanese, d.count);
    case CodeFault::BadCharacter:
        return kCodeCharacter.with(isJapanese, d.where + 1);
    case CodeFault::BadCheck:
        return kCodeCheck.in(isJapanese);
    case CodeFault::NotAPosition:
        return kCodeNoPuzzle.in(isJapanese);
    }
    return {};
}
