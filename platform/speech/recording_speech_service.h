#pragma once

#include "platform/speech/speech_service.h"

#include <string>
#include <vector>

namespace platform {

// A speech service for tests: it writes down each line with its language.
class RecordingSpeechService final : public SpeechService {
public:
    struct Line {
        std::string text, language;
        bool passing;
    };
    void say(const std::string& text, const std::string& language, bool passing) override {
        lines.push_back({text, language, passing});
    }
    std::vector<Line> lines;
};

} // namespace platform
