/*
 * Keeps one process-wide set of wishes that changes through setAccessPrefs, while readAccessFlag
 * only edits the object its caller passes in.
 */
#include "platform/access/access_prefs.h"

namespace platform {

namespace {

AccessPrefs g_prefs;
std::uint64_t g_revision = 0;
std::function<void(const AccessPrefs&)> g_watcher;

} // namespace

const AccessPrefs& accessPrefs() {
    return g_prefs;
}

void setAccessPrefs(const AccessPrefs& prefs) {
    // Equal wishes neither raise the revision nor call the watcher.
    if (prefs.reducedMotion == g_prefs.reducedMotion &&
        prefs.highContrast == g_prefs.highContrast && prefs.speech == g_prefs.speech)
        return;
    const AccessPrefs before = g_prefs;
    g_prefs = prefs;
    ++g_revision;
    // Called last, so the watcher already reads the new wishes and revision.
    if (g_watcher) g_watcher(before);
}

void watchAccessPrefs(std::function<void(const AccessPrefs& before)> watcher) {
    g_watcher = std::move(watcher);
}

std::uint64_t accessPrefsRevision() {
    return g_revision;
}

double glideSeconds(double seconds) {
    // Under reduced motion 0.3 s becomes 0.05 s, but 0.02 s stays as it is.
    return g_prefs.reducedMotion && seconds > kShortStepSeconds ? kShortStepSeconds : seconds;
}

bool readAccessFlag(const std::string& arg, AccessPrefs& prefs) {
    if (arg == "--speech")
        prefs.speech = true;
    else if (arg == "--high-contrast")
        prefs.highContrast = true;
    else if (arg == "--reduced-motion")
        prefs.reducedMotion = true;
    else
        return false;
    return true;
}

} // namespace platform
