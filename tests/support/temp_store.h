#pragma once

#include "platform/store/settings_store.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <optional>

// A settings store of its own in a fresh scratch folder for each test: the tests of one binary
// run as parallel processes, and none may see another's keys.
class TempStoreTest : public ::testing::Test {
protected:
    void SetUp() override { openFreshStore(); }
    void TearDown() override { folder_.reset(); }

    // Starts again from an empty store, as on a first launch.
    void openFreshStore() {
        folder_.reset();
        folder_.emplace("quilvane-store");
        platform::useSettingsFolder(folder_->str());
    }

    platform::SettingsStore& store() { return platform::settingsStore(); }

    // Closes the store and opens it again on the same folder, as a restart does.
    void reopenStore() { platform::useSettingsFolder(folder_->str()); }

private:
    std::optional<ScratchFolder> folder_;
};
