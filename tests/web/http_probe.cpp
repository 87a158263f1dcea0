// A page that puts the browser's HTTP client through its cases against the server that serves
// it, and prints one line per answer for the browser test to read.
#include "platform/http/fetch_http_client.h"
#include "platform/http/http_client.h"

#include <cstdio>
#include <emscripten.h>
#include <string>

namespace {

int answered = 0;

void report(const platform::HttpResponse& r) {
    std::printf("http: %s status=%ld succeeded=%d body=%s error=%s\n", r.tag.c_str(), r.statusCode,
                r.succeeded ? 1 : 0, r.body.c_str(), r.error.empty() ? "-" : "yes");
    if (++answered == 3) std::printf("http: done\n");
}

} // namespace

int main() {
    const std::string origin = emscripten_run_script_string("location.origin");
    // The test names a port where nothing listens.
    const std::string closed =
        emscripten_run_script_string("new URLSearchParams(location.search).get('closed') || ''");
    platform::HttpClient& client = platform::httpClient();
    client.get(origin + "/answer.txt", "found", report);
    client.get(origin + "/missing.txt", "missing", report);
    client.get(closed, "refused", report);
    {
        // Its answer arrives after it is gone, and must be dropped.
        platform::FetchHttpClient gone;
        gone.get(origin + "/answer.txt", "dropped", report);
    }
    // Answers never run on the caller's stack, only from deliverResponses.
    std::printf("http: asked\n");
    emscripten_set_main_loop([] { platform::httpClient().deliverResponses(); }, 0, 1);
}
