#include "platform/http/curl_http_client.h"
#include "tests/support/time_scale.h"

#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <thread>

using namespace std::chrono_literals;

// Stands in for a resolver that does not answer: lookups of names under "stalled." block for a
// long while, every other name goes to the C library. Defined in the test program, it takes the
// place of the library's function for libcurl's resolver thread too.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strncmp(node, "stalled.", 8) == 0) std::this_thread::sleep_for(20s);
    return real(node, service, hints, result);
}

TEST(HttpClientQuit, QuittingDuringANameLookupDoesNotWaitForIt) {
    auto started = std::chrono::steady_clock::now();
    bool called = false;
    {
        platform::CurlHttpClient client;
        client.get("http://stalled.quilvane.invalid/info.txt", "GET info.txt",
                   [&](const platform::HttpResponse&) { called = true; });
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, scaledTime(3s));
    EXPECT_FALSE(called);
}
