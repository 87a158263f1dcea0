#pragma once

#include <functional>
#include <string>

namespace platform {

struct HttpResponse {
    std::string tag;
    // A 2xx answer arrived; everything else (no network, refused, timeout, 404) is a failure.
    bool succeeded = false;
    // 0 when no answer arrived at all.
    long statusCode = 0;
    std::string body;
    // Why the transfer failed, for the debug log; empty on success.
    std::string error;
};

using HttpResponseCallback = std::function<void(const HttpResponse&)>;

// GET requests whose transfers run off the main thread. Every request gets exactly one
// callback, on the main thread, from deliverResponses(); a request still in flight when the
// client is destroyed gets none.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Returns at once; never waits for the network.
    virtual void get(const std::string& url, const std::string& tag,
                     HttpResponseCallback onResponse) = 0;
    // Runs the callbacks of the transfers that have finished. Called once a frame on the main
    // thread; never blocks.
    virtual void deliverResponses() = 0;
};

// The client the game uses, created on first use on the main thread.
HttpClient& httpClient();
// The client httpClient() gives if it was made already (or replaced), else nullptr: what only
// deals with requests sent asks this, so that a run that sends none never starts the system's
// client (its library's start-up alone touches about 3 MB).
HttpClient* httpClientIfMade();
// Puts `replacement` in place of the shared client (tests); nullptr restores it. The caller
// keeps ownership.
void setHttpClient(HttpClient* replacement);
// Ends the shared client's transfers and its thread; called when the run ends.
void shutDownHttpClient();

} // namespace platform
