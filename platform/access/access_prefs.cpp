#include "platform/access/access_prefs.h"

namespace platform {

namespace {

AccessPrefs g_prefs;
std::uint64_t g_revision = 0;

} // namespace

const AccessPrefs& accessPrefs() {
    return g_prefs;
}

void setAccessPrefs(const AccessPrefs& prefs) {
    if (prefs.reducedMotion == g_prefs.reducedMotion &&
        prefs.highContrast == g_prefs.highContrast && prefs.speech == g_prefs.speech)
        return;
    g_prefs = prefs;
    ++g_revision;
}

std::uint64_t accessPrefsRevision() {
    return g_revision;
}

double glideSeconds(double seconds) {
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
