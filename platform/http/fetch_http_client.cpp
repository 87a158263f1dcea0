#include "platform/http/fetch_http_client.h"

#include "platform/http/system_http_client.h"

#include <cstring>
#include <emscripten/fetch.h>

namespace platform {

namespace {
// emscripten_fetch_t::readyState once a transfer has ended (as XMLHttpRequest counts).
constexpr unsigned short kFetchDone = 4;
} // namespace

struct FetchHttpClient::Transfer {
    // nullptr once the client is gone: the answer is then dropped.
    FetchHttpClient* client;
    std::uint64_t id;
    std::string tag;
    HttpResponseCallback onResponse;

    static void ended(emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        HttpResponse r;
        r.tag = t->tag;
        r.statusCode = fetch->status;
        r.succeeded = fetch->status >= 200 && fetch->status < 300;
        if (fetch->data && fetch->numBytes > 0)
            r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (!r.succeeded)
            r.error = fetch->status == 0 ? "no answer (no network, refused or timed out)"
                                         : "HTTP " + std::to_string(fetch->status) + " " +
                                               std::string(fetch->statusText);
        // A timeout leaves the state as it was; closing a transfer that is not done would call
        // this handler again.
        fetch->readyState = kFetchDone;
        emscripten_fetch_close(fetch);
        if (t->client) t->client->finished(*t, std::move(r));
        delete t;
    }
};

FetchHttpClient::FetchHttpClient(unsigned timeoutMs) : timeoutMs_(timeoutMs) {}

FetchHttpClient::~FetchHttpClient() {
    // Not closed here: closing a transfer in flight frees what the browser still writes its
    // answer into. Each one ends on its own and finds no client.
    for (auto& [id, t] : inFlight_) t->client = nullptr;
}

void FetchHttpClient::get(const std::string& url, const std::string& tag,
                          HttpResponseCallback onResponse) {
    std::uint64_t id = nextId_++;
    auto* transfer = new Transfer{this, id, tag, std::move(onResponse)};
    inFlight_.emplace(id, transfer);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = timeoutMs_;
    attr.userData = transfer;
    attr.onsuccess = &Transfer::ended;
    attr.onerror = &Transfer::ended;
    emscripten_fetch(&attr, url.c_str());
}

void FetchHttpClient::finished(Transfer& transfer, HttpResponse response) {
    auto it = inFlight_.find(transfer.id);
    if (it == inFlight_.end()) return;
    answered_.emplace_back(std::move(transfer.onResponse), std::move(response));
    inFlight_.erase(it);
}

void FetchHttpClient::deliverResponses() {
    // Callbacks may ask for more: those answer in a later frame.
    std::deque<std::pair<HttpResponseCallback, HttpResponse>> now;
    now.swap(answered_);
    for (auto& [callback, response] : now)
        if (callback) callback(response);
}

std::unique_ptr<HttpClient> makeSystemHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

} // namespace platform
