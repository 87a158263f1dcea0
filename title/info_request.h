#pragma once

#include <string>

// The start-up notice to the game's info server: one plain GET of the info text per launch,
// carrying the game's version; its answer is not used. The host is a build setting
// (QUILVANE_INFO_HOST, "name" or "name:port"); a build without one sends nothing.

inline constexpr const char* kGameVersion = "1.030";
inline constexpr const char* kInfoRequestTag = "GET info.txt";

// The request's URL for `host`, or "" when there is no host.
std::string infoRequestUrl(const std::string& host);

// The host this build sends to: the build setting, unless a test has put another in place.
std::string infoHost();

// Hands the request to the shared HTTP client and returns at once; does nothing without a
// host.
void sendInfoRequest();

// For tests: send to `host` instead of the build setting (a server they start on 127.0.0.1).
void overrideInfoHostForTests(const std::string& host);
void clearInfoHostOverride();
