/*
 * Turns a sound id into a play call: the DRSound row gives the settings, AssetPath gives the file,
 * and SoundComponent answers with a serial id. Those serial ids are kept in file-wide state, one
 * for the music, one for the latest sound and a map from sound id to its latest play. Stopping,
 * pausing and resuming music work from that state, so they do nothing until a track has been
 * started. Group mute and volume go to the component, and writes are also stored in the settings.
 */
#include "game/ui/SoundExtension.h"

#include "game/core/AssetInfo.h"
#include "game/core/AssetTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRSound.h"

#include "framework/ConfigComponent.h"
#include "framework/GameFramework.h"
#include "framework/SettingComponent.h"
#include "framework/SoundComponent.h"

#include <fmt/format.h>

#include <map>

namespace brindle {

namespace {

std::optional<int> s_MusicSerialId;
std::optional<int> s_SoundSerialId;
std::map<int, int> s_lastSerialBySound;

// A function-local static is built on the first call, so a registration made while other static
// objects are still being set up finds the map ready.
std::map<int, std::string>& SoundAssets() {
    static std::map<int, std::string> assets;
    return assets;
}

SettingComponent& Settings() { return GameFramework::Instance().Setting(); }

} // namespace

// Registering an id again replaces its earlier path.
void SoundExtension::RegisterAsset(int assetId, std::string path) { SoundAssets()[assetId] = std::move(path); }

std::optional<std::string> SoundExtension::AssetPath(int assetId) {
    // A registered path wins over the configuration, and the configuration over the asset table.
    // For id 70021 the configuration key is "Audio.70021".
    if (auto it = SoundAssets().find(assetId); it != SoundAssets().end()) return it->second;
    // Clips are not in the asset table; each feature names its own in its configuration.
    ConfigComponent& config = GameFramework::Instance().Config();
    if (const std::string key = "Audio." + std::to_string(assetId); config.HasConfig(key)) return config.GetString(key);
    if (!AssetTable::HasAnyProvider()) return std::nullopt;
    const auto info = AssetTable::AssetInfoByAssetID(assetId);
    if (!info) return std::nullopt;
    // Without a directory the bare name is returned, with no leading slash.
    return info->ResourceDir().empty() ? info->NameWithoutExtension()
                                       : info->ResourceDir() + "/" + info->NameWithoutExtension();
}

std::optional<int> SoundExtension::MusicSerialId() { return s_MusicSerialId; }
std::optional<int> SoundExtension::SoundSerialId() { return s_SoundSerialId; }

// Clears the bookkeeping without stopping anything; a track still playing is then out of reach of
// StopMusic.
void SoundExtension::Reset() {
    s_MusicSerialId.reset();
    s_SoundSerialId.reset();
    s_lastSerialBySound.clear();
}

bool SoundExtension::IsSoundPlaying(SoundComponent& sound, int soundId) {
    // The stored serial may belong to a play that ended long ago, so the component is asked for
    // its state.
    const auto it = s_lastSerialBySound.find(soundId);
    return it != s_lastSerialBySound.end() && (sound.IsLoadingSound(it->second) || sound.IsPlaying(it->second));
}

std::optional<int> SoundExtension::PlayMusic(SoundComponent& sound, int musicId, UserData userData) {
    // Runs before the lookups, so an unknown id or a missing asset still fades out the current
    // track and leaves no music remembered.
    StopMusic(sound);
    auto row = DataTables::Main().GetDataRow<DRSound>(musicId);
    if (!row) return std::nullopt;
    std::optional<std::string> asset = AssetPath(row->AssetId());
    if (!asset) return std::nullopt;
    PlaySoundParams params;
    params.priority = 64;
    params.loop = row->Loop();
    params.volumeInSoundGroup = row->Volume();
    params.spatialBlend = row->SpatialBlend();
    params.fadeInSeconds = FadeVolumeDuration;
    s_MusicSerialId = sound.PlaySound(*asset, row->SoundGroup(), params, std::move(userData));
    return s_MusicSerialId;
}

void SoundExtension::StopMusic(SoundComponent& sound) {
    if (!s_MusicSerialId) return;
    sound.StopSound(*s_MusicSerialId, FadeVolumeDuration);
    // Forgotten as soon as the fade begins, so a second call does nothing and ResumeMusic cannot
    // touch the fading track.
    s_MusicSerialId.reset();
}

void SoundExtension::PauseMusic(SoundComponent& sound) {
    if (s_MusicSerialId) sound.PauseSound(*s_MusicSerialId);
}

void SoundExtension::ResumeMusic(SoundComponent& sound) {
    // PauseMusic keeps the serial id, which lets the same track continue here. A track still
    // loading is left alone.
    if (s_MusicSerialId && !sound.IsLoadingSound(*s_MusicSerialId)) sound.ResumeSound(*s_MusicSerialId);
}

std::optional<int> SoundExtension::PlaySound(SoundComponent& sound, int soundId) {
    // Returns before any lookup: the caller gets a value rather than the empty result of a
    // failure, and the remembered last sound stays as it was.
    if (soundId == SilentClickSound) return -1;
    auto row = DataTables::Main().GetDataRow<DRSound>(soundId);
    if (!row) return std::nullopt;
    std::optional<std::string> asset = AssetPath(row->AssetId());
    if (!asset) return std::nullopt;
    // The back end takes loop, volume, blend and priority; start offset, distance, Doppler and
    // pitch have no meaning for the flat interface sounds it plays.
    PlaySoundParams params;
    params.priority = row->Priority();
    params.loop = row->Loop();
    params.volumeInSoundGroup = row->Volume();
    params.spatialBlend = row->SpatialBlend();
    s_SoundSerialId = sound.PlaySound(*asset, row->SoundGroup(), params);
    // A repeat of the same sound overwrites its entry, so IsSoundPlaying follows the newest play.
    s_lastSerialBySound[soundId] = *s_SoundSerialId;
    return s_SoundSerialId;
}

void SoundExtension::StopSound(SoundComponent& sound) {
    if (!s_SoundSerialId) return;
    sound.StopSound(*s_SoundSerialId, FadeVolumeDuration);
    s_SoundSerialId.reset();
}

// Works on the caller's serial id and leaves the remembered one in place; an empty id does
// nothing.
void SoundExtension::StopSound(SoundComponent& sound, std::optional<int> soundSerialId) {
    if (soundSerialId) sound.StopSound(*soundSerialId, FadeVolumeDuration);
}

bool SoundExtension::IsMuted(SoundComponent& sound, std::string_view group) {
    if (group.empty() || !sound.HasSoundGroup(group)) return true;
    return sound.IsMuted(group);
}

void SoundExtension::Mute(SoundComponent& sound, std::string_view group, bool mute) {
    // Checked before the write, so a bad name leaves no entry in the settings. A group "Music" is
    // stored under "Setting.MusicMuted".
    if (group.empty() || !sound.HasSoundGroup(group)) return;
    sound.SetMute(group, mute);
    Settings().SetBool(fmt::format("Setting.{}Muted", group), mute);
    Settings().Save();
}

float SoundExtension::GetVolume(SoundComponent& sound, std::string_view group) {
    if (group.empty() || !sound.HasSoundGroup(group)) return 0.f;
    return sound.GetVolume(group);
}

void SoundExtension::SetVolume(SoundComponent& sound, std::string_view group, float volume) {
    if (group.empty() || !sound.HasSoundGroup(group)) return;
    sound.SetVolume(group, volume);
    Settings().SetFloat(fmt::format("Setting.{}Volume", group), volume);
    Settings().Save();
}

} // namespace brindle
