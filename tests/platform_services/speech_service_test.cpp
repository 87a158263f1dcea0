// The desktop's speech service through its client library, against a stand-in service on a
// socket of the test's own: what reaches it, and the one line where none runs.
#include "platform/speech/speech_service.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Answers the service's protocol as far as the game uses it, and writes down every line the
// client sent, the spoken texts among them.
class StandInSpeechService {
public:
    explicit StandInSpeechService(const std::string& path) {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is zeroed and one byte is held back, so the path stays terminated;
        // std::string::copy writes no terminator itself.
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener_, 1) != 0)
            ADD_FAILURE() << "no socket at " << path;
        // The socket listens before the thread starts, so a client can connect as soon as the
        // constructor returns, even if serve() has not reached accept() yet.
        thread_ = std::thread([this] { serve(); });
    }
    ~StandInSpeechService() {
        // The thread polls listener_, so it has to be joined before the descriptor is closed.
        finish();
        close(listener_);
    }
    // Ends the conversation; what was heard can be read from then on.
    void finish() {
        stop_ = true;
        // The test calls finish() and the destructor calls it again; after the first join the
        // thread is no longer joinable, so the second call skips the join.
        if (thread_.joinable()) thread_.join();
    }
    // Filled by the serving thread without a lock, so read these only after finish() has joined
    // it.
    std::vector<std::string> commands, spoken;

private:
    void serve() {
        pollfd wait{listener_, POLLIN, 0};
        // Waits in slices of 20 ms so that stop_ is noticed even if no client ever connects.
        while (!stop_ && poll(&wait, 1, 20) == 0) {
        }
        if (stop_) return;
        const int client = accept(listener_, nullptr, nullptr);
        std::string in, text;
        bool data = false;
        char buffer[512];
        for (;;) {
            pollfd p{client, POLLIN, 0};
            // stop_ is looked at only when nothing has arrived for 20 ms, so input already waiting
            // is still read after finish() is called.
            if (poll(&p, 1, 20) == 0) {
                if (stop_) break;
                continue;
            }
            const ssize_t n = read(client, buffer, sizeof(buffer));
            if (n <= 0) break;
            in.append(buffer, static_cast<std::size_t>(n));
            // A read may end in the middle of a line; the incomplete rest stays in the buffer
            // until its line break arrives.
            for (std::size_t end; (end = in.find("\r\n")) != std::string::npos;) {
                const std::string line = in.substr(0, end);
                in.erase(0, end + 2);
                std::string reply = "200 OK\r\n";
                if (data && line == ".") {
                    data = false;
                    spoken.push_back(text);
                    text.clear();
                    reply = "225-1\r\n225 OK MESSAGE QUEUED\r\n";
                } else if (data) {
                    // Text lines get no reply until the closing dot. They are joined without a
                    // separator, so one spoken text gives one entry however many lines it took.
                    text += line;
                    continue;
                } else if (line == "speak" || line == "SPEAK") {
                    data = true;
                    reply = "230 OK RECEIVING DATA\r\n";
                } else {
                    commands.push_back(line);
                }
                if (write(client, reply.data(), reply.size()) < 0) break;
            }
        }
        close(client);
    }

    int listener_ = -1;
    std::thread thread_;
    // Set by the test's thread while the serving thread reads it, hence atomic.
    std::atomic<bool> stop_ = false;
};

class SpeechServiceTest : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("SPEECHD_ADDRESS"); }
    ScratchFolder folder{"speech"};
};

TEST_F(SpeechServiceTest, LinesReachTheServiceAsPlainTextInTheirLanguage) {
    const std::string path = folder.str() + "/speechd.sock";
    std::vector<std::string> commands, spoken;
    {
        StandInSpeechService service(path);
        setenv("SPEECHD_ADDRESS", ("unix_socket:" + path).c_str(), 1);
        {
            auto speech = platform::makeSystemSpeechService();
            speech->say("tall bar up one, 12 moves", "en", true);
            // A name from outside with line breaks and a lone dot stays one line of text.
            speech->say("a\r\n.\r\nQUIT; $(true) 'x'", "en", false);
            speech->say("娘 下へ1マス、4手", "ja", false);
        }
        // Gives the serving thread time, several of its 20 ms waits, to take in what the client
        // sent last.
        usleep(100 * 1000);
        service.finish();
        commands = service.commands;
        spoken = service.spoken;
    }
    // Order and number count here. Each carriage return and each line feed has become a space, so
    // the two breaks around the dot show as two spaces each.
    EXPECT_EQ(spoken, (std::vector<std::string>{"tall bar up one, 12 moves",
                                                "a  .  QUIT; $(true) 'x'", "娘 下へ1マス、4手"}));
    auto sent = [&](const std::string& c) {
        for (const std::string& line : commands)
            if (line == c) return true;
        return false;
    };
    EXPECT_TRUE(sent("SET SELF LANGUAGE en"));
    EXPECT_TRUE(sent("SET SELF LANGUAGE ja"));
    EXPECT_TRUE(sent("SET SELF PRIORITY TEXT"));
    EXPECT_TRUE(sent("SET SELF PRIORITY MESSAGE"));
}

TEST_F(SpeechServiceTest, WhereNoServiceRunsOneLineSaysSoAndTheRestIsSilent) {
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + folder.str() + "/none.sock").c_str(), 1);
    auto speech = platform::makeSystemSpeechService();
    // Capturing starts after the service is made, so the one expected line has to come from say().
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) speech->say("small square down one, 1 move", "en", true);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("quilvane: no speech service runs (", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

} // namespace
