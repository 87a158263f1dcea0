/*
 * Runs the curl-backed client against a local server and checks what each callback receives, when
 * and on which thread. Requests start with get, and their callbacks are expected only from
 * deliverResponses, which pumpUntilDone calls in a loop on the test's own thread. That lets the
 * callbacks write to plain locals without a lock, as long as those locals outlive the client or
 * the pumping. The timing tests bound elapsed time from above, and their client limits are chosen
 * so that only the behaviour under test can meet the bound. The last test uses the recording
 * client, which is answered by hand and needs no server.
 */
#include "local_http_server.h"
#include "platform/http/curl_http_client.h"
#include "platform/http/recording_http_client.h"
#include "tests/support/time_scale.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace std::chrono_literals;
using platform::CurlHttpClient;
using platform::HttpResponse;

namespace {

// What a callback saw, kept with the thread it ran on so that the test body can check both after
// pumping.
struct Delivery {
    HttpResponse response;
    std::thread::id thread;
};

// Drives the client the way the frame loop does until every request has had its callback.
void pumpUntilDone(CurlHttpClient& client, std::chrono::milliseconds limit = 5s) {
    // The deadline keeps a lost callback from hanging the test. Running out of time is not
    // reported here, so callers check their own results afterwards.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (client.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.deliverResponses();
        std::this_thread::sleep_for(2ms);
    }
}

} // namespace

TEST(HttpClient, EveryOutcomeReachesItsCallbackOnTheMainThread) {
    LocalHttpServer server;
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort());
    struct Case {
        std::string url;
        bool succeeded;
        long status;
        std::string body;
    };
    // The 404 counts as failed yet keeps its status and body. Requests that never get an HTTP
    // answer are expected with status 0 and an empty body.
    const std::vector<Case> cases = {
        {server.url("/games/info.txt"), true, 200, "hello /games/info.txt"},
        {server.url("/missing"), false, 404, "not here"},
        {refused + "/info.txt", false, 0, ""},
        {server.url("/hang"), false, 0, ""},
        {"", false, 0, ""},
        {"not a url at all", false, 0, ""},
        {"file:///etc/hostname", false, 0, ""},
        {"http://[::1/", false, 0, ""},
    };
    // The 400 ms total limit is what ends "/hang", well inside the 5 s that pumpUntilDone allows.
    CurlHttpClient client({.connect = 2000ms, .total = 400ms});
    // Sized once before the first request, so each callback can hold the vector by reference and
    // fill its own index. An empty slot means that the callback has not run.
    std::vector<std::optional<Delivery>> got(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        client.get(cases[i].url, "tag " + std::to_string(i), [&got, i](const HttpResponse& r) {
            got[i] = Delivery{r, std::this_thread::get_id()};
        });
    }
    // Gives the quick answers time to arrive, so a client that called back from a thread of its
    // own would be caught by the next check.
    std::this_thread::sleep_for(50ms);
    for (const auto& g : got) EXPECT_FALSE(g) << "delivered before the frame loop asked";

    pumpUntilDone(client);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        // Stops the test here if the callback never ran, since the checks below dereference the
        // slot.
        ASSERT_TRUE(got[i]);
        EXPECT_EQ(got[i]->thread, std::this_thread::get_id());
        EXPECT_EQ(got[i]->response.tag, "tag " + std::to_string(i));
        EXPECT_EQ(got[i]->response.succeeded, cases[i].succeeded);
        EXPECT_EQ(got[i]->response.statusCode, cases[i].status);
        EXPECT_EQ(got[i]->response.body, cases[i].body);
        // An error text is required exactly when the request failed, so the 404 must carry one
        // too.
        EXPECT_EQ(got[i]->response.error.empty(), cases[i].succeeded);
    }
}

TEST(HttpClient, AConnectionThatIsNeverAcceptedFailsAtTheConnectTimeout) {
    // A listener whose queue is full: the kernel drops further connection attempts unanswered.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    // Non-blocking sockets let the four connects return at once. They stay open until the client
    // is done, because they are what keeps the queue full.
    std::vector<int> queued;
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        queued.push_back(fd);
    }
    std::this_thread::sleep_for(50ms);

    // With 20 s for the whole request, an end within a few seconds can only come from the 300 ms
    // connect limit.
    CurlHttpClient client({.connect = 300ms, .total = 20s});
    std::optional<HttpResponse> got;
    auto started = std::chrono::steady_clock::now();
    client.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/info.txt", "stuck",
               [&](const HttpResponse& r) { got = r; });
    pumpUntilDone(client, 10s);
    auto took = std::chrono::steady_clock::now() - started;
    for (int fd : queued) ::close(fd);
    ::close(listener);

    ASSERT_TRUE(got);
    EXPECT_FALSE(got->succeeded);
    EXPECT_EQ(got->statusCode, 0);
    // The lower bound rules out an immediate refusal, which would also give status 0. It sits 50
    // ms under the limit to allow for timer slack.
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, scaledTime(5s));
}

TEST(HttpClient, TheRequestCarriesItsPathAndQueryUnchanged) {
    LocalHttpServer server;
    CurlHttpClient client;
    bool answered = false;
    client.get(server.url("/games/Quilvane/info.txt?from=A1.030"), "GET info.txt",
               [&](const HttpResponse& r) { answered = r.succeeded; });
    pumpUntilDone(client);
    EXPECT_TRUE(answered);
    // The server records the request line before it answers, so the line is already there once the
    // callback has run.
    ASSERT_EQ(server.requestLines().size(), 1u);
    EXPECT_EQ(server.requestLines()[0], "GET /games/Quilvane/info.txt?from=A1.030 HTTP/1.1");
}

TEST(HttpClient, QuittingWithARequestInFlightEndsAtOnceWithoutACallback) {
    LocalHttpServer server;
    bool called = false;
    auto started = std::chrono::steady_clock::now();
    {
        // Both limits lie far above the bound checked below, so a destructor that waited for a
        // timeout would fail the test. The inner scope puts the destruction inside the measured
        // time.
        CurlHttpClient client({.connect = 30s, .total = 60s});
        client.get(server.url("/hang"), "hang", [&](const HttpResponse&) { called = true; });
        client.get(server.url("/ok"), "ok", [&](const HttpResponse&) { called = true; });
        std::this_thread::sleep_for(100ms);
        // Destroyed with one transfer hanging and one answered but never delivered.
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, scaledTime(5s));
    EXPECT_FALSE(called);
}

TEST(HttpClient, ACallbackMayStartTheNextRequest) {
    LocalHttpServer server;
    CurlHttpClient client;
    std::vector<std::string> bodies;
    // This callback calls get while deliverResponses is still running. The new request must be
    // pending by the time pumpUntilDone checks again, or the loop would end with only the first
    // body.
    client.get(server.url("/first"), "first", [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        client.get(server.url("/second"), "second",
                   [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    pumpUntilDone(client);
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello /first", "hello /second"}));
}

TEST(HttpClient, TheRecordingClientAnswersOnlyWhenTold) {
    platform::RecordingHttpClient client;
    int calls = 0;
    client.get("http://example.invalid/x", "GET x", [&](const HttpResponse& r) {
        ++calls;
        EXPECT_EQ(r.tag, "GET x");
        EXPECT_EQ(r.statusCode, 503);
    });
    // Nothing has been answered yet, so this delivery must not run the callback.
    client.deliverResponses();
    EXPECT_EQ(calls, 0);
    HttpResponse unavailable;
    unavailable.statusCode = 503;
    client.answer(0, unavailable);
    client.deliverResponses();
    // A second delivery shows that an answered request is called back once and then dropped.
    client.deliverResponses();
    EXPECT_EQ(calls, 1);
}
