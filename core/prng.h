#pragma once

#include <cstdint>

// A small random generator of our own (splitmix64), so that a seed gives the same numbers on
// every build: the standard library's engines are fixed, but its distributions differ from one
// library to the next, and the web build uses another one.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number in 0 .. n - 1, every value equally likely (rejection of the uneven top
    // part); 0 for n 0.
    std::uint32_t below(std::uint32_t n) {
        if (n == 0) return 0;
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % n);
        for (;;) {
            const std::uint64_t r = next();
            if (r < limit) return static_cast<std::uint32_t>(r % n);
        }
    }

private:
    std::uint64_t state_;
};
