#pragma once

#include "platform/base/log.h"

#include <string>
#include <vector>

// Collects what the code under test logs for the lifetime of one test body.
class LogCapture {
public:
    LogCapture() { platform::setLogSink(&LogCapture::collect, this); }
    ~LogCapture() { platform::setLogSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    static void collect(const char* line, void* self) {
        static_cast<LogCapture*>(self)->lines_.emplace_back(line);
    }
    std::vector<std::string> lines_;
};
