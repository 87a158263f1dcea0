#pragma once

#include "platform/store/settings_store.h"

#include <map>
#include <string>
#include <variant>

namespace platform {

// A store that lives only in memory, with the same typing rules as the database: for tests of
// game logic that must not touch the disk.
class MemorySettingsStore final : public SettingsStore {
public:
    int getInt(const std::string& key, int defaultValue) override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (const int* v = std::get_if<int>(&it->second)) return *v;
        return defaultValue;
    }
    bool setInt(const std::string& key, int value) override {
        values_[key] = value;
        return true;
    }
    std::string getText(const std::string& key, const std::string& defaultValue) override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
        return defaultValue;
    }
    bool setText(const std::string& key, const std::string& value) override {
        values_[key] = value;
        return true;
    }
    void flush() override { ++flushCount_; }

    int flushCount() const { return flushCount_; }
    bool contains(const std::string& key) const { return values_.count(key) != 0; }

private:
    std::map<std::string, std::variant<int, std::string>> values_;
    int flushCount_ = 0;
};

} // namespace platform
