/*
 * Generates repeatable numbers from a two-word state. All draws go through NextU32, so a stream's
 * sequence follows from its seed and the order of calls on it. Named streams each start from the
 * game seed mixed with a hash of their name, which keeps extra draws in one from shifting another.
 */
#include "engine/random/Random.h"

#include <map>
#include <memory>

namespace brindle {

namespace {
// Advances x in place, so calling it twice on one seed gives two different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;   // FNV-1a: stable across platforms
    // Bytes are taken unsigned because plain char is signed on some platforms and would hash
    // non-ASCII names differently there.
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}
inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void RandomStream::Seed(uint64_t seed) {
    m_state[0] = SplitMix(seed);
    m_state[1] = SplitMix(seed);
    // The generator never leaves an all-zero state: it would return 0 forever.
    if (m_state[0] == 0 && m_state[1] == 0) m_state[0] = 1;
}

// xoroshiro128**
uint32_t RandomStream::NextU32() {
    const uint64_t s0 = m_state[0];
    uint64_t s1 = m_state[1];
    const uint64_t result = Rotl(s0 * 5, 7) * 9;
    s1 ^= s0;
    m_state[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    m_state[1] = Rotl(s1, 37);
    return static_cast<uint32_t>(result >> 32);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For span 10 the limit is 4294967290, so the six highest draws are thrown away and each
    // remainder is left equally often.
    uint64_t draw;
    do draw = NextU32(); while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float RandomStream::Value01() {
    // 24 random bits over 2^24 - 1 so that 1.0 is reachable.
    return static_cast<float>(NextU32() >> 8) / 16777215.f;
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value01(); }

bool RandomStream::Chance(float probability) { return Value01() < probability; }

int RandomStream::WeightedPick(const std::vector<float>& weights) {
    float total = 0.f;
    for (float w : weights) if (w > 0.f) total += w;
    if (total <= 0.f) return -1;
    const float target = Value01() * total;
    float sum = 0.f;
    // Value01() can be exactly 1, which may leave target at or above the final sum; the last
    // positive weight is then the answer.
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0.f) continue;
        sum += weights[i];
        last = static_cast<int>(i);
        if (target < sum) return last;
    }
    return last;
}

int RandomStream::WeightedPick(const std::vector<int>& weights) {
    int64_t total = 0;
    for (int w : weights) if (w > 0) total += w;
    if (total <= 0) return -1;
    // Weights {2, 0, 3} draw from 0 to 4: 0 and 1 pick index 0, the rest index 2.
    const int64_t target = Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        sum += weights[i];
        if (target < sum) return static_cast<int>(i);
    }
    return -1;
}

namespace Random {
namespace {
uint64_t g_seed = 20261228;
std::map<std::string, std::unique_ptr<RandomStream>, std::less<>>& Streams() {
    static std::map<std::string, std::unique_ptr<RandomStream>, std::less<>> streams;
    return streams;
}
} // namespace

RandomStream& Stream(std::string_view name) {
    auto& streams = Streams();
    if (auto it = streams.find(name); it != streams.end()) return *it->second;
    auto stream = std::make_unique<RandomStream>(g_seed ^ HashName(name));
    auto& ref = *stream;
    streams.emplace(std::string(name), std::move(stream));
    return ref;
}
RandomStream& Rules() { return Stream("rules"); }
RandomStream& Effects() { return Stream("effects"); }
void SetSeed(uint64_t seed) {
    g_seed = seed;
    // Reseeded in place, so references handed out by Stream() stay valid and restart their
    // sequences.
    for (auto& [name, stream] : Streams()) stream->Seed(g_seed ^ HashName(name));
}
uint64_t Seed() { return g_seed; }
} // namespace Random

} // namespace brindle
