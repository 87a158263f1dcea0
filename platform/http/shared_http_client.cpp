#include "platform/http/curl_http_client.h"
#include "platform/http/http_client.h"

#include <memory>

namespace platform {

namespace {

std::unique_ptr<CurlHttpClient>& owned() {
    static std::unique_ptr<CurlHttpClient> client;
    return client;
}

HttpClient*& replacement() {
    static HttpClient* client = nullptr;
    return client;
}

} // namespace

HttpClient& httpClient() {
    if (replacement()) return *replacement();
    if (!owned()) owned() = std::make_unique<CurlHttpClient>();
    return *owned();
}

void setHttpClient(HttpClient* client) {
    replacement() = client;
}

void shutDownHttpClient() {
    owned().reset();
}

} // namespace platform
