/*
 * Finds the preferred language by asking three sources in turn: the override, SDL's first
 * preferred locale, then the LANG variable. An empty result from SDL moves the search on to LANG.
 */
#include "platform/locale/device_language.h"

#include <SDL.h>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

// Optional, so that an override of "" still counts as set and makes deviceLanguage() report no
// language.
std::optional<std::string>& overridden() {
    static std::optional<std::string> code;
    return code;
}

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string fromPreferredLocales() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    // SDL passes "POSIX" through as if it were a language.
    std::string first = locales[0].language ? languageOfLocaleName(locales[0].language) : "";
    SDL_free(locales);
    return first;
}

} // namespace

std::string languageOfLocaleName(const std::string& localeName) {
    // Cuts at the first separator, so "ja_JP.UTF-8" gives "ja"; a name without one is kept whole.
    std::string language = localeName.substr(0, localeName.find_first_of("_.@-"));
    if (language == "C" || language == "POSIX") return "";
    // A digit or other non-letter rejects the whole name rather than yielding part of it.
    for (char c : language)
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    return lowerCase(language);
}

std::string deviceLanguage() {
    if (overridden()) return *overridden();
    std::string language = fromPreferredLocales();
    if (!language.empty()) return language;
    const char* lang = std::getenv("LANG");
    return lang ? languageOfLocaleName(lang) : "";
}

bool deviceIsJapanese() {
    return deviceLanguage() == "ja";
}

void overrideDeviceLanguage(const std::string& code) {
    overridden() = lowerCase(code);
}

void clearDeviceLanguageOverride() {
    overridden().reset();
}

} // namespace platform
