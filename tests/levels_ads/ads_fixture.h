#pragma once

#include "levels/ad_units.h"
#include "levels/global.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/headless/headless_stage.h"
#include "platform/resources/resource_paths.h"
#include "tests/support/temp_store.h"

#include <memory>

// A headless screen, a fresh store, and a simulated network that loads every unit at once,
// installed as the game's network.
class AdsTest : public TempStoreTest {
protected:
    void SetUp() override {
        TempStoreTest::SetUp();
        platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
        ASSERT_TRUE(headless_.ok());
        platform::SimulatedAdSettings settings;
        settings.loadSeconds = 0;
        network_ = std::make_unique<platform::SimulatedAdNetwork>(
            std::vector<platform::AdUnit>{{kHomeBanner, platform::AdKind::Banner},
                                          {kInteAd, platform::AdKind::Interstitial},
                                          {kRewardedAd, platform::AdKind::RewardedVideo}},
            settings);
        platform::setAdNetwork(network_.get());
        auto scene = platform::Scene::create();
        auto layer = std::make_unique<platform::Layer>();
        screen_ = layer.get();
        scene->addChild(std::move(layer));
        headless_.stage().runWithScene(std::move(scene));
        headless_.frames(1);
    }
    void TearDown() override {
        platform::setAdNetwork(nullptr);
        TempStoreTest::TearDown();
    }
    // Requests `unit` and lets it load.
    void load(const char* unit) {
        network_->cache(unit);
        network_->update(0);
    }

    platform::HeadlessStage headless_;
    std::unique_ptr<platform::SimulatedAdNetwork> network_;
    platform::Layer* screen_ = nullptr;
    // The play context of the test's own.
    Global ctx;
};
