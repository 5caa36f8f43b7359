/*
 * Limits how many plays of one board sound overlap, by keeping the serial ids it started under
 * each name and dropping the finished ones when that name is asked for again.
 */
#include "game/match3/hud/SoundManager.h"

#include "game/tables/Constant.h"
#include "framework/GameFramework.h"
#include "framework/SettingComponent.h"
#include "framework/SoundComponent.h"

#include <algorithm>

namespace brindle {

SoundManager& SoundManager::Instance() {
    static SoundManager manager;
    return manager;
}

SoundManager::SoundManager() {
    start = [](const std::string& name, float volume) {
        PlaySoundParams params;
        params.volumeInSoundGroup = volume;
        return GameFramework::Instance().Sound().PlaySound("Sounds/puzzle-" + name, "Sound", params);
    };
    running = [](int serial) {
        const SoundComponent& sound = GameFramework::Instance().Sound();
        // A sound still loading counts as running, so quick repeats cannot slip past the limit
        // before the first is heard.
        return sound.IsLoadingSound(serial) || sound.IsPlaying(serial);
    };
    muted = [] { return GameFramework::Instance().Setting().GetBool(Constant::Setting::SoundMuted, false); };
}

bool SoundManager::CanPlay(const std::string& soundName) {
    auto it = playingDic.find(soundName);
    if (it == playingDic.end()) return true;
    std::erase_if(it->second, [this](int serial) { return !running(serial); });
    // With a limit of 2, one running play allows another and two refuse it.
    return int(it->second.size()) < playingLimit;
}

bool SoundManager::PlaySound(const std::string& soundName, float volume) {
    // Asked on each play, so a changed setting takes effect at once.
    if (muted && muted()) return false;
    if (!CanPlay(soundName)) return false;
    playingDic[soundName].push_back(start(soundName, volume));
    return true;
}

} // namespace brindle
