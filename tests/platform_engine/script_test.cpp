// The headless runner's script and command line, and a scripted run of a scene.
#include "platform/headless/script.h"
#include "platform/headless/tree_dump.h"
#include "tests/platform_engine/engine_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/headless/runner_options.h"

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace platform;
using namespace enginetest;

TEST(ScriptTest, ReadsEveryStepAndReportsBadLinesByNumber) {
    Script s = parseScript("# a comment\n"
                           "tap 400 700\n"
                           "drag 100 200 300 400 5  # inline comment\n"
                           "drag 1 2 3 4\n"
                           "key back\n"
                           "wait 1.5\n"
                           "frames 3\n"
                           "shot out.png\n"
                           "dump tree.txt\n"
                           "tap 400\n"
                           "key f13\n"
                           "jump 1 2\n"
                           "frames -1\n");
    ASSERT_EQ(s.steps.size(), 8u);
    EXPECT_EQ(s.steps[1].kind, ScriptStep::Kind::Drag);
    EXPECT_EQ(s.steps[1].frames, 5);
    EXPECT_EQ(s.steps[1].to, (Vec2{300, 400}));
    // Without a fifth number a drag takes 10 frames.
    EXPECT_EQ(s.steps[2].frames, 10);
    EXPECT_DOUBLE_EQ(s.steps[4].seconds, 1.5);
    EXPECT_EQ(s.steps[6].file, "out.png");
    ASSERT_EQ(s.errors.size(), 4u);
    EXPECT_EQ(s.errors[0].rfind("line 10:", 0), 0u);
    EXPECT_EQ(s.errors[3].rfind("line 13:", 0), 0u);
}

// Six lines parse and four fail: a modifier with no key after it, an unknown modifier, two letters
// run together, and a second key on the same line. Named keys are checked through press.key,
// letters and digits through press.letter.
TEST(ScriptTest, KeysCarryTheirModifiers) {
    Script s = parseScript("key tab\nkey shift+tab\nkey ctrl+shift+z\nkey y\nkey 7\nkey enter\n"
                           "key ctrl+\nkey meta+a\nkey ab\nkey tab tab\n");
    ASSERT_EQ(s.steps.size(), 6u);
    EXPECT_EQ(s.errors.size(), 4u);
    for (const ScriptStep& step : s.steps) EXPECT_EQ(step.kind, ScriptStep::Kind::Key);
    EXPECT_EQ(s.steps[0].press.key, Key::Tab);
    EXPECT_FALSE(s.steps[0].press.shift);
    EXPECT_TRUE(s.steps[1].press.shift);
    EXPECT_EQ(s.steps[2].press.letter, 'z');
    EXPECT_TRUE(s.steps[2].press.ctrl && s.steps[2].press.shift);
    EXPECT_EQ(s.steps[3].press.letter, 'y');
    EXPECT_EQ(s.steps[4].press.letter, '7');
    EXPECT_EQ(s.steps[5].press.key, Key::Enter);
}

// The large counts catch narrowing: cut to 32 bits, 4294967306 would become 10 and 4294967299
// would become 3, both acceptable counts. 1e400 is beyond a double, and 1e99 beyond a float.
TEST(ScriptTest, RefusesCountsThatAreNotPlainNumbersInRange) {
    for (const char* line :
         {"drag 1 2 3 4 abc", "drag 1 2 3 4 5x", "drag 1 2 3 4 0", "drag 1 2 3 4 -5",
          "drag 1 2 3 4 +5", "drag 1 2 3 4 99999999999", "drag 1 2 3 4 4294967306",
          "drag 1 2 3 4 100001", "drag 1 2 3 4 5 6", "frames 99999999999", "frames 4294967299",
          "frames 3.5", "frames abc", "frames 216001", "tap 1e99 2", "wait 1e400"}) {
        Script s = parseScript(std::string(line) + "\n");
        EXPECT_TRUE(s.steps.empty()) << line;
        EXPECT_EQ(s.errors.size(), 1u) << line;
    }
    // The limits themselves are accepted: 100000 frames for a drag and 216000 for a frames step.
    // Zero is a valid count for frames, though a drag of 0 is refused above.
    Script s = parseScript("drag 1 2 3 4 100000\nframes 0\n");
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].frames, 100000);
    EXPECT_TRUE(s.errors.empty());
    s = parseScript("frames 216000\n");
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].frames, 216000);
}

// Each step within its own limit, the whole run at most an hour of play: a small script could
// otherwise run for days.
TEST(ScriptTest, AScriptLongerThanAnHourOfPlayIsRefusedAsAWhole) {
    // A line is 14 characters, so the loop stops after 4643 lines (65002 characters). At 216000
    // frames, or one hour, a line, that gives the 4643 hours expected below.
    std::string days;
    while (days.size() < 65000) days += "frames 216000\n";
    // The totals count 60 frames a second for a wait, 2 frames for a tap, 1 for a key, and a
    // drag's own count plus 2. So 3599 seconds are 215940 frames; with 58 more and a tap the
    // script comes to exactly 216000 and passes, while 59 gives 216001. Three drags of 100002 make
    // 300006.
    const struct {
        std::string text;
        const char* said; // empty: accepted
    } cases[] = {
        {"frames 216000\n", ""},
        {"wait 3599\nframes 58\ntap 1 1\n", ""},
        {"wait 3599\nframes 59\ntap 1 1\n",
         "the script runs 216001 frames (about 60 minutes of play)"},
        {"wait 3600\nkey back\n", "the script runs 216001 frames"},
        {"drag 1 2 3 4 100000\ndrag 1 2 3 4 100000\ndrag 1 2 3 4 100000\n",
         "the script runs 300006 frames (about 83 minutes of play); the most is 216000 (an hour)"},
        {days, "(about 4643 hours of play)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const Script s = parseScript(c.text);
        if (!*c.said) {
            // front() is evaluated only when the expectation fails, that is when there is an error
            // to show; on an empty list it would be undefined.
            EXPECT_TRUE(s.errors.empty()) << s.errors.front();
            continue;
        }
        // Exceeding the total gives one error for the script, not one for each step.
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_NE(s.errors[0].find(c.said), std::string::npos) << s.errors[0];
    }
}

// On failure the text passed in must stay as it was; on success it is replaced, even by nothing.
// The calls share one string, so their order matters: "untouched" has to survive both failures
// before the empty file clears it.
TEST(ScriptTest, AScriptPathMustBeAFileThatReads) {
    const ScratchFolder scratch("quilvane-script");
    const std::filesystem::path& dir = scratch.path();
    std::string text = "untouched", error;
    EXPECT_FALSE(readScriptFile(dir.string(), text, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(readScriptFile((dir / "missing.txt").string(), text, error));
    EXPECT_EQ(text, "untouched");
    std::ofstream(dir / "empty.txt").close();
    EXPECT_TRUE(readScriptFile((dir / "empty.txt").string(), text, error)) << error;
    EXPECT_EQ(text, "");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir / "two.txt") << "tap 1 2\nkey back\n";
    EXPECT_TRUE(readScriptFile((dir / "two.txt").string(), text, error)) << error;
    EXPECT_EQ(text, "tap 1 2\nkey back\n");
}

// An argument without an option before it is the script path, and a second one is refused. The
// seed's range ends at 4294967295, the largest 32-bit unsigned value; one more is an error.
TEST(ScriptTest, RunnerOptions) {
    headless::RunnerOptions o;
    std::string error;
    ASSERT_TRUE(headless::parseRunnerOptions({"--scene", "game", "--settings", "/tmp/s", "--date",
                                              "2015-07-04", "--time", "09:30:00", "--window",
                                              "1000x1400", "--seed", "4294967295", "--address",
                                              "p=2222SAJSEDBSBU", "run.txt"},
                                             o, error))
        << error;
    EXPECT_EQ(o.scene, "game");
    EXPECT_EQ(o.settings, "/tmp/s");
    // Packs the date into one number: 2015 * 10000 + 7 * 100 + 4 = 20150704.
    EXPECT_EQ(o.year * 10000 + o.month * 100 + o.day, 20150704);
    EXPECT_EQ(o.hour, 9);
    EXPECT_EQ(o.minute, 30);
    EXPECT_EQ(o.windowWidth, 1000);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.seed, 4294967295LL);
    EXPECT_EQ(o.address, "p=2222SAJSEDBSBU");
    // The first entry spells out its type because the list's element type cannot be deduced from
    // bare inner braces. In "0x10" the width is zero.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--date", "2015-13-01"},
                                         {"--date"},
                                         {"--time", "25:00:00"},
                                         {"--window", "0x10"},
                                         {"--seed", "-1"},
                                         {"--seed", "4294967296"},
                                         {"--seed", "7x"},
                                         {"--frobnicate"},
                                         {"a.txt", "b.txt"}}) {
        headless::RunnerOptions x;
        EXPECT_FALSE(headless::parseRunnerOptions(bad, x, error)) << bad[0];
    }
}

using ScriptRunTest = EngineTest;

// Plays a script against a live scene and checks the result three ways: the node's position, the
// saved picture and the dumped tree.
TEST_F(ScriptRunTest, DragShotAndDumpOfAScene) {
    struct Dragged : Layer {
        Ref<RectNode> box;
        void onTouchesMoved(const Touches& t) override {
            // Adds up the movement between touches, so the box travels the drag's full distance
            // however many frames it is split into.
            box->setPosition(box->position() + (t.front().location - t.front().previous));
        }
    };
    auto layer = std::make_unique<Dragged>();
    layer->enableTouches();
    layer->box = layer->addChild(RectNode::create({0, 200, 0, 255}, 100, 100));
    layer->box->setPosition(100, 100);
    auto label = Label::createWithSystemFont("Level 1", "Arial", 40);
    label->setPosition(400, 1360);
    layer->addChild(std::move(label), 3);
    // The layer is handed over here; the returned pointer is how the test reaches the box
    // afterwards.
    Dragged* d = runLayer(std::move(layer));

    std::string shot = (root_ / "frame.png").string(), dump = (root_ / "tree.txt").string();
    Script s = parseScript("drag 150 150 450 550 8\nshot " + shot + "\ndump " + dump + "\n");
    ASSERT_TRUE(s.errors.empty());
    std::string error;
    ASSERT_TRUE(playScript(headless(), s, error)) << error;
    // The drag moves by (300, 400), taking the box's lower-left corner from (100, 100) to (400,
    // 500). The tolerance allows for rounding in the summed steps.
    EXPECT_NEAR(d->box->position().x, 400, 0.01);
    EXPECT_NEAR(d->box->position().y, 500, 0.01);

    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 800);
    EXPECT_EQ(png->h, 1400);
    // (450, 550) is the middle of the moved box: its corner plus half of its 100 by 100 size.
    EXPECT_TRUE(near(pixelAt(png, 450, 550), 0, 200, 0));
    SDL_FreeSurface(png);

    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    // The dump gives the rectangle's centre, not the corner that position() returns, hence 450 and
    // 550 here against 400 and 500 above.
    EXPECT_NE(text.str().find("    rect 450.0 550.0 100.0x100.0 z=0\n"), std::string::npos)
        << text.str();
    // The label is matched in two pieces, leaving out what is printed between its position and its
    // z order.
    EXPECT_NE(text.str().find("label 400.0 1360.0"), std::string::npos);
    EXPECT_NE(text.str().find("z=3 \"Level 1\""), std::string::npos);

    // A missing folder, and a disk that takes no bytes: the step fails and says where.
    for (const char* step :
         {"shot /nonexistent-folder/x.png", "shot /dev/full", "dump /dev/full"}) {
        Script bad = parseScript(std::string("frames 1\n") + step + "\n");
        // Cleared so that a message from the previous round cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(playScript(headless(), bad, error)) << step;
        EXPECT_NE(error.find("line 2: cannot write"), std::string::npos) << error;
    }
}
