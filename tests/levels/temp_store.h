#pragma once

#include "platform/store/settings_store.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// A settings store of its own in a fresh folder for each test: the tests of one binary run as
// parallel processes, and none may see another's keys.
class TempStoreTest : public ::testing::Test {
protected:
    void SetUp() override { openFreshStore(); }
    void TearDown() override { removeFolder(); }

    // Starts again from an empty store, as on a first launch.
    void openFreshStore() {
        removeFolder();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quilvane-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        platform::useSettingsFolder(folder_);
    }

    platform::SettingsStore& store() { return platform::settingsStore(); }

    // Closes the store and opens it again on the same folder, as a restart does.
    void reopenStore() { platform::useSettingsFolder(folder_); }

private:
    void removeFolder() {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }

    std::string folder_;
};
