// Music and interface sounds by id: one music track at a time, the last sound remembered, the
// silent click sound, and per-group mute and volume kept in the settings.
#include "UITestWorld.h"

#include "game/ui/SoundExtension.h"

#include "framework/SettingComponent.h"
#include "framework/SoundComponent.h"

namespace brindle::uitest {
namespace {

class Sounds : public UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        // The rows loaded below name these two groups in their fourth column, so the groups are
        // added before any sound is played.
        for (const char* group : {"Music", "Sound"}) Sound().AddSoundGroup(group);
        DataTables::Main().DestroyDataTable("Sound");
        ASSERT_TRUE(DataTables::Main().LoadDataTable("Sound", "uitest/Sound.txt",
                                                     Bytes("music|1001|70001|Music|0|0|1|64|100|1|1|True\n"
                                                           "coins|2021|70021|Sound|0|0|1|128|100|1|1|False\n"
                                                           "lost clip|2022|79999|Sound|0|0|1|128|100|1|1|False\n")));
        // These ids are the third column of the rows. 79999 is left unregistered on purpose, so
        // that sound 2022 has a row but no clip.
        SoundExtension::RegisterAsset(70001, "Audio/Music/fixture");
        SoundExtension::RegisterAsset(70021, "Audio/Sound/fixture");
        // The remembered music and sound ids are kept by SoundExtension itself, not by the
        // fixture, so they are reset both before and after each test.
        SoundExtension::Reset();
    }
    void TearDown() override {
        SoundExtension::Reset();
        DataTables::Main().DestroyDataTable("Sound");
        UIWorld::TearDown();
    }
    static SoundComponent& Sound() { return GameFramework::Instance().Sound(); }
    static SettingComponent& Settings() { return GameFramework::Instance().Setting(); }
};

TEST_F(Sounds, TheLastSoundIsRememberedThroughSilentClicksAndMissingRows) {
    const std::optional<int> coins = SoundExtension::PlaySound(Sound(), 2021);
    ASSERT_TRUE(coins);
    EXPECT_EQ(SoundExtension::SoundSerialId(), coins);

    struct Case {
        int soundId;
        std::optional<int> expected;
    };
    // The three cases are a silent sound, an id without a row and a row without a clip. The first
    // gives -1 and the others give nothing, but none of them may replace the remembered id.
    for (const Case& c : {Case{2001, -1}, Case{424242, std::nullopt}, Case{2022, std::nullopt}}) {
        EXPECT_EQ(SoundExtension::PlaySound(Sound(), c.soundId), c.expected) << c.soundId;
        EXPECT_EQ(SoundExtension::SoundSerialId(), coins) << c.soundId << " leaves the remembered sound";
    }
    SoundExtension::StopSound(Sound());
    EXPECT_FALSE(SoundExtension::SoundSerialId());
    // Both states are checked because no frame has run since the sound was started, so it may
    // still be loading rather than playing.
    EXPECT_FALSE(Sound().IsLoadingSound(*coins) || Sound().IsPlaying(*coins));
}

TEST_F(Sounds, MusicWithoutARowStopsTheTrackAndLeavesNonePlaying) {
    const std::optional<int> first = SoundExtension::PlayMusic(Sound(), 1001);
    ASSERT_TRUE(first);
    // Asking for the same track again does not keep the running one: the first is stopped and the
    // new one gets a serial id of its own.
    const std::optional<int> second = SoundExtension::PlayMusic(Sound(), 1001);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(Sound().IsLoadingSound(*first) || Sound().IsPlaying(*first)) << "one track at a time";

    // Unlike PlaySound, which leaves the remembered id alone when a row is missing, PlayMusic
    // stops the current track and forgets it even if it finds nothing to play.
    EXPECT_FALSE(SoundExtension::PlayMusic(Sound(), 4242));
    EXPECT_FALSE(SoundExtension::MusicSerialId());
    EXPECT_FALSE(Sound().IsLoadingSound(*second) || Sound().IsPlaying(*second));
}

TEST_F(Sounds, MuteAndVolumeGoToTheGroupAndItsSettingAndUnknownGroupsAreLeftAlone) {
    SoundExtension::Mute(Sound(), "Music", true);
    EXPECT_TRUE(Sound().IsMuted("Music"));
    // The default passed is the opposite of the expected value, here and in the reads below, so a
    // setting that was never written fails the check.
    EXPECT_TRUE(Settings().GetBool("Setting.MusicMuted", false));
    SoundExtension::Mute(Sound(), "Music", false);
    EXPECT_FALSE(SoundExtension::IsMuted(Sound(), "Music"));
    EXPECT_FALSE(Settings().GetBool("Setting.MusicMuted", true));

    SoundExtension::SetVolume(Sound(), "Sound", 0.25f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), "Sound"), 0.25f);
    EXPECT_FLOAT_EQ(Settings().GetFloat("Setting.SoundVolume", 1.f), 0.25f);

    // Unmuting an unknown group and giving it a volume of 0.5 changes nothing: it still reads as
    // muted with volume 0, and no key such as "Setting.NoSuchGroupMuted" is left behind.
    for (const char* group : {"", "NoSuchGroup"}) {
        SoundExtension::Mute(Sound(), group, false);
        SoundExtension::SetVolume(Sound(), group, 0.5f);
        EXPECT_TRUE(SoundExtension::IsMuted(Sound(), group)) << "'" << group << "' reads as muted";
        EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), group), 0.f) << group;
        EXPECT_FALSE(Settings().HasSetting(std::string("Setting.") + group + "Muted")) << group;
        EXPECT_FALSE(Settings().HasSetting(std::string("Setting.") + group + "Volume")) << group;
    }
}

} // namespace
} // namespace brindle::uitest
