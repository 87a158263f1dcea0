/*
 * Every function here goes through one SharedInstance, which is given makeSystemHttpClient to
 * build the real client.
 */
#include "platform/base/shared_instance.h"
#include "platform/http/http_client.h"
#include "platform/http/system_http_client.h"

#include <memory>

namespace platform {

namespace {

SharedInstance<HttpClient>& shared() {
    // Set up at the first call, not at program start.
    static SharedInstance<HttpClient> client(makeSystemHttpClient);
    return client;
}

} // namespace

HttpClient& httpClient() {
    return shared().get();
}

HttpClient* httpClientIfMade() {
    return shared().ifMade();
}

void setHttpClient(HttpClient* client) {
    shared().replace(client);
}

void shutDownHttpClient() {
    shared().release();
}

} // namespace platform
