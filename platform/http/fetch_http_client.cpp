#include "platform/http/fetch_http_client.h"

#include <cstring>
#include <emscripten/fetch.h>

namespace platform {

struct FetchHttpClient::Transfer {
    FetchHttpClient* client;
    std::uint64_t id;
    std::string tag;
    HttpResponseCallback onResponse;
    emscripten_fetch_t* fetch = nullptr;

    static void done(emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        HttpResponse r;
        r.tag = t->tag;
        r.statusCode = fetch->status;
        r.succeeded = fetch->status >= 200 && fetch->status < 300;
        if (fetch->data && fetch->numBytes > 0)
            r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (!r.succeeded)
            r.error = fetch->status == 0 ? "no answer (network, refused or timed out)"
                                         : "HTTP " + std::to_string(fetch->status) + " " +
                                               std::string(fetch->statusText);
        emscripten_fetch_close(fetch);
        t->fetch = nullptr;
        t->client->finished(*t, std::move(r));
    }
};

FetchHttpClient::FetchHttpClient(unsigned timeoutMs) : timeoutMs_(timeoutMs) {}

FetchHttpClient::~FetchHttpClient() {
    // Closing a transfer in flight aborts it: its callbacks do not run.
    for (auto& [id, t] : inFlight_)
        if (t->fetch) emscripten_fetch_close(t->fetch);
}

void FetchHttpClient::get(const std::string& url, const std::string& tag,
                          HttpResponseCallback onResponse) {
    std::uint64_t id = nextId_++;
    auto transfer = std::make_unique<Transfer>(Transfer{this, id, tag, std::move(onResponse)});
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = timeoutMs_;
    attr.userData = transfer.get();
    attr.onsuccess = &Transfer::done;
    attr.onerror = &Transfer::done;
    Transfer* raw = transfer.get();
    inFlight_.emplace(id, std::move(transfer));
    // The browser may answer at once (a refused address): `raw` is then already finished.
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (inFlight_.count(id)) raw->fetch = fetch;
}

void FetchHttpClient::finished(Transfer& transfer, HttpResponse response) {
    auto it = inFlight_.find(transfer.id);
    if (it == inFlight_.end()) return;
    answered_.emplace_back(std::move(it->second->onResponse), std::move(response));
    inFlight_.erase(it);
}

void FetchHttpClient::deliverResponses() {
    // Callbacks may ask for more: those answer in a later frame.
    std::deque<std::pair<HttpResponseCallback, HttpResponse>> now;
    now.swap(answered_);
    for (auto& [callback, response] : now)
        if (callback) callback(response);
}

} // namespace platform
