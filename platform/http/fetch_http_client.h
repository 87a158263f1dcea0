#pragma once

#include "platform/http/http_client.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace platform {

// The HTTP client in a browser: transfers go through the browser's fetch, which answers on the
// main thread between frames; answers wait in a queue until deliverResponses() hands them on.
class FetchHttpClient final : public HttpClient {
public:
    // `timeoutMs` bounds a whole transfer.
    explicit FetchHttpClient(unsigned timeoutMs = 15000);
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void get(const std::string& url, const std::string& tag,
             HttpResponseCallback onResponse) override;
    void deliverResponses() override;

    struct Transfer;

private:
    friend struct Transfer;
    void finished(Transfer& transfer, HttpResponse response);

    unsigned timeoutMs_;
    // Owned by the browser's transfer until it ends, which frees them.
    std::unordered_map<std::uint64_t, Transfer*> inFlight_;
    std::deque<std::pair<HttpResponseCallback, HttpResponse>> answered_;
    std::uint64_t nextId_ = 1;
};

} // namespace platform
