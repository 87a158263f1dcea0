#pragma once

#include "levels/global.h"
#include "platform/ads/ad_network.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_stage.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "shell/navigation.h"
#include "tests/support/screen_lookup.h"
#include "tests/support/temp_store.h"
#include "ui/message_box.h"

#include <SDL.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

// An ad network that answers at once and remembers what it was asked.
class RecordingAds : public platform::AdNetwork {
public:
    void init() override {}
    void setListener(platform::AdListener* l) override { listener = l; }
    void cache(const std::string& unit) override { calls.push_back("cache " + unit); }
    bool isAvailable(const std::string& unit) override { return loaded.count(unit) != 0; }
    void show(const std::string& unit) override { calls.push_back("show " + unit); }
    void update(double) override {}

    std::set<std::string> loaded;
    std::vector<std::string> calls;
    platform::AdListener* listener = nullptr;
};

// The level selection screen pushed with its flip over a plain screen, on a store of its own,
// with the built resource tree and an ad network that records.
class SelectScreenTest : public TempStoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses the mode and pushes the screen; returns once its entry transition has finished.
    LevelLayer& open(PlayMode mode, int coins = 5);

    LevelLayer& screen() { return *screenOnStack<LevelLayer>(); }
    QListLayer& grid() { return *screen().grid(); }
    platform::Stage& stage() { return headless->stage(); }

    // Where level ix's cell centre is on screen now.
    platform::Vec2 onScreen(int ix);
    void tap(platform::Vec2 p) { headless->tap(p); }
    // Down at `from`, up at `to`, a frame after each.
    void drag(platform::Vec2 from, platform::Vec2 to);
    // Lets a page turn finish.
    void settle() { headless->wait(0.6); }

    // The buttons of the open box, left to right.
    std::vector<platform::Button*> boxButtons();
    // Presses the box's button `i` (0 Yes, 1 No) with a real tap.
    void answer(int i);
    std::string boxMessage();

    // The number label's centre on screen.
    platform::Vec2 numberAt(int ix);
    SDL_Color pixel(platform::Vec2 p);

    std::unique_ptr<platform::HeadlessStage> headless;
    RecordingAds ads;
    platform::Scene* base = nullptr;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

// Every node under `root`, depth first.
std::vector<platform::Node*> allNodes(platform::Node& root);
