// The progress screen played from launch: reached from the settings, export to the clipboard
// and a file in the documents folder, and imports by paste and by a file dropped on the
// window, in both languages.
#include "core/share_code.h"
#include "levels/progress_merge.h"
#include "levels/store_keys.h"
#include "platform/input/clipboard.h"
#include "platform/menu/button.h"
#include "platform/scene/stage.h"
#include "settings/settings_layer.h"
#include "shell/navigation.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/scratch_folder.h"
#include "transfer/transfer_layer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

class TransferTest : public shelltest::ShellTest {
protected:
    // The base SetUp() runs first, then HOME and XDG_CONFIG_HOME are pointed into the scratch
    // folder, before any test launches the game. An export therefore writes there and not into the
    // real home.
    void SetUp() override {
        shelltest::ShellTest::SetUp();
        // The documents folder an export writes to: a home of the test's own.
        const char* home = std::getenv("HOME");
        // getenv() gives null for an unset variable, and a std::string must not be built from
        // null.
        oldHome_ = home ? home : "";
        setenv("HOME", home_.str().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_.path() / "config").c_str(), 1);
    }
    void TearDown() override {
        setenv("HOME", oldHome_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        shelltest::ShellTest::TearDown();
    }

    // Launches and goes title -> Relax -> settings -> Move progress by taps.
    void openFromLaunch() {
        launch();
        // Registered on the stage, and each launch makes a new stage, so this has to follow
        // launch().
        acceptDroppedProgress(stage());
        press("Relax|リラックス");
        settle();
        press("settings");
        settle();
        ASSERT_NE(shelltest::findNode<SettingsLayer>(*stage().runningScene()), nullptr);
        press("Move progress|進捗の引き継ぎ");
        settle();
        ASSERT_NE(transfer(), nullptr);
    }

    TransferLayer* transfer() {
        return shelltest::findNode<TransferLayer>(*stage().runningScene());
    }

    // Taps the shown button whose image or caption has one of the names ("a|b").
    void press(const std::string& names) {
        std::vector<Button*> buttons;
        collect(*stage().runningScene(), buttons);
        std::size_t from = 0;
        for (;;) {
            const std::size_t bar = names.find('|', from);
            // For the last name bar is npos; the length is then larger than what is left, and
            // substr() stops at the end of the text.
            const std::string name = names.substr(from, bar - from);
            for (Button* b : buttons) {
                bool named = b->detail().find(name) != std::string::npos;
                for (Node* child : b->children()) {
                    if (auto* l = dynamic_cast<Label*>(child))
                        named = named || l->text().find(name) != std::string::npos;
                }
                if (named) {
                    // Returns straight after the tap, since the tap may change the screen and
                    // leave the gathered pointers stale.
                    tapNode(*b);
                    return;
                }
            }
            // A caption that stands beside its button, over it.
            if (Label* l = label(name)) {
                tapNode(*l);
                return;
            }
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        // Records a failure without stopping the test, so the steps after it still run.
        ADD_FAILURE() << "no button " << names;
    }

    bool shows(const std::string& part) {
        for (const std::string& t : labelTexts()) {
            if (t.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // A text from another device: further in Relax, more coins, one saved puzzle.
    static std::string otherDevice() {
        Progress p;
        // Five characters and 95 '-' make a record of 100. Its four digits give the "4 (11 stars)"
        // expected on screen: 3 + 3 + 3 + 2 = 11.
        p.rec[0] = "3332=" + std::string(95, '-');
        p.coins = 500;
        SavedPuzzle sp;
        sp.code = "2222SAJSEDBSBU";
        // The board and the wellFormed flag come from decoding the code itself, so the three
        // fields agree.
        const DecodedCode d = decodeShareCode(sp.code);
        sp.wellFormed = d.ok();
        sp.board = d.board;
        sp.minSteps = 0;
        p.puzzles.push_back(sp);
        return formatProgress(p);
    }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (home_.path() / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(path) << text;
        return path;
    }

    ScratchFolder home_{"quilvane-transfer-home"};

private:
    static void collect(Node& n, std::vector<Button*>& out) {
        // A hidden node drops its whole subtree, so press() does not tap a button the player
        // cannot see.
        if (!n.isVisible()) return;
        if (auto* b = dynamic_cast<Button*>(&n)) out.push_back(b);
        for (Node* c : n.children()) collect(*c, out);
    }
    std::string oldHome_;
};

TEST_F(TransferTest, ExportCopiesTheTextAndSavesItInTheDocumentsFolder) {
    fs::create_directories(home_.path() / "config");
    fs::create_directories(home_.path() / "Dokumente");
    // Names a documents folder other than the usual one; $HOME stands for the scratch home, so the
    // export must end up in its Dokumente folder.
    std::ofstream(home_.path() / "config" / "user-dirs.dirs")
        << "# written by the desktop\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    openFromLaunch();
    press("Export");
    // Made again after the export, so it also shows that exporting left the progress as it was.
    const std::string text = exportProgress();
    ASSERT_TRUE(requestClipboardText());
    EXPECT_EQ(takeClipboardText(), text);
    // The date in the name is the stage's, 2015-07-04 by default from launch(), and not that of
    // the machine.
    const fs::path file = home_.path() / "Dokumente" / "quilvane-progress-2015-07-04.txt";
    EXPECT_TRUE(shows("Copied to the clipboard.")) << ::testing::PrintToString(labelTexts());
    EXPECT_TRUE(shows(file.string())) << "the file is named on screen";
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

TEST_F(TransferTest, APastedTextIsShownBesideWhatIsHereAndMergedOnlyWhenAsked) {
    openFromLaunch();
    const int coins = g.coins;
    copyToClipboard(otherDevice());
    press("Paste to import");
    EXPECT_TRUE(shows("In the text"));
    EXPECT_TRUE(shows("4 (11 stars)")) << ::testing::PrintToString(labelTexts());
    EXPECT_TRUE(shows("500"));
    EXPECT_TRUE(shows(std::to_string(coins)));
    press("Cancel");
    EXPECT_TRUE(shows("Nothing was changed."));
    EXPECT_FALSE(shows("In the text"));
    // Pasting only shows the comparison. Until "Merge" is pressed the stored coins stay as they
    // were.
    EXPECT_EQ(store().getInt(key::kCoins, -1), coins);

    press("Paste to import");
    press("Merge");
    EXPECT_TRUE(shows("Merged."));
    EXPECT_EQ(g.coins, 500) << "the play context follows";
    EXPECT_EQ(store().getInt(key::kCoins, -1), 500);
    EXPECT_EQ(store().getText(key::kRecRelax, "").substr(0, 5), "3332=");
    EXPECT_EQ(loadSavedPuzzles().size(), 1u);

    // The clipboard still holds the same text, so this merges it a second time and must find
    // nothing to add.
    press("Paste to import");
    press("Merge");
    EXPECT_TRUE(shows("Nothing new")) << "the second time";
}

TEST_F(TransferTest, ADroppedFileIsReadAndABadOneRefusedWithNothingChanged) {
    openFromLaunch();
    const std::string before = exportProgress();
    std::string cut = otherDevice();
    // Half the text keeps its beginning, so it is still recognised as a progress text and refused
    // for its missing end.
    cut.resize(cut.size() / 2);
    fs::create_directories(home_.path() / "folder");
    // One file for each way to be refused: cut short, another format, 3 << 20 = 3,145,728 bytes
    // long, a folder, and a path where nothing was written.
    const struct {
        std::string path;
        const char* says;
    } bad[] = {
        {write("cut.txt", cut), "The end of the text is missing."},
        {write("other.txt", "PK\x03\x04 some archive"), "This is not a Quilvane progress text."},
        {write("huge.txt", std::string(3 << 20, 'x')), "far too large"},
        {(home_.path() / "folder").string(), "That is not a file"},
        {(home_.path() / "gone.txt").string(), "The file is not there."},
    };
    // All are dropped on the same open screen, so each message has to replace the one before.
    for (const auto& b : bad) {
        stage().fileDropped(b.path);
        headless().frames(2);
        EXPECT_TRUE(shows(b.says)) << b.path << ": " << ::testing::PrintToString(labelTexts());
        EXPECT_FALSE(shows("In the text"));
    }
    // Comparing whole exports covers all the progress they carry, not just the coins.
    EXPECT_EQ(exportProgress(), before);

    stage().fileDropped(write("good.txt", otherDevice()));
    headless().frames(2);
    press("Merge");
    EXPECT_EQ(store().getInt(key::kCoins, -1), 500);
}

TEST_F(TransferTest, AFileDroppedOnAnotherScreenOpensTheProgressScreenInJapanese) {
    // Stored before the launch, because the fixture's device language is "en" and would not give
    // Japanese captions.
    store().setInt(key::kLanguageJapanese, 1);
    launch();
    acceptDroppedProgress(stage());
    stage().fileDropped(write("good.txt", otherDevice()));
    // The drop lands on the title and brings up a new screen, so the test waits out a transition
    // here instead of two frames.
    settle();
    ASSERT_NE(transfer(), nullptr);
    for (const char* text : {"進捗の引き継ぎ", "テキスト", "この端末", "リラックス", "4 (★11)"}) {
        EXPECT_TRUE(shows(text)) << text << ": " << ::testing::PrintToString(labelTexts());
    }
    press("合わせる");
    EXPECT_TRUE(shows("合わせました。"));
    EXPECT_EQ(store().getInt(key::kCoins, -1), 500);
    // This button is found by its image name, as it has no caption to look for.
    press("arrow_back");
    settle();
    EXPECT_EQ(transfer(), nullptr);
}

} // namespace
