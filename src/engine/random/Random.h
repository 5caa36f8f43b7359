// Seeded random streams with our own generator and distributions, so every platform draws the
// same numbers. Rules, effects and each feature draw from streams of their own, named, all
// seeded from one game seed (--seed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // Integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Float in [min, max], both ends reachable.
    float Range(float min, float max);
    float Value01();   // [0, 1]
    bool Chance(float probability);

    template <class T> void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(Range(0, static_cast<int>(i)))]);
    }
    // Index picked with probability proportional to its weight; -1 when no weight is positive.
    int WeightedPick(const std::vector<float>& weights);
    int WeightedPick(const std::vector<int>& weights);

private:
    uint64_t m_state[2] = {0, 0};
};

namespace Random {
// The stream of that name, created on first use from the game seed and the name.
RandomStream& Stream(std::string_view name);
RandomStream& Rules();     // "rules"
RandomStream& Effects();   // "effects": visual draws that must never shift rule draws
// Reseeds every stream (existing and future) from this seed.
void SetSeed(uint64_t seed);
uint64_t Seed();
} // namespace Random

} // namespace brindle
