#include "title/info_request.h"

#include "platform/http/http_client.h"

#include <optional>

#ifndef QUILVANE_INFO_HOST
#define QUILVANE_INFO_HOST ""
#endif

namespace {

// The version travels after a fixed letter, unencoded.
constexpr const char* kInfoPath = "/games/Quilvane/info.txt?from=A";

std::optional<std::string>& hostOverride() {
    static std::optional<std::string> host;
    return host;
}

} // namespace

std::string infoRequestUrl(const std::string& host) {
    if (host.empty()) return {};
    return "http://" + host + kInfoPath + kGameVersion;
}

std::string infoHost() {
    return hostOverride() ? *hostOverride() : std::string(QUILVANE_INFO_HOST);
}

void sendInfoRequest() {
    const std::string url = infoRequestUrl(infoHost());
    if (url.empty()) return;
    // Nothing is done with the answer, so the callback holds nothing that could outlive it.
    platform::httpClient().get(url, kInfoRequestTag, [](const platform::HttpResponse&) {});
}

void overrideInfoHostForTests(const std::string& host) {
    hostOverride() = host;
}

void clearInfoHostOverride() {
    hostOverride().reset();
}
