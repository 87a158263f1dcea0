#include "platform/speech/speech_service.h"

namespace platform {

namespace {

// A build without the desktop's speech service, and the browser, whose screen reader reads
// the page instead.
class SilentSpeechService final : public SpeechService {
public:
    void say(const std::string&, const std::string&, bool) override {}
};

} // namespace

std::unique_ptr<SpeechService> makeSystemSpeechService() {
    return std::make_unique<SilentSpeechService>();
}

} // namespace platform
