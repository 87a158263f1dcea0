#include "levels/global.h"
#include "levels/store_keys.h"
#include "platform/audio/audio_engine.h"
#include "platform/resources/resource_paths.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "tests/game_soak/invariants.h"
#include "tests/game_soak/monkey.h"
#include "tests/game_soak/saved_values.h"
#include "tests/game_soak/soak_device.h"
#include "tests/game_soak/tour.h"
#include "tests/platform_services/fault_vfs.h"
#include "title/info_request.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

using soak::SoakDevice;

class PlatformFaults : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = soak::makeTempFolder("quilvane-faults");
        device_ = std::make_unique<SoakDevice>(folder_);
    }
    void TearDown() override {
        device_.reset();
        platform::shutDownAudio();
        clearFaults();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        if (!assets_.empty()) fs::remove_all(assets_, ignored);
    }

    // The tour of every screen and a while of random play, every step within the rules.
    // `durable`: the store's file takes the writes, so a relaunch finds them.
    void playEverything(bool durable = true) {
        soak::GameInvariants rules(true);
        device_->launch();
        rules.launched();
        ASSERT_TRUE(device_->running());
        EXPECT_EQ(soak::tourEveryScreen(*device_), "");
        soak::Monkey monkey(*device_, 7);
        for (int i = 0; i < 400; ++i) {
            monkey.step();
            if (monkey.launchedLastStep()) {
                if (durable)
                    rules.launched();
                else
                    rules.launchedOnLostWrites();
            }
            rules.oneFinger = !monkey.twoFingersLastStep();
            const std::string fault = rules.check(*device_);
            ASSERT_EQ(fault, "") << "step " << i + 1 << " after " << monkey.history().back();
        }
        device_->endProcess();
    }

    // A copy of the built assets that a test may damage.
    std::string copyAssets() {
        assets_ = soak::makeTempFolder("quilvane-assets");
        const fs::path built = fs::path(std::getenv("QUILVANE_BINARY_DIR")) / "assets";
        for (const char* part : {"images", "screen", "sound", "fonts"}) {
            if (fs::exists(built / part))
                fs::copy(built / part, fs::path(assets_) / part, fs::copy_options::recursive);
        }
        platform::resources().setRoot(assets_);
        return assets_;
    }

    // How many logged lines contain `text`, counting repeats.
    int loggedWith(const std::string& text) const {
        int n = 0;
        for (const auto& [line, times] : device_->logged) {
            if (line.find(text) != std::string::npos) n += times;
        }
        return n;
    }

    std::string folder_, assets_;
    std::size_t answered_ = 0;
    std::unique_ptr<SoakDevice> device_;
};

TEST_F(PlatformFaults, NoAudioDeviceThePlayIsSilentAndSaidOnce) {
    device_->useRealAudio();
    // The stage asks for the dummy driver; a driver that does not exist is no device at all.
    device_->beforeTitle = [] { setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1); };
    playEverything();
    EXPECT_EQ(loggedWith("no audio device"), 1);
}

TEST_F(PlatformFaults, NoNetworkChangesNothingAndLogsNothing) {
    overrideInfoHostForTests("info.quilvane.invalid");
    device_->beforeTitle = [this] {
        // Every request the title sends is answered as a lookup that found no host.
        device_->stage().addFrameCallback([this](float) {
            auto& http = device_->http();
            for (std::size_t i = answered_; i < http.requests().size(); ++i) {
                platform::HttpResponse failed;
                failed.tag = http.requests()[i].tag;
                failed.error = "Could not resolve host";
                http.answer(i, failed);
            }
            answered_ = http.requests().size();
        });
    };
    playEverything();
    clearInfoHostOverride();
    EXPECT_GE(answered_, 1u);
    EXPECT_EQ(loggedWith("resolve"), 0);
}

TEST_F(PlatformFaults, MissingOrCorruptImagesAndAMissingFontAreSaidOnceEach) {
    const fs::path root = copyAssets();
    // The paper behind every screen, a game button, the girl, a star of the result.
    for (const char* gone : {"screen/hint_black.png", "images/star.png"}) {
        ASSERT_TRUE(fs::remove(root / gone)) << gone;
    }
    for (const char* broken : {"screen/japanese-paper11.png", "images/girl-color.png"}) {
        std::ofstream(root / broken, std::ios::binary | std::ios::trunc) << "not a picture";
    }
    fs::remove(root / "fonts/sp-setofont.ttf");
    playEverything();
    for (const char* name :
         {"hint_black.png", "japanese-paper11.png", "girl-color.png", "sp-setofont.ttf"}) {
        EXPECT_EQ(loggedWith(name), 1) << name;
    }
}

// A store whose file takes no write (read-only, or a full disk): the game plays on the values
// it read, and the file afterwards holds exactly what it held before.
class StoreFaults : public PlatformFaults, public ::testing::WithParamInterface<int> {};

TEST_P(StoreFaults, GamePlaysOnAndTheFileLosesNothing) {
    playEverything();
    device_->launch();
    device_->endProcess();
    platform::useSettingsFolder(folder_);
    const soak::SavedValues before = soak::readSavedValues();
    ASSERT_GE(before.coins, 0);

    device_->openStore = [this] {
        clearFaults();
        if (GetParam() == 0)
            faultPlan().mainReadOnly = true;
        else
            faultPlan().writeCode = SQLITE_FULL;
        platform::SqliteStoreOptions options;
        options.vfs = kFaultVfs;
        platform::useSettingsStore(
            std::make_unique<platform::SqliteSettingsStore>(folder_, options));
    };
    const int launchesBefore = device_->launches();
    playEverything(false);
    // Said once per launch that meets it (and again after a write that got through), not
    // once per write.
    EXPECT_GE(loggedWith("cannot write"), 1);
    EXPECT_LE(loggedWith("cannot write"),
              device_->launches() - launchesBefore + loggedWith("are now in"));
    device_->openStore = nullptr;
    platform::useSettingsStore(nullptr);
    clearFaults();

    platform::useSettingsFolder(folder_);
    EXPECT_EQ(soak::encode(soak::readSavedValues()), soak::encode(before));
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyAndFull, StoreFaults, ::testing::Values(0, 1));

} // namespace
