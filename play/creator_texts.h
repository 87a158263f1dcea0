#pragma once

#include "core/share_code.h"
#include "levels/text.h"

#include <string>

// Every text of the puzzle creator's rules (the editor's verdicts, the share codes' faults,
// the difficulties), both languages side by side. "{n}" stands for the number the text is
// about.
namespace creatortext {

// The text with its number in place of "{n}".
inline std::string withNumber(const Text& text, bool isJapanese, int n) {
    std::string s = text.in(isJapanese);
    const std::size_t at = s.find("{n}");
    if (at != std::string::npos) s.replace(at, 3, std::to_string(n));
    return s;
}

// The editor's verdict under the board.
inline constexpr Text kPlaceGirl{"女の子を置いてください", "Place the girl"};
inline constexpr Text kEmptyCells{"空きマスは2つにしてください（いま{n}つ）",
                                  "Two cells must stay empty: now {n}"};
inline constexpr Text kChecking{"調べています…", "Checking..."};
inline constexpr Text kNoWayOut{"出口まで行けません", "No way out"};
inline constexpr Text kSolvable{"{n}手で解けます", "Solvable in {n} moves"};
inline constexpr Text kSolvableInOne{"1手で解けます", "Solvable in 1 move"};
inline constexpr Text kAtExit{"女の子はもう出口にいます", "The girl is at the exit already"};
inline constexpr Text kTooLarge{"局面が多すぎて調べられません", "Too many positions to check"};

// Why a share code was refused.
inline constexpr Text kCodeEmpty{"コードを入力してください", "Enter a code"};
inline constexpr Text kCodeLength{"コードは14文字です（これは{n}文字）",
                                  "A code has 14 characters, this one {n}"};
inline constexpr Text kCodeCharacter{"{n}文字目はコードに使わない文字です",
                                     "Character {n} is not one a code uses"};
inline constexpr Text kCodeCheck{"文字の誤りか入れ替わりがあります",
                                 "A character is wrong or two are swapped"};
inline constexpr Text kCodeNoPuzzle{"このコードはパズルになりません", "This code is not a puzzle"};

// The difficulties of generated puzzles, easiest first.
inline constexpr Text kDifficulty[4] = {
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
        return withNumber(kCodeLength, isJapanese, d.count);
    case CodeFault::BadCharacter:
        return withNumber(kCodeCharacter, isJapanese, d.where + 1);
    case CodeFault::BadCheck:
        return kCodeCheck.in(isJapanese);
    case CodeFault::NotAPosition:
        return kCodeNoPuzzle.in(isJapanese);
    }
    return {};
}
