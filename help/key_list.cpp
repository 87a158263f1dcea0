/*
 * Builds the keyboard help as three labels on the parent node: a centred heading and two
 * multi-line columns under it. The table of rows is joined into one string for the keys and one
 * for the actions, so a key stands beside its action only because both strings break at the same
 * places and both labels share font, size and top edge.
 */
#include "help/key_list.h"

#include "levels/text.h"
#include "platform/nodes/label.h"
#include "ui/ui_kit.h"

#include <string>

using namespace platform;

namespace {

struct KeyRow {
    Text keys;
    Text action;
};

constexpr Text kHeading{"キー操作", "Keys"};
// Each text must stay on one line: a line break inside one would put the rest of its column out of
// step.
constexpr KeyRow kRows[] = {
    {{"矢印", "Arrows"}, {"カーソル移動、ピースを動かす", "move the cursor, slide a piece"}},
    {sameInBoth("Enter, Space"), {"ピースを持つ / 置く", "pick a piece up, put it down"}},
    {sameInBoth("Esc"), {"ピースを置く、または戻る", "put it down, or go back"}},
    {sameInBoth("H"), {"ヒント", "hint"}},
    {sameInBoth("U, Ctrl+Z"), {"元に戻す", "undo"}},
    {sameInBoth("R"), {"リスタート", "restart"}},
    {sameInBoth("Ctrl+Y, Ctrl+Shift+Z"), {"やり直し", "redo"}},
    {sameInBoth("Tab"), {"ボタンへ", "to the buttons"}},
    {sameInBoth("Page Up, Page Down"), {"ページをめくる", "turn the page"}},
    {sameInBoth("F11"), {"全画面", "full screen"}},
    {sameInBoth("F7"), {"読み上げ", "speech"}},
    {sameInBoth("F8, F9"), {"ハイコントラスト、動きを減らす", "high contrast, less motion"}},
};

constexpr float kHeadingSize = 34;
constexpr float kRowSize = 25;
// The band between the goal text's top (about 540) and the picture's bottom (about 917).
constexpr float kTop = 890;
constexpr float kRowsTop = 842;
constexpr float kColumnGap = 24;
// Where the two columns meet: the keys are the narrower column.
constexpr float kColumnX = 330;
constexpr Color kMaroon{66, 0, 0, 255};
constexpr Color kInk{40, 30, 30, 255};

} // namespace

void addKeyList(Node& parent) {
    auto heading = Label::createWithFont(kHeading.shown(), kGameFont, kHeadingSize);
    heading->setColor(kMaroon);
    heading->setAnchor({0.5f, 1});
    heading->setPosition(400, kTop);
    parent.addChild(std::move(heading), 1);

    std::string keys, actions;
    for (const KeyRow& row : kRows) {
        // The break goes before each row but the first, and the test looks at the keys alone, so
        // the first row needs a non-empty key text.
        if (!keys.empty()) {
            keys += '\n';
            actions += '\n';
        }
        keys += row.keys.shown();
        actions += row.action.shown();
    }
    auto keyColumn = Label::createWithFont(keys, kGameFont, kRowSize);
    keyColumn->setAlignment(TextAlign::Right);
    keyColumn->setColor(kMaroon);
    keyColumn->setAnchor({1, 1});
    // Half the gap lies on each side of the meeting line: the keys end at 330 - 12 = 318, the
    // actions begin at 342.
    keyColumn->setPosition(kColumnX - kColumnGap / 2, kRowsTop);
    parent.addChild(std::move(keyColumn), 1);

    auto actionColumn = Label::createWithFont(actions, kGameFont, kRowSize);
    actionColumn->setAlignment(TextAlign::Left);
    actionColumn->setColor(kInk);
    actionColumn->setAnchor({0, 1});
    actionColumn->setPosition(kColumnX + kColumnGap / 2, kRowsTop);
    parent.addChild(std::move(actionColumn), 1);
}
