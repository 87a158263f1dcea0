#include "platform/base/log.h"
#include "platform/speech/speech_service.h"

#include <cstdio>
#include <cstdlib>
#include <libspeechd.h>

namespace platform {

namespace {

// speech-dispatcher through its client library: the text goes over the library's socket as
// data, never through a shell. The connection is made at the first line; where no service
// runs (or none can be started) one line says so and the game plays on silent.
class SpeechdSpeechService final : public SpeechService {
public:
    ~SpeechdSpeechService() override {
        if (connection_) spd_close(connection_);
    }

    void say(const std::string& text, const std::string& language, bool passing) override {
        if (text.empty() || !connected()) return;
        // One line of plain text: a line break or other control character (a puzzle's name
        // comes from outside) could end the service's data early and read as a command.
        std::string line = text;
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        if (language != language_ && spd_set_language(connection_, language.c_str()) == 0)
            language_ = language;
        // Text priority: the next text line cancels one still being spoken.
        spd_say(connection_, passing ? SPD_TEXT : SPD_MESSAGE, line.c_str());
    }

private:
    bool connected() {
        if (connection_ || failed_) return connection_ != nullptr;
        char* error = nullptr;
        // A service named in SPEECHD_ADDRESS is used as it is; only the desktop's own is
        // started when it does not run yet.
        const int autospawn = std::getenv("SPEECHD_ADDRESS") ? 0 : 1;
        connection_ =
            spd_open2("quilvane", "main", nullptr, SPD_MODE_SINGLE, nullptr, autospawn, &error);
        if (!connection_) {
            failed_ = true;
            std::fprintf(stderr,
                         "quilvane: no speech service runs (%s); the game plays on without "
                         "speech\n",
                         error ? error : "speech-dispatcher did not answer");
            std::free(error);
            return false;
        }
        debugLog("speech: connected to speech-dispatcher");
        return true;
    }

    SPDConnection* connection_ = nullptr;
    bool failed_ = false;
    std::string language_;
};

} // namespace

std::unique_ptr<SpeechService> makeSystemSpeechService() {
    return std::make_unique<SpeechdSpeechService>();
}

} // namespace platform
