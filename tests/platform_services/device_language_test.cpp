/*
 * Checks how a language code is taken from locale names and the environment, and that an override
 * wins until it is cleared.
 */
#include "platform/locale/device_language.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(DeviceLanguage, TheLanguageIsTakenFromTheLocaleName) {
    // The language is the part before an underscore, dot or at sign, in lower case: JA_JP gives
    // ja. C, POSIX, an empty name and a part with a digit give an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"ja", "ja"}, {"en_US.UTF-8", "en"},
        {"de_DE@euro", "de"},  {"C", ""},    {"POSIX", ""},
        {"C.UTF-8", ""},       {"", ""},     {"JA_JP", "ja"},
        {"1a_JP.UTF-8", ""},
    };
    for (const auto& [name, language] : cases) {
        EXPECT_EQ(platform::languageOfLocaleName(name), language) << name;
    }
}

TEST(DeviceLanguage, TheDesktopLocaleDecidesUnlessOverridden) {
    ::setenv("LANGUAGE", "", 1);
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "", 1);
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    // LANG decides here because the variables that rank above it are empty.
    EXPECT_EQ(platform::deviceLanguage(), "ja");
    EXPECT_TRUE(platform::deviceIsJapanese());
    ::setenv("LANG", "POSIX", 1);
    EXPECT_EQ(platform::deviceLanguage(), "");
    ::setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_FALSE(platform::deviceIsJapanese());

    platform::overrideDeviceLanguage("JA");
    EXPECT_TRUE(platform::deviceIsJapanese());
    platform::overrideDeviceLanguage("fr");
    EXPECT_EQ(platform::deviceLanguage(), "fr");
    platform::clearDeviceLanguageOverride();
    // LANG still holds en_GB, so its language is back.
    EXPECT_EQ(platform::deviceLanguage(), "en");
}
