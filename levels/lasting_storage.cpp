/*
 * Keeps one text in the store as the whole state of the question: empty until answered, then kept
 * or refused, and refusedSaid once the player has been told. Each step overwrites the last and
 * flushes.
 */
#include "levels/lasting_storage.h"

#include "levels/progress.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"

#include <string>

namespace {

constexpr const char* kKept = "kept";
constexpr const char* kRefused = "refused";
constexpr const char* kRefusedSaid = "refusedSaid";

std::string kept() {
    return platform::settingsStore().getText(key::kLastingStorage, "");
}

bool passedAnyLevel() {
    for (const char* name : {key::kRecRelax, key::kRecChallenge}) {
        const std::string rec = platform::settingsStore().getText(name, "");
        // '0' has rank 2, so a level passed without stars counts, while a locked or merely open
        // one does not.
        for (char c : rec)
            if (recordRank(c) >= recordRank('0')) return true;
    }
    return !platform::settingsStore().getText(key::kDailyLatestSolve, "").empty();
}

void keep(const char* value) {
    platform::settingsStore().setText(key::kLastingStorage, value);
    platform::settingsStore().flush();
}

} // namespace

bool lastingStorageToAsk(bool installedApp) {
    // Any stored answer, a refusal included, ends the asking.
    if (!kept().empty()) return false;
    return installedApp || passedAnyLevel();
}

void keepLastingStorageAnswer(bool granted) {
    keep(granted ? kKept : kRefused);
}

bool lastingStorageRefusalToSay() {
    return kept() == kRefused;
}

void lastingStorageRefusalSaid() {
    keep(kRefusedSaid);
}
