/*
 * Holds the wording of the progress screen as compile-time pairs, Japanese first and English
 * second. Some entries are whole sentences; others are printf-style patterns or openings to which
 * a name, a list or a count is joined. Both halves of a pair must therefore keep the same
 * placeholders in the same order, and the same leading or trailing space.
 */
#pragma once

#include "levels/text.h"

// Every text of the progress screen, both languages side by side.
namespace transfertext {

inline constexpr Text kTitle{"進捗の引き継ぎ", "Move progress"};
inline constexpr Text kIntro{
    "進捗をテキストにして、別のスマートフォンやコンピューターへ持って行けます。",
    "Take your progress to another phone or computer as one text."};
inline constexpr Text kExport{"書き出す", "Export"};
inline constexpr Text kCopied{"クリップボードにコピーしました。", "Copied to the clipboard."};
inline constexpr Text kNotCopied{"クリップボードにコピーできませんでした。",
                                 "The clipboard did not take the text."};
// Both halves end in a space, so a file name can follow directly without the caller adding a
// separator.
inline constexpr Text kSavedAs{"ファイルにも保存しました: ", "Also saved as "};
inline constexpr Text kNotSaved{"ファイルに保存できませんでした: ", "Could not save a file: "};
inline constexpr Text kDownloaded{"ファイルとしてもダウンロードしました: ", "Also downloaded as "};
// Unlike the pair above, this is a complete sentence: nothing is to be appended to it.
inline constexpr Text kNotDownloaded{"ダウンロードできませんでした。",
                                     "The browser did not take the download."};
inline constexpr Text kPaste{"貼り付けて読み込む", "Paste to import"};
inline constexpr Text kDropHint{"進捗のファイルをウィンドウにドロップしても読み込めます。",
                                "Or drop a progress file on the window."};
// In a browser, where the file is chosen or dropped on the page.
inline constexpr Text kChoose{"ファイルを選ぶ", "Choose a file"};
inline constexpr Text kDropOnPage{"進捗のファイルをこのページにドロップしても読み込めます。",
                                  "Or drop a progress file on this page."};
inline constexpr Text kClipboardEmpty{"クリップボードにテキストがありません。",
                                      "There is no text on the clipboard."};
inline constexpr Text kInText{"テキスト", "In the text"};
inline constexpr Text kHere{"この端末", "Here"};
inline constexpr Text kRelax{"リラックス", "Relax"};
inline constexpr Text kChallenge{"チャレンジ", "Challenge"};
inline constexpr Text kCoins{"コイン", "Coins"};
inline constexpr Text kPuzzles{"パズル", "Puzzles"};
inline constexpr Text kDays{"今日のパズル", "Days played"};
// Takes two ints, levels and then stars, in that order in both languages: 12 and 30 give "12
// (★30)" or "12 (30 stars)".
inline constexpr Text kLevelsStars{"%d (★%d)", "%d (%d stars)"};
inline constexpr Text kMerge{"合わせる", "Merge"};
inline constexpr Text kCancel{"やめる", "Cancel"};
// The second sentence is a promise about the merge, so a change to the merge rules that could
// lower a record would make this text false.
inline constexpr Text kAsk{
    "テキストの進捗をこの端末の進捗に合わせますか？ ここの記録が下がることはありません。",
    "Merge the text's progress into yours? Nothing here gets lower."};
inline constexpr Text kMerged{"合わせました。", "Merged."};
inline constexpr Text kNothingNew{"新しいものはありませんでした。",
                                  "Nothing new: all of it was here already."};
inline constexpr Text kLeftOut{"ありえない値なので除いたもの: ", "Left out, not possible values: "};
inline constexpr Text kNotFitted{"保存パズルがいっぱいで入らなかったもの: ",
                                 "Did not fit, the saved puzzles are full: "};
// Starts with a space because it closes a shortened list; with 3 it reads " and 3 more".
inline constexpr Text kMore{" ほか%d件", " and %d more"};
inline constexpr Text kCancelled{"何も変えていません。", "Nothing was changed."};
inline constexpr Text kFileMissing{"ファイルが見つかりません。", "The file is not there."};
inline constexpr Text kFileNotAFile{"ファイルではありません（フォルダーなど）。",
                                    "That is not a file (a folder or the like)."};
inline constexpr Text kFileUnreadable{"ファイルを読めません。", "The file cannot be read."};
inline constexpr Text kFileTooLarge{"ファイルが大きすぎます。進捗のファイルではありません。",
                                    "The file is far too large to be a progress file."};

} // namespace transfertext
