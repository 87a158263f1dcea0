#pragma once

#include "platform/http/http_client.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// An HTTP client for tests: it keeps every request and answers only when told to, through the
// same main-thread delivery as the real one.
class RecordingHttpClient final : public HttpClient {
public:
    struct Request {
        std::string url;
        std::string tag;
        HttpResponseCallback onResponse;
    };

    void get(const std::string& url, const std::string& tag,
             HttpResponseCallback onResponse) override {
        requests_.push_back({url, tag, std::move(onResponse)});
    }
    void deliverResponses() override {
        std::deque<std::pair<std::size_t, HttpResponse>> due;
        due.swap(answers_);
        for (auto& [index, response] : due) {
            if (requests_[index].onResponse) requests_[index].onResponse(response);
        }
    }

    // Queues the answer to request `index`; its callback runs at the next deliverResponses().
    void answer(std::size_t index, HttpResponse response) {
        response.tag = requests_.at(index).tag;
        answers_.emplace_back(index, std::move(response));
    }
    const std::vector<Request>& requests() const { return requests_; }

private:
    std::vector<Request> requests_;
    std::deque<std::pair<std::size_t, HttpResponse>> answers_;
};

} // namespace platform
