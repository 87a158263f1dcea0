/*
 * Checks what the game says aloud by playing it through taps and drags and reading back the
 * recorded lines. The fixture hooks in a recording service and turns speech on; the tests compare
 * the recorded texts, in order, with whole expected lists. One test plays level 1 to its result in
 * English and Japanese, the other goes through hint, undo and redo and then turns speech off.
 */
#include "core/solver.h"
#include "game/game_layer.h"
#include "levels/store_keys.h"
#include "platform/access/access_prefs.h"
#include "platform/speech/recording_speech_service.h"
#include "tests/game_screen/screen_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SpeechTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        platform::setSpeechService(&speech);
        platform::AccessPrefs prefs;
        prefs.speech = true;
        platform::setAccessPrefs(prefs);
    }
    // The preferences and the service are process-wide and the service is a member of this
    // fixture, so both are unhooked before it is destroyed.
    void TearDown() override {
        platform::setAccessPrefs({});
        platform::setSpeechService(nullptr);
        ScreenTest::TearDown();
    }
    std::vector<std::string> spoken() const {
        std::vector<std::string> out;
        for (const auto& line : speech.lines) out.push_back(line.text);
        return out;
    }
    platform::RecordingSpeechService speech;
};

TEST_F(SpeechTest, APlayOfLevelOneIsSpokenMoveByMoveToTheResult) {
    struct Case {
        bool japanese;
        const char* language;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {false,
         "en",
         {"Level 1, 0 / 18 steps", "small square down one, 1 move",
          "small square down one, 2 moves", "the girl down one, 3 moves",
          "small square left two, 4 moves", "small square down one, left one, 5 moves",
          "long bar up two, 6 moves", "small square up one, right one, 7 moves",
          "small square right two, 8 moves", "the girl down one, 9 moves",
          "solved in 9 moves. Exellent !!! 3 stars"}},
        {true,
         "ja",
         {"Level 1, 0 / 18 steps", "小さな四角 下へ1マス、1手", "小さな四角 下へ1マス、2手",
          "娘 下へ1マス、3手", "小さな四角 左へ2マス、4手", "小さな四角 下へ1マス、左へ1マス、5手",
          "長い棒 上へ2マス、6手", "小さな四角 上へ1マス、右へ1マス、7手",
          "小さな四角 右へ2マス、8手", "娘 下へ1マス、9手", "9手でクリア。素晴らしい !!! 星3つ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each language starts on a new store, so the first run's record cannot alter the second
        // run's lines, and the language is stored before the screen opens.
        openFreshStore();
        store().setInt(key::kLanguageJapanese, c.japanese ? 1 : 0);
        speech.lines.clear();
        GameLayer& s = open(PlayMode::Relax);
        // The solution is worked out once, from the start board, before the first drag changes it.
        for (const Move& mv : shortestSolution(s.play().board())) playMove(mv);
        ASSERT_NE(s.solvedLayer(), nullptr);
        EXPECT_EQ(spoken(), c.lines);
        for (const auto& line : speech.lines) EXPECT_EQ(line.language, c.language) << line.text;
        // Moves give way to the next line; the level and the result are told whole.
        ASSERT_FALSE(speech.lines.empty());
        EXPECT_FALSE(speech.lines.front().passing);
        EXPECT_TRUE(speech.lines[1].passing);
        EXPECT_FALSE(speech.lines.back().passing);
        // Leaves the base scene on top again for the next language.
        h->stage().popScene();
        h->frames(1);
    }
}

TEST_F(SpeechTest, HintsUndoRedoAndCoinsAreSpokenAndNothingWithSpeechOff) {
    GameLayer& s = open(PlayMode::Relax, 0, 5);
    // Drops the level line spoken on opening, so the list below starts with the hint.
    speech.lines.clear();
    pressHint();
    h->wait(0.4);
    pressUndo();
    h->wait(0.4);
    s.redo();
    h->wait(0.4);
    // The coin goes before the hint's move is played.
    EXPECT_EQ(spoken(), (std::vector<std::string>{"4 coins", "hint: small square down one, 1 move",
                                                  "undo: small square up one, 0 moves",
                                                  "small square down one, 1 move"}));
    platform::setAccessPrefs({});
    speech.lines.clear();
    // The redone move is there to take back, so silence here comes from the preference and not
    // from a button with nothing to do.
    pressUndo();
    h->wait(0.4);
    EXPECT_TRUE(speech.lines.empty());
}

} // namespace
