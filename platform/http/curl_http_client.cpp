/*
 * Runs HTTP GETs on one worker thread. A request goes from get() into inbox_, becomes a Transfer
 * with its own easy handle in run(), and returns as a Finished entry in outbox_, from which
 * deliverResponses() runs the callback on its caller's thread. The mutex guards both queues and
 * the stop flag. Callbacks themselves stay out of the worker's reach: only the id travels, and it
 * finds the callback again on delivery.
 */
#include "platform/http/curl_http_client.h"

#include "platform/base/log.h"
#include "platform/http/system_http_client.h"

#include <curl/curl.h>
#include <new>
#include <utility>
#include <vector>

namespace platform {

namespace {

// libcurl holds raw pointers to this struct and to its error buffer, so it must keep its address
// until its easy handle is cleaned up.
struct Transfer {
    std::uint64_t id = 0;
    std::string tag;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
};

// Called once for each piece of the body that arrives, hence the append. libcurl aborts the
// transfer if the returned count differs from the bytes it passed.
size_t appendBody(char* data, size_t size, size_t count, void* transfer) {
    static_cast<Transfer*>(transfer)->body.append(data, size * count);
    return size * count;
}

} // namespace

struct CurlHttpClient::Transfers {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
};

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts)
    : timeouts_(timeouts), transfers_(std::make_unique<Transfers>()) {
    // Not thread-safe: done here, on the thread that creates the client.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Must exist before the worker starts, because run() reads it straight away.
    transfers_->multi = curl_multi_init();
    worker_ = std::thread([this] {
        // Out of memory here ends the requests, not the program: no answer is waited for.
        try {
            run();
        } catch (const std::bad_alloc&) {
            log("http: out of memory; no more requests are sent");
        }
    });
}

// The order matters: set the flag, wake the worker, join it, and only then touch the handles,
// which belong to the worker while it runs. Easy handles leave the multi handle before that is
// cleaned up.
CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(transfers_->multi);
    worker_.join();
    for (auto& [easy, transfer] : transfers_->running) {
        curl_multi_remove_handle(transfers_->multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(transfers_->multi);
}

void CurlHttpClient::get(const std::string& url, const std::string& tag,
                         HttpResponseCallback onResponse) {
    std::uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(onResponse));
    {
        std::lock_guard lock(mutex_);
        inbox_.push_back({id, url, tag});
    }
    // Cuts short the worker's poll, which could otherwise leave the request lying for up to a
    // second.
    curl_multi_wakeup(transfers_->multi);
}

void CurlHttpClient::deliverResponses() {
    std::deque<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once lets the callbacks run without the lock. A callback may
        // call get(), which locks the same non-recursive mutex.
        finished.swap(outbox_);
    }
    for (Finished& f : finished) {
        auto it = callbacks_.find(f.id);
        if (it == callbacks_.end()) continue;
        // Moved out and erased before the call: a callback that calls get() inserts into this map,
        // which may rehash and invalidate the iterator.
        HttpResponseCallback callback = std::move(it->second);
        callbacks_.erase(it);
        if (callback) callback(f.response);
    }
}

void CurlHttpClient::run() {
    CURLM* multi = transfers_->multi;
    std::vector<Finished> failedAtStart;
    for (;;) {
        std::deque<Request> requests;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            requests.swap(inbox_);
        }
        for (Request& r : requests) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = r.id;
            transfer->tag = r.tag;
            CURL* easy = curl_easy_init();
            CURLcode rc =
                easy ? curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str()) : CURLE_FAILED_INIT;
            if (rc == CURLE_OK) {
                curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
                // Otherwise ending a transfer waits for its name lookup, which a dead resolver
                // can hold for many seconds: quitting the game would hang that long.
                curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
                curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                                 static_cast<long>(timeouts_.connect.count()));
                curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                                 static_cast<long>(timeouts_.total.count()));
                curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
                curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
                curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
                curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
                rc = curl_multi_add_handle(multi, easy) == CURLM_OK ? CURLE_OK : CURLE_FAILED_INIT;
            }
            if (rc != CURLE_OK) {
                if (easy) curl_easy_cleanup(easy);
                HttpResponse response;
                response.tag = r.tag;
                response.error = curl_easy_strerror(rc);
                // A request that cannot start still gets its answer through outbox_, with status
                // code 0, so its callback runs like the others.
                failedAtStart.push_back({r.id, std::move(response)});
                continue;
            }
            // Moving the unique_ptr does not move the Transfer, so the pointers given to libcurl
            // above stay valid.
            transfers_->running.emplace(easy, std::move(transfer));
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        std::vector<Finished> done = std::move(failedAtStart);
        failedAtStart.clear();
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            auto it = transfers_->running.find(easy);
            if (it == transfers_->running.end()) continue;
            Transfer& t = *it->second;
            HttpResponse response;
            response.tag = t.tag;
            // Copied now because the message is no longer valid once the handle is removed from
            // the multi handle.
            CURLcode result = msg->data.result;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.statusCode = status;
            // An HTTP error status is still CURLE_OK to libcurl: a 404 arrives here with that
            // result, fails the range test and gets the error "HTTP status 404".
            response.succeeded = result == CURLE_OK && status >= 200 && status < 300;
            if (result != CURLE_OK) {
                response.error = t.error[0] ? t.error : curl_easy_strerror(result);
            } else if (!response.succeeded) {
                response.error = "HTTP status " + std::to_string(status);
            }
            response.body = std::move(t.body);
            done.push_back({t.id, std::move(response)});
            // The easy handle goes first, since it points into the Transfer that the erase frees.
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            transfers_->running.erase(it);
        }
        if (!done.empty()) {
            std::lock_guard lock(mutex_);
            for (Finished& f : done) outbox_.push_back(std::move(f));
        }
        // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent before
        // the poll begins is remembered, so a request queued meanwhile is not delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

std::unique_ptr<HttpClient> makeSystemHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

} // namespace platform
