#include "platform/base/clock.h"

#include <chrono>

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    std::int64_t nowMicros() const override {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
    std::tm localTime() const override {
        std::time_t t = std::time(nullptr);
        std::tm out{};
        localtime_r(&t, &out);
        return out;
    }
};

SystemClock g_systemClock;
Clock* g_current = &g_systemClock;

} // namespace

Clock& clock() {
    return *g_current;
}

void setClock(Clock* replacement) {
    g_current = replacement ? replacement : &g_systemClock;
}

ManualClock::ManualClock(int year, int month, int day) : year_(year), month_(month), day_(day) {}

void ManualClock::setDate(int year, int month, int day) {
    year_ = year;
    month_ = month;
    day_ = day;
}

std::tm ManualClock::localTime() const {
    std::tm out{};
    out.tm_year = year_ - 1900;
    out.tm_mon = month_ - 1;
    std::int64_t seconds = micros_ / 1000000;
    // A run that passes midnight is on the next day.
    out.tm_mday = day_ + static_cast<int>(seconds / 86400);
    out.tm_hour = static_cast<int>(seconds / 3600 % 24);
    out.tm_min = static_cast<int>(seconds / 60 % 60);
    out.tm_sec = static_cast<int>(seconds % 60);
    out.tm_isdst = -1;
    // Let the C library fill the weekday and day of the year, and normalise odd dates.
    std::tm copy = out;
    if (timegm(&copy) != -1) {
        copy.tm_isdst = -1;
        return copy;
    }
    return out;
}

} // namespace platform
