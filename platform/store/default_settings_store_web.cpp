// The settings store in a browser: the database lives in a folder that the page keeps in
// IndexedDB (web/browser_storage.js), written through after every flush.
#include "platform/base/log.h"
#include "platform/store/default_settings_store.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"

#include <emscripten.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr const char* kBrowserFolder = "/persistent";

class BrowserSettingsStore final : public SettingsStore {
public:
    explicit BrowserSettingsStore(std::unique_ptr<SettingsStore> inner)
        : inner_(std::move(inner)) {}
    int getInt(const std::string& key, int defaultValue) override {
        return inner_->getInt(key, defaultValue);
    }
    bool setInt(const std::string& key, int value) override { return inner_->setInt(key, value); }
    std::string getText(const std::string& key, const std::string& defaultValue) override {
        return inner_->getText(key, defaultValue);
    }
    bool setText(const std::string& key, const std::string& value) override {
        return inner_->setText(key, value);
    }
    void flush() override {
        inner_->flush();
        // Inside a group the inner store flushes when the group ends; so does the copy.
        if (groups_.empty())
            writeFolder();
        else
            flushAfterGroup_ = true;
    }

protected:
    // The inner store's groups open and close through its own public guard.
    void beginGroup() override { groups_.push_back(std::make_unique<WriteGroup>(*inner_)); }
    void endGroup() override {
        if (groups_.empty()) return;
        groups_.pop_back();
        if (groups_.empty() && flushAfterGroup_) {
            flushAfterGroup_ = false;
            writeFolder();
        }
    }

private:
    static void writeFolder() {
        EM_ASM({ Module.writeSettingsFolder(); });
    }

    std::unique_ptr<SettingsStore> inner_;
    std::vector<std::unique_ptr<WriteGroup>> groups_;
    bool flushAfterGroup_ = false;
};

bool storageRefused() {
    return EM_ASM_INT({ return Module.storageRefused ? 1 : 0; }) != 0;
}

} // namespace

std::string defaultSettingsFolder() {
    return kBrowserFolder;
}

std::unique_ptr<SettingsStore> openDefaultSettingsStore() {
    if (storageRefused()) {
        log("settings: the browser refuses storage (%s); progress lives in memory",
            emscripten_run_script_string("String(Module.storageRefused)"));
        return std::make_unique<MemorySettingsStore>();
    }
    return std::make_unique<BrowserSettingsStore>(
        std::make_unique<SqliteSettingsStore>(kBrowserFolder));
}

} // namespace platform
