// The info request over the real HTTP client, to a server on 127.0.0.1 that the test starts,
// to a port where nothing listens, and to a server that never answers.
#include "platform/http/http_client.h"
#include "tests/platform_services/local_http_server.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/time_scale.h"
#include "title/info_request.h"

#include <chrono>
#include <thread>

using namespace platform;

namespace {

class InfoServerTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        setHttpClient(nullptr); // the real client
    }
    void TearDown() override {
        clearInfoHostOverride();
        ShellTest::TearDown();
        shutDownHttpClient();
    }
};

TEST_F(InfoServerTest, TheServerSeesOneGetWithThePathAndQuery) {
    LocalHttpServer server;
    const std::string base = server.url("");
    overrideInfoHostForTests(base.substr(std::string("http://").size()));
    launch();
    // The client sends from a thread of its own: on a loaded machine the request may take any
    // number of frames to arrive, so the wait is for it, within a time no machine needs.
    const auto limit = std::chrono::steady_clock::now() + scaledTime(std::chrono::seconds(30));
    while (server.requestLines().empty() && std::chrono::steady_clock::now() < limit) {
        headless().frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    headless().frames(10);
    ASSERT_EQ(server.requestLines().size(), 1u);
    EXPECT_EQ(server.requestLines()[0], "GET /games/Quilvane/info.txt?from=A1.030 HTTP/1.1");
}

TEST_F(InfoServerTest, NoServerChangesNothingAndQuittingDoesNotWait) {
    launch();
    const std::vector<std::string> shown = labelTexts();
    overrideInfoHostForTests("127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
    launch();
    headless().wait(1.0);
    EXPECT_EQ(labelTexts(), shown);
    EXPECT_EQ(g.coins, 102);

    // The server's never-answering path; the fragment after it keeps the game's own path and
    // query out of the request.
    LocalHttpServer hanging;
    const std::string url = hanging.url("/hang#");
    overrideInfoHostForTests(url.substr(std::string("http://").size()));
    launch();
    headless().frames(30);
    EXPECT_EQ(labelTexts(), shown);
    const auto before = std::chrono::steady_clock::now();
    endProcess();
    shutDownHttpClient();
    EXPECT_LT(std::chrono::steady_clock::now() - before, scaledTime(std::chrono::seconds(1)));
}

} // namespace
