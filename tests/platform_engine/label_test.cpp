// Labels: sizes known at once, several lines, wrapping, alignment and Japanese in any font.
#include "tests/platform_engine/engine_fixture.h"

using namespace platform;
using namespace enginetest;

using LabelTest = EngineTest;

TEST_F(LabelTest, SizeIsKnownWhenMadeAndLinesStack) {
    auto one = Label::createWithSystemFont("Level 1", "Arial", 40);
    auto three = Label::createWithSystemFont("Level 1\nLevel 1\nLevel 1", "Arial", 40);
    auto empty = Label::createWithSystemFont("", "Arial", 40);
    Size s1 = one->contentSize(), s3 = three->contentSize();
    EXPECT_GT(s1.width, 40);
    EXPECT_GE(s1.height, 40);
    EXPECT_LT(s1.height, 60);
    EXPECT_FLOAT_EQ(s3.width, s1.width);
    // Line height does not depend on position, so three equal lines are exactly three times as
    // high and no wider.
    EXPECT_FLOAT_EQ(s3.height, 3 * s1.height);
    EXPECT_EQ(empty->contentSize(), (Size{0, 0}));

    one->setText("Level 100");
    EXPECT_GT(one->contentSize().width, s1.width);
    auto bigger = Label::createWithSystemFont("Level 1", "Arial", 80);
    // Twice the font size gives only about twice the height, so a few units of difference are
    // allowed.
    EXPECT_NEAR(bigger->contentSize().height, 2 * s1.height, 3);
}

TEST_F(LabelTest, TrailingLineBreakAddsAnEmptyLine) {
    auto plain = Label::createWithSystemFont("Moving pieces", "Arial", 42);
    auto broken = Label::createWithSystemFont("Moving pieces\n", "Arial", 42);
    EXPECT_EQ(broken->lineCount(), 2u);
    EXPECT_FLOAT_EQ(broken->contentSize().height, 2 * plain->contentSize().height);
}

TEST_F(LabelTest, FixedWidthWrapsWordsAndJapanese) {
    struct Case {
        const char* text;
        float width;
    };
    // The first text can break at its spaces; the second has none and must break between
    // characters.
    for (Case c : {Case{"Do you use 1 coin to release the lock ? It costs one coin.", 300},
                   Case{"1コインを消費して、ロックを解除しますか？ロックを解除しますか？", 300}}) {
        auto label = Label::createWithSystemFont(c.text, "Meiryo", 34);
        // Measured before the width is set, while the text is still on one line, to serve as the
        // unit for the wrapped height.
        float oneLine = label->contentSize().height;
        label->setFixedWidth(c.width);
        EXPECT_GT(label->lineCount(), 1u) << c.text;
        // A label with a fixed width reports that width, even if its longest line is shorter.
        EXPECT_FLOAT_EQ(label->contentSize().width, c.width);
        EXPECT_NEAR(label->contentSize().height, oneLine * static_cast<float>(label->lineCount()),
                    1);
        // A width of 0 turns wrapping off again, and the text returns to a single line.
        label->setFixedWidth(0);
        EXPECT_EQ(label->lineCount(), 1u);
    }
}

TEST_F(LabelTest, WrappedLinesFitAndKeepClosingPunctuationOffTheLineStart) {
    TextStyle style;
    style.font = "Meiryo";
    style.size = 34;
    style.fixedWidth = 200;
    TextBlock block = layoutText("ロックを解除しますか、コインを消費して。はい、いいえ。", style);
    ASSERT_GT(block.lines.size(), 1u);
    for (const std::string& line : block.lines) {
        TextStyle single = style;
        // Each line is laid out again without a width, since a fixed width would be reported in
        // place of the line's own.
        single.fixedWidth = 0;
        // The limit is the width plus one character of size 34, so 234.
        EXPECT_LE(layoutText(line, single).width, 200 + 34) << line; // one closer may hang
        // Searching backwards from position 0 can match only there, so a result of 0 means that
        // the line starts with the mark.
        EXPECT_NE(line.rfind("、", 0), 0u) << line;
        EXPECT_NE(line.rfind("。", 0), 0u) << line;
    }
    std::string joined;
    for (const std::string& line : block.lines) joined += line;
    // Joining the lines gives back the whole text, so wrapping neither drops nor repeats a
    // character.
    EXPECT_EQ(joined, "ロックを解除しますか、コインを消費して。はい、いいえ。");
}

TEST_F(LabelTest, JapaneseShowsInALatinFont) {
    // The Latin face has no kana: without the per-character fallback nothing would show.
    auto label = Label::createWithSystemFont("失敗", "Arial", 88);
    EXPECT_GT(label->contentSize().width, 120);
    struct Plain : Layer {};
    auto layer = std::make_unique<Plain>();
    label->setPosition(400, 700);
    // The size is read here because the label is handed to the layer on the next line.
    Size s = label->contentSize();
    layer->addChild(std::move(label));
    runLayer(std::move(layer));
    Frame f(stage());
    int lit = 0;
    // Samples every second point across and down the label's box, which is centred on its
    // position. White glyphs on a darker background show as a red value above 128.
    for (float x = 400 - s.width / 2; x < 400 + s.width / 2; x += 2)
        for (float y = 700 - s.height / 2; y < 700 + s.height / 2; y += 2)
            if (f.at(x, y).r > 128) ++lit;
    EXPECT_GT(lit, 100);
}

TEST_F(LabelTest, LabelIsWhiteUnlessColoured) {
    struct Plain : Layer {};
    auto layer = std::make_unique<Plain>();
    auto white = Label::createWithSystemFont("■■■", "Meiryo", 60);
    // Three solid squares put the middle one over the label's centre, so the single point sampled
    // below falls on a glyph and not in a gap.
    white->setPosition(200, 700);
    auto red = Label::createWithSystemFont("■■■", "Meiryo", 60);
    red->setPosition(600, 700);
    red->setColor({200, 0, 0, 255});
    layer->addChild(std::move(white));
    layer->addChild(std::move(red));
    runLayer(std::move(layer));
    Frame f(stage());
    EXPECT_TRUE(near(f.at(200, 700), 255, 255, 255, 10));
    EXPECT_TRUE(near(f.at(600, 700), 200, 0, 0, 10));
}
