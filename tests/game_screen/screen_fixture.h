#pragma once

#include "core/board.h"
#include "game/game_layer.h"
#include "game/shared_random.h"
#include "levels/global.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/recording_audio_engine.h"
#include "platform/headless/headless_stage.h"
#include "shell/navigation.h"
#include "tests/support/temp_store.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// An ad network whose units are loaded when the test says so, writing down every call.
class FakeAdNetwork : public platform::AdNetwork {
public:
    void init() override {}
    void setListener(platform::AdListener* l) override { listener = l; }
    void cache(const std::string& unit) override { calls.push_back("cache " + unit); }
    bool isAvailable(const std::string& unit) override { return loaded[unit]; }
    void show(const std::string& unit) override {
        calls.push_back("show " + unit);
        loaded[unit] = false;
    }
    void update(double) override {}

    int count(const std::string& call) const;

    std::map<std::string, bool> loaded;
    std::vector<std::string> calls;
    platform::AdListener* listener = nullptr;
};

// The game screen on a headless stage over a plain scene, with the built assets, a fresh
// store, a recording audio engine and a fake ad network.
class ScreenTest : public TempStoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills g for the mode and level and pushes the game screen over the base scene.
    GameLayer& open(PlayMode mode, int qix = 0, int coins = 0);
    GameLayer& game();

    // The centre of playing cell (row from the top, column).
    static platform::Vec2 cellCentre(int row, int column);
    // A drag through the stage: down, moves of at most `stepUnits` along each offset in turn,
    // up at the end; frames between events.
    void dragPath(platform::Vec2 from, const std::vector<platform::Vec2>& offsets,
                  float stepUnits = 35);
    // Plays the move (from, to) of the board as a drag along its unit steps.
    void playMove(const Move& move);
    // Presses a button of the screen's menu by a tap at its place.
    void tapAt(platform::Vec2 p) { h->tap(p); }
    void pressUndo() { tapAt({133.333f, 211.667f}); }
    void pressRestart() { tapAt({266.667f, 211.667f}); }
    void pressCoins() { tapAt({400, 211.667f}); }
    void pressHint() { tapAt({533.333f, 211.667f}); }
    void pressUp() { tapAt({40, 1360}); }
    // The result dialog's buttons, once it has dropped in.
    void pressDialogRestart() { tapAt({293.333f, 380 + 128.0f / 3}); }
    void pressDialogNext() { tapAt({506.667f, 380 + 128.0f / 3}); }

    int soundCount() const;

public:
    // Every label text under `root`, in drawing order.
    static std::vector<std::string> labelTexts(platform::Node& root);

protected:
    std::unique_ptr<platform::HeadlessStage> h;
    platform::RecordingAudioEngine audio;
    FakeAdNetwork ads;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};
