// Music and interface sounds by numeric sound id, over the framework's sound component: each id
// is a "Sound" row naming its audio asset, group, volume and loop. One music track plays at a
// time (1 s fades) and the last sound started is remembered. The plain click sound 2001 is never
// played: buttons ask for it on every tap.
#pragma once
#include "framework/GameEventArgs.h"

#include <optional>
#include <string>
#include <string_view>

namespace brindle {

class SettingComponent;
class SoundComponent;

class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1.f;
    static constexpr int SilentClickSound = 2001;

    static std::optional<int> PlayMusic(SoundComponent& sound, int musicId, UserData userData = {});
    static void StopMusic(SoundComponent& sound);
    static void PauseMusic(SoundComponent& sound);
    static void ResumeMusic(SoundComponent& sound);
    static std::optional<int> PlaySound(SoundComponent& sound, int soundId);
    static void StopSound(SoundComponent& sound);
    static void StopSound(SoundComponent& sound, std::optional<int> soundSerialId);

    // An empty or unknown group reads as muted, volume 0, and ignores writes. Writes go to the
    // settings store as "Setting.<group>Muted" / "Setting.<group>Volume" and are saved at once.
    static bool IsMuted(SoundComponent& sound, std::string_view soundGroupName);
    static void Mute(SoundComponent& sound, std::string_view soundGroupName, bool mute);
    static float GetVolume(SoundComponent& sound, std::string_view soundGroupName);
    static void SetVolume(SoundComponent& sound, std::string_view soundGroupName, float volume);

    // The package path of an audio asset id ("Sounds/coins" for 70021).
    static void RegisterAsset(int assetId, std::string path);
    static std::optional<std::string> AssetPath(int assetId);

    static std::optional<int> MusicSerialId();
    static std::optional<int> SoundSerialId();
    // Whether the last play of that sound id is still loading or playing.
    static bool IsSoundPlaying(SoundComponent& sound, int soundId);
    // Forgets both remembered ids (a new run).
    static void Reset();
};

} // namespace brindle
