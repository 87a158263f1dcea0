#pragma once

#include <chrono>
#include <cstdlib>

// A wait or limit of a test as it holds on a normal build, stretched for the builds that run
// several times slower (the sanitizers set QUILVANE_TEST_TIME_SCALE; see QuilvaneTesting.cmake).
template <class Rep, class Period>
std::chrono::duration<Rep, Period> scaledTime(std::chrono::duration<Rep, Period> limit) {
    const char* text = std::getenv("QUILVANE_TEST_TIME_SCALE");
    const int scale = text ? std::atoi(text) : 1;
    return scale > 1 ? limit * scale : limit;
}
