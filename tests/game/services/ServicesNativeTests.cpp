// The vibration pulses and the small native-layer utilities.
#include "game/services/NativeSample.h"
#include "game/services/Packer.h"
#include "game/services/ShellInterface.h"
#include "game/services/VibrateManager.h"
#include "game/services/WebUtility.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Time steps of a sixtieth of a second, so a pulse can fall on a whole frame only.
constexpr float kFrame = 1.f / 60.f;

// The pulse counter is static and runs on between tests, so the difference is returned. With 0
// seconds the loop makes no step and Update is not called, which stands for a muted game.
int PulsesOver(VibrateManager& v, float seconds) {
    const int before = NativeSample::PulsesSent();
    for (float t = 0; t < seconds; t += kFrame) v.Update(kFrame);
    return NativeSample::PulsesSent() - before;
}

TEST(ServicesNative, OnlyTheNamedPulsesVibrateAndALoopKeepsTheLastStrength) {
    VibrateManager v;
    v.PlayOnce();
    v.PlayOnceIfNotPlaying();
    EXPECT_FALSE(v.isPlaying);
    EXPECT_EQ(PulsesOver(v, 1.f), 0);

    v.PlayOnceMerge();
    EXPECT_EQ(PulsesOver(v, 1.f), 1);
    EXPECT_EQ(NativeSample::LastAmplitude(), VibrateManager::kMergeAmplitude);
    EXPECT_FALSE(v.isPlaying);

    // Muted: the game does not step it, so the pulse waits; unmuted it comes.
    v.PlayOnceStrength();
    EXPECT_TRUE(v.isPlaying);
    EXPECT_EQ(PulsesOver(v, 0.f), 0);
    v.PlayVibrateLoop();
    // The time of a pulse is rounded up to a frame: 0.115 s is 6.9 frames, so about 7. That gives
    // 8 or 9 pulses in 60 frames, depending on where the first falls.
    const int pulses = PulsesOver(v, 1.f);   // one every 0.115 s
    EXPECT_GE(pulses, 8);
    EXPECT_LE(pulses, 9);
    // The loop sets no strength of its own and goes on with the one from PlayOnceStrength.
    EXPECT_EQ(NativeSample::LastAmplitude(), VibrateManager::kStrongAmplitude);
    v.StopVibrate();
    EXPECT_EQ(PulsesOver(v, 1.f), 0);
}

TEST(ServicesNative, BuildArgumentsPackedValuesAndEscapedTexts) {
    const std::vector<std::string> line = {"app", "--early=1", "ShellInterface.Build", "--out=a=b", "--dev", "plain", "-x"};
    const auto args = ShellInterface::GetArgs("ShellInterface.Build", line);
    // Two of the arguments count. "--early=1" stands before the method name, "plain" has no dashes
    // and "-x" has just one.
    ASSERT_EQ(args.Size(), 2u);
    // The text is split at the first equals sign, so the value may contain another.
    EXPECT_EQ(*args.Find("out"), "a=b");
    EXPECT_EQ(*args.Find("dev"), "true");
    EXPECT_TRUE(ShellInterface::GetArgs("absent", line).Empty());

    // Four values get 6 bits each, three get 8 and two get 12, with later values in higher bits.
    // Each result fits in 24 bits, which a float holds exactly.
    EXPECT_EQ(Packer::ToFloat(1.f, 0.f, 0.f, 1.f), static_cast<float>((63 << 18) | 63));
    // Inputs are clamped to 0..1 and cut, not rounded: 0.5 gives 127 from 127.5, 2 gives 255 and
    // -1 gives 0.
    EXPECT_EQ(Packer::ToFloat(0.5f, 2.f, -1.f), static_cast<float>((255 << 8) | 127));
    EXPECT_EQ(Packer::ToFloat(0.f, 1.f), static_cast<float>(4095 << 12));

    EXPECT_EQ(WebUtility::EscapeString("a b&c=ñ~"), "a%20b%26c%3D%C3%B1~");
    EXPECT_EQ(WebUtility::UnescapeString("a%20b%26c%3D%C3%B1~"), "a b&c=ñ~");
    // A percent sign without two hex digits after it is kept as it stands.
    EXPECT_EQ(WebUtility::UnescapeString("100%zz%4"), "100%zz%4");
}

} // namespace
} // namespace brindle
