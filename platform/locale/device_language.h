#pragma once

#include <string>

namespace platform {

// The language the player's desktop or device prefers, as a lower-case ISO 639 code ("ja",
// "en", ...), or "" when the platform names none.
std::string deviceLanguage();
bool deviceIsJapanese();

// The language part of a POSIX locale name such as "ja_JP.UTF-8" ("" for "C" and "POSIX").
std::string languageOfLocaleName(const std::string& localeName);

// Makes deviceLanguage() report `code` until cleared: for tests and the headless runner.
void overrideDeviceLanguage(const std::string& code);
void clearDeviceLanguageOverride();

} // namespace platform
