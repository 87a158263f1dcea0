#pragma once

#include <memory>
#include <string>

namespace platform {

// The desktop's speech service as the game uses it: one line at a time.
class SpeechService {
public:
    virtual ~SpeechService() = default;
    // Speaks `text` in `language` ("en", "ja"). A passing line (a move) gives way to the
    // next line that comes while it is still spoken; any other waits its turn.
    virtual void say(const std::string& text, const std::string& language, bool passing) = 0;
};

// The process's speech service: speech-dispatcher where the build has it, else silence.
SpeechService& speechService();
// Tests put a stand-in in place; nullptr puts the built-in one back.
void setSpeechService(SpeechService* service);
// Closes the built-in one's connection.
void shutDownSpeech();

// The built-in kind, made on first use.
std::unique_ptr<SpeechService> makeSystemSpeechService();

} // namespace platform
