#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

// Wall-clock time and the local calendar date behind one interface, so that tests and the
// headless runner can fix "now" and "today" while the game asks the same questions it asks
// in a real run.
class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since an arbitrary epoch; only differences mean anything.
    virtual std::int64_t nowMicros() const = 0;
    // The current local time broken down, as std::localtime gives it.
    virtual std::tm localTime() const = 0;
};

// The process-wide clock: the system clock unless a test has put another in its place.
Clock& clock();
// Puts `replacement` in place of the system clock; nullptr restores it. The caller keeps
// ownership and must keep it alive while it is installed.
void setClock(Clock* replacement);

// A clock that moves only when told to: for tests and fixed-step headless runs.
class ManualClock final : public Clock {
public:
    ManualClock(int year, int month, int day);

    std::int64_t nowMicros() const override { return micros_; }
    std::tm localTime() const override;

    void advanceMicros(std::int64_t delta) { micros_ += delta; }
    void setMicros(std::int64_t micros) { micros_ = micros; }
    // Sets the calendar date; the time of day, and the days past it, come from the elapsed
    // microseconds.
    void setDate(int year, int month, int day);

private:
    std::int64_t micros_ = 0;
    int year_, month_, day_;
};

// Keeps a replacement clock installed for one scope (a test body).
class ScopedClock {
public:
    explicit ScopedClock(Clock& c) { setClock(&c); }
    ~ScopedClock() { setClock(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace platform
