// The clock and the random streams: time scale, the calendar in a settable zone without the
// process-wide TZ, and generators that draw the same numbers on every platform.
#include "engine/random/Random.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

using namespace brindle;

TEST(CoreClock, ScaledTimeFollowsTheScaleAndRealTimeDoesNot) {
    Clock& clock = Clock::Instance();
    // The clock is shared by the whole process. The old scale is put back at the end, and time,
    // real time and frame count are compared with their values at the start.
    const float oldScale = clock.TimeScale();
    EXPECT_FLOAT_EQ(clock.FixedStep(), 0.02f);
    const double time0 = clock.Time(), real0 = clock.RealTime();
    const uint64_t frame0 = clock.FrameCount();

    clock.SetTimeScale(1.2f);
    clock.Advance(0.5f);
    // The scaled step is 0.5 * 1.2 = 0.6, while the unscaled step stays at 0.5.
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.6f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.5f);
    clock.SetTimeScale(0.f);
    clock.Advance(0.5f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.f);
    // Scaled time gains 0.6 from the first step and 0 from the second, real time gains 0.5 + 0.5 =
    // 1.0, and a frame counts even when the scale is 0.
    EXPECT_NEAR(clock.Time() - time0, 0.6, 1e-6);
    EXPECT_NEAR(clock.RealTime() - real0, 1.0, 1e-6);
    EXPECT_EQ(clock.FrameCount(), frame0 + 2);
    clock.SetTimeScale(-1.f);
    EXPECT_EQ(clock.TimeScale(), 0.f) << "a negative scale would run time backwards";
    clock.SetTimeScale(oldScale);
}

TEST(CoreClock, LocalTimeComesFromTheZoneDatabaseNotFromTz) {
    struct Case {
        const char* zone;
        int64_t utcSeconds;
        int hour, minute, offsetSeconds;
    };
    // The two rows around the change are one second apart: 1774745999 is 00:59:59 UTC, which at
    // +3600 gives 01:59, and the next second at +7200 gives 03:00, so local 02:xx never occurs.
    // Kolkata's 19800 seconds are five and a half hours, turning 12:00 into 17:30.
    const Case kCases[] = {
        {"Europe/Madrid", 1782907200, 14, 0, 7200},     // 2026-07-01 12:00 UTC, summer time
        {"Europe/Madrid", 1768478400, 13, 0, 3600},     // 2026-01-15 12:00 UTC, winter time
        {"Europe/Madrid", 1774745999, 1, 59, 3600},     // last second before the clocks go forward
        {"Europe/Madrid", 1774746000, 3, 0, 7200},      // and the first after
        {"Asia/Kolkata", 1768478400, 17, 30, 19800},    // a half-hour offset
        {"America/New_York", 1768478400, 7, 0, -18000},
    };
    Clock& clock = Clock::Instance();
    const std::string oldZone = clock.TimeZone();
    const char* tzBefore = std::getenv("TZ");
    // The text is copied because the pointer from getenv may stop being valid once the environment
    // changes. An unset variable gets a marker, so that setting it to anything, even an empty
    // value, would show as a difference.
    const std::string tzText = tzBefore ? tzBefore : "<unset>";
    for (const Case& c : kCases) {
        ASSERT_TRUE(clock.SetTimeZone(c.zone)) << c.zone;
        // The table holds seconds, while ToLocal takes milliseconds and LocalOffsetSeconds below
        // takes seconds.
        const LocalDateTime local = clock.ToLocal(c.utcSeconds * 1000);
        EXPECT_EQ(local.hour, c.hour) << c.zone << " " << c.utcSeconds;
        EXPECT_EQ(local.minute, c.minute) << c.zone << " " << c.utcSeconds;
        EXPECT_EQ(local.utcOffsetSeconds, c.offsetSeconds) << c.zone << " " << c.utcSeconds;
        EXPECT_EQ(clock.LocalOffsetSeconds(c.utcSeconds), c.offsetSeconds);
    }
    const char* tzAfter = std::getenv("TZ");
    EXPECT_EQ(tzAfter ? std::string(tzAfter) : "<unset>", tzText) << "the process-wide TZ is never touched";
    EXPECT_FALSE(clock.SetTimeZone("Nowhere/Atlantis"));

    // The LL suffix keeps the product in 64 bits. The extra 250 must come back as the millisecond
    // part without moving the second.
    const LocalDateTime utc = Clock::ToUtc(1768478400LL * 1000 + 250);
    EXPECT_EQ(utc.year, 2026);
    EXPECT_EQ(utc.month, 1);
    EXPECT_EQ(utc.day, 15);
    EXPECT_EQ(utc.hour, 12);
    EXPECT_EQ(utc.millisecond, 250);
    // Thursday as 4 means that Monday counts as 1.
    EXPECT_EQ(utc.dayOfWeek, 4) << "15 January 2026 is a Thursday";
    clock.SetTimeZone(oldZone);
}

TEST(CoreRandom, TheGeneratorDrawsTheSameNumbersEverywhere) {
    // Worked out by hand from the generator's definition, so a compiler or library that
    // draws differently fails here rather than in a replay.
    RandomStream stream(42);
    // These are the first four draws after seeding with 42. Any change to the seeding or to the
    // step of the generator breaks them, and with them every sequence that is expected to repeat
    // from a seed.
    const uint32_t kExpected[] = {0x69e85b36u, 0x3bc32c54u, 0x3e35de64u, 0x106e3c00u};
    for (uint32_t expected : kExpected) EXPECT_EQ(stream.NextU32(), expected);
}

TEST(CoreRandom, DistributionsKeepTheirBoundsAndWeights) {
    RandomStream stream(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = stream.Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8) << "integers come from a half-open range";
        // Five values are possible, 3 to 7, so 2000 draws give each about 400 turns. Seeing both 3
        // and 7 shows that neither end of the range is cut off.
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 7;
        const float f = stream.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        // Unlike the integer form, the float form may return its upper bound.
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(stream.Range(5, 5), 5);

    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = items;
    stream.Shuffle(shuffled);
    // The seed is fixed, so this outcome repeats on each run and cannot fail by chance.
    EXPECT_NE(shuffled, items);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, items) << "a shuffle is a permutation";

    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        // The weights add up to 4, so of 3000 picks about 750 fall on index 0 and 2250 on index 2.
        // The check below asks only for more than double, which leaves wide room for scatter.
        const int pick = stream.WeightedPick(std::vector<int>{1, 0, 3});
        ASSERT_TRUE(pick == 0 || pick == 2) << "a zero weight is never picked";
        ++counts[pick];
        ASSERT_NE(stream.WeightedPick(std::vector<float>{0.f, 2.f, 0.f}), 0);
    }
    EXPECT_GT(counts[2], 2 * counts[0]);
    // With no positive weight there is nothing to pick, and the answer is -1 for a list of zeros
    // just as for an empty one.
    EXPECT_EQ(stream.WeightedPick(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(stream.WeightedPick(std::vector<float>{}), -1);
}

TEST(CoreRandom, NamedStreamsAreIndependentAndReseedTogether) {
    const uint64_t oldSeed = Random::Seed();
    // The stream is taken by reference, so the five draws advance the shared stream itself; the
    // seed has to be set again before each comparison.
    auto draw = [](RandomStream& s) {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(s.Range(0, 1000));
        return out;
    };
    Random::SetSeed(99);
    const auto rules = draw(Random::Rules());
    Random::SetSeed(99);
    // Fifty draws from the effects stream come between the seeding and the rule draws. If both
    // shared one state, the five rule numbers would come out different.
    for (int i = 0; i < 50; ++i) Random::Effects().NextU32();
    EXPECT_EQ(draw(Random::Rules()), rules) << "effect draws never shift rule draws";
    Random::SetSeed(99);
    EXPECT_NE(draw(Random::Stream("merge")), rules) << "each name is a stream of its own";
    Random::SetSeed(100);
    EXPECT_NE(draw(Random::Rules()), rules);
    // Setting the old seed again keeps the value 100 from reaching later tests.
    Random::SetSeed(oldSeed);
}
