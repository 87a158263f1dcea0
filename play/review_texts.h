#pragma once

#include "levels/text.h"

// The words the review of a solve puts together, both languages side by side.
namespace reviewtext {

// The pieces by shape (1 to 7), as a sentence names them.
inline constexpr Text kPieceNames[8] = {
    {"", ""},
    {"女の子", "the girl"},
    {"横の棒", "the lying bar"},
    {"縦の棒", "the standing bar"},
    {"四角", "the square"},
    {"L字", "the L"},
    {"逆L字", "the upturned L"},
    {"長い縦の棒", "the tall bar"},
};

// Where a move took its piece.
struct DirectionText {
    int diff;
    Text text;
};
inline constexpr DirectionText kDirections[] = {
    {-5, {"上へ", "up"}},
    {5, {"下へ", "down"}},
    {-1, {"左へ", "left"}},
    {1, {"右へ", "right"}},
    {-10, {"2マス上へ", "two cells up"}},
    {10, {"2マス下へ", "two cells down"}},
    {-2, {"2マス左へ", "two cells left"}},
    {2, {"2マス右へ", "two cells right"}},
    {-6, {"左上へ", "up and left"}},
    {-4, {"右上へ", "up and right"}},
    {4, {"左下へ", "down and left"}},
    {6, {"右下へ", "down and right"}},
};
inline constexpr Text kMovedSomewhere{"移動", "somewhere else"};

// "Move 12: the square went left; the best was the tall bar up".
inline constexpr Text kMoveNumber{"", "Move "};
inline constexpr Text kMoveNumberEnd{"手目: ", ": "};
inline constexpr Text kWent{"が", " went "};
inline constexpr Text kBestWas{"。最善は", "; the best was "};
inline constexpr Text kBestPiece{"を", " "};

} // namespace reviewtext
