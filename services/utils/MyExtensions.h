#pragma once
// Small additions to the standard containers.
#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace bramblewick {

class MyExtensions {
public:
    // In place, every order equally likely (backwards Fisher-Yates on one shared generator).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t k = pick(rng());
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // Seeded from the clock when first used.
    static std::mt19937& rng() {
        static std::mt19937 generator(
            static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return generator;
    }
};

}  // namespace bramblewick
