/*
 * Derives a repeatable stream of numbers from one 64-bit state. Every draw advances that state, so
 * adding, removing or reordering draws changes the values that follow.
 */
#pragma once
// A tiny deterministic random source (SplitMix64), so every run draws the same pictures.
#include <cstdint>
#include <string_view>

namespace bramblewick::art {

class Random {
public:
    explicit Random(uint64_t seed) : _state(seed) {}
    // Hashes the name byte by byte, so equal names start equal streams.
    static Random FromName(std::string_view name) {
        uint64_t h = 1469598103934665603ull;
        for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        return Random(h);
    }

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Both ends can occur: Int(2, 5) takes a remainder of 4 and yields 2 to 5.
    int Int(int lo, int hiInclusive) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiInclusive - lo + 1));
    }

private:
    uint64_t _state;
};

}  // namespace bramblewick::art
