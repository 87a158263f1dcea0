#include "platform/http/http_client.h"
#include "platform/http/system_http_client.h"

#include <memory>

namespace platform {

namespace {

std::unique_ptr<HttpClient>& owned() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

HttpClient*& replacement() {
    static HttpClient* client = nullptr;
    return client;
}

} // namespace

HttpClient& httpClient() {
    if (replacement()) return *replacement();
    if (!owned()) owned() = makeSystemHttpClient();
    return *owned();
}

void setHttpClient(HttpClient* client) {
    replacement() = client;
}

void shutDownHttpClient() {
    owned().reset();
}

} // namespace platform
