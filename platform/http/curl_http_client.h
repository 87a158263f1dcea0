#pragma once

#include "platform/http/http_client.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace platform {

struct HttpTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{15000};
};

// The HTTP client on libcurl: one worker thread drives every transfer through a multi handle,
// and finished transfers wait in a queue until the main thread collects them.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpTimeouts timeouts = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, const std::string& tag,
             HttpResponseCallback onResponse) override;
    void deliverResponses() override;

    // Requests whose callback has not run yet.
    std::size_t pending() const { return callbacks_.size(); }

private:
    struct Request {
        std::uint64_t id;
        std::string url;
        std::string tag;
    };
    struct Finished {
        std::uint64_t id;
        HttpResponse response;
    };
    struct Transfers;

    void run();

    HttpTimeouts timeouts_;
    std::unique_ptr<Transfers> transfers_;
    // Touched by the main thread only.
    std::unordered_map<std::uint64_t, HttpResponseCallback> callbacks_;
    std::uint64_t nextId_ = 1;

    std::mutex mutex_;
    std::deque<Request> inbox_;
    std::deque<Finished> outbox_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform
