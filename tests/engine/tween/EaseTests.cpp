// Every ease starts at 0 and ends at 1, and bends the middle as its family does.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace brindle;

TEST(TweenEase, ValuesAtStartMiddleAndEnd) {
    const struct { Ease ease; float middle; } kCases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f}, {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f}, {Ease::OutQuart, 0.9375f}, {Ease::InOutQuart, 0.5f},
        {Ease::InQuint, 0.03125f}, {Ease::OutQuint, 0.96875f}, {Ease::InOutQuint, 0.5f},
        {Ease::InSine, 0.2928932f}, {Ease::OutSine, 0.7071068f}, {Ease::InOutSine, 0.5f},
        {Ease::InExpo, 0.03125f}, {Ease::OutExpo, 0.96875f}, {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 0.1339746f}, {Ease::OutCirc, 0.8660254f}, {Ease::InOutCirc, 0.5f},
        {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}, {Ease::InOutBack, 0.5f},
        {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f},
        {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
        {Ease::Flash, 0.5f},
    };
    for (const auto& c : kCases) {
        const int id = static_cast<int>(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f) << "ease " << id;
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.middle, 1e-5f) << "ease " << id;
        EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f) << "ease " << id;
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(TweenEase, ParametersAndOutOfRangeInput) {
    // Back without overshoot is a plain cubic; a larger one dips further.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f, 3.f), EaseValue(Ease::InBack, 0.3f));
    // Flash blinks: three times at the end by default, with the start in between.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.2f), 1.f, 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.4f), 0.f, 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 1.f), 0.5f, 1e-5f) << "one flash is a straight rise";
    EXPECT_EQ(EaseValue(Ease::OutQuad, -3.f), 0.f);
    EXPECT_EQ(EaseValue(Ease::OutQuad, 7.f), 1.f);
}
