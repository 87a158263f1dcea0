#pragma once

#include "levels/saved_state.h"
#include "levels/text.h"
#include "play/creator_texts.h"

#include <string>

// Every text of the puzzle creator's screens (My puzzles, the editor, the code entry), both
// languages side by side. The verdicts, the codes' faults and the difficulties are the
// rules' texts and stand with them.
namespace creatorscreen {

inline constexpr Text kTitle{"マイパズル", "My puzzles"};
inline constexpr Text kMake{"パズルを作る", "Make a puzzle"};
inline constexpr Text kGenerated{"自動で作る", "Generate a puzzle"};
inline constexpr Text kToday{"今日のパズル", "Today's puzzle"};
inline constexpr Text kEnterCode{"コードを入力", "Enter a code"};
inline constexpr Text kStatistics{"今日のパズルの成績", "Daily statistics"};
inline constexpr Text kNoneSaved{"保存したパズルはまだありません", "No saved puzzles yet"};
// A saved puzzle's cell: its minimum, or what keeps it from being played.
inline constexpr Text kMinimum{"最短{n}手", "{n} moves"};
inline constexpr Text kBroken{"壊れています", "broken"};
inline constexpr Text kNoWayOutShort{"出口なし", "no way out"};
inline constexpr Text kUnknownMinimum{"手数不明", "not checked"};
inline constexpr Text kBest{"最高{n}手", "best {n}"};
// A long press on a saved puzzle (or M on the keyboard): what to do with it.
inline constexpr Text kPlayIt{"遊ぶ", "Play"};
inline constexpr Text kEditIt{"直す", "Edit"};
inline constexpr Text kDeleteIt{"削除", "Delete"};
inline constexpr Text kDeleteQuestion{"パズル {n} を削除しますか？", "Delete puzzle {n}?"};
inline constexpr Text kUndoDelete{"削除を取り消す", "Undo delete"};
// Back from a puzzle solved: which, and in how many moves.
inline constexpr Text kPuzzleNumber{"パズル {n}", "Puzzle {n}"};
inline constexpr Text kSolvedIn{"{name}：{n}手で解きました", "{name}: solved in {n} moves"};
// "{n}" is the per mille done, shown as a percentage.
inline constexpr Text kMaking{"作っています… {n}%", "Making the puzzle... {n}%"};
inline constexpr Text kGaveUp{"パズルを作れませんでした", "No puzzle could be made"};
// A saved puzzle whose minimum is not known is checked when tapped; these say why it still
// cannot be played.
inline constexpr Text kTooLargeToPlay{"局面が多すぎて遊べません",
                                      "Too many positions: it cannot be played"};
inline constexpr Text kNoWayOutToPlay{"出口がないので遊べません",
                                      "No way out: it cannot be played"};
inline constexpr Text kAtExitToPlay{"もう解けているので遊べません",
                                    "Already solved: it cannot be played"};

// What the game screen's header calls a puzzle of the player's.
inline constexpr Text kTodayName{"今日のパズル", "Today"};
inline constexpr Text kSharedName{"共有パズル", "Shared"};
inline constexpr Text kDraftName{"作ったパズル", "My puzzle"};

// The editor's buttons.
inline constexpr Text kUndo{"戻す", "Undo"};
inline constexpr Text kClear{"全部消す", "Clear"};
inline constexpr Text kHardest{"最も難しい配置", "Hardest start"};
inline constexpr Text kPlay{"遊ぶ", "Play"};
inline constexpr Text kShare{"共有", "Share"};
inline constexpr Text kSave{"保存", "Save"};
inline constexpr Text kSavedAs{"パズル {n} として保存しました", "Saved as puzzle {n}"};
inline constexpr Text kListFull{"これ以上保存できません", "No room for more puzzles"};
inline constexpr Text kSaveQuestion{"このパズルをマイパズルに保存しますか？",
                                    "Save this puzzle in My puzzles?"};
// Leaving the editor with changes not saved, and saving a changed saved puzzle.
inline constexpr Text kLeaveQuestion{"変更が保存されていません。保存しますか？",
                                     "Your changes are not saved. Save them?"};
inline constexpr Text kDiscard{"破棄", "Discard"};
inline constexpr Text kStay{"続ける", "Stay"};
inline constexpr Text kOnlySolvable{"解けるパズルだけ保存できます",
                                    "Only a solvable puzzle can be saved"};
inline constexpr Text kEditTitle{"パズル {n} を直す", "Edit puzzle {n}"};
inline constexpr Text kSaveAsQuestion{"パズル {n} を書き換えますか、新しく保存しますか？",
                                      "Replace puzzle {n}, or save as a new one?"};
inline constexpr Text kReplace{"書き換える", "Replace"};
inline constexpr Text kAsNew{"新しく保存", "As new"};
inline constexpr Text kCancel{"やめる", "Cancel"};
inline constexpr Text kCopied{"（コピーしました）", " (copied)"};

// The code entry.
inline constexpr Text kCodeHint{"14文字のコード", "A code of 14 characters"};
inline constexpr Text kOpen{"開く", "Open"};
inline constexpr Text kPaste{"貼り付け", "Paste"};
inline constexpr Text kLookAlike{"コードに O、0、I、1、L は使いません",
                                 "Codes never use O, 0, I, 1 or L"};
inline constexpr Text kNothingToPaste{"貼り付けるコードがありません", "Nothing to paste"};
// Under a shared code where the game has no address of its own to link to.
inline constexpr Text kShareHowTo{"マイパズルの「コードを入力」で開けます",
                                  "Open it with Enter a code in My puzzles"};
inline constexpr Text kChecking{"調べています… {n}%", "Checking the puzzle... {n}%"};

// The text in the language shown, with n in place of "{n}".
inline std::string withNumber(const Text& text, int n) {
    return creatortext::withNumber(text, storedJapanese(), n);
}

} // namespace creatorscreen
