/*
 * Tracks each sound by serial id from the request until it is stopped or fails to load, and passes
 * the audible part to a replaceable back end. PlaySound records an entry marked as loading and
 * asks the resource component for the bytes; the callbacks find that entry again by id, start the
 * sound and fire the event. The entry is the only link between request and callback, so erasing it
 * is how a loading sound is cancelled. Group mute and volume are combined with the sound's own
 * volume here, and the back end only receives the result.
 */
#include "framework/SoundComponent.h"

#include "engine/audio/AudioClips.h"

#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"
#include "framework/ResourceComponent.h"

#include <algorithm>

namespace brindle {

SoundComponent::SoundComponent(EventComponent& events, ResourceComponent& resources)
    : m_events(events), m_resources(resources), m_backend(std::make_unique<SilentSoundBackend>()) {}

SoundComponent::~SoundComponent() = default;

void SoundComponent::SetBackend(std::unique_ptr<SoundBackend> backend) {
    // A null back end falls back to the silent one, so m_backend can be used everywhere without a
    // check.
    m_backend = backend ? std::move(backend) : std::make_unique<SilentSoundBackend>();
}

bool SoundComponent::AddSoundGroup(std::string name) {
    if (name.empty()) return false;
    // emplace leaves an existing group alone, so adding a name twice returns false and keeps its
    // mute and volume.
    return m_groups.emplace(std::move(name), Group{}).second;
}

void SoundComponent::SetMute(std::string_view group, bool mute) {
    auto it = m_groups.find(group);
    if (it == m_groups.end()) return;
    it->second.mute = mute;
    Relevel(group);
}

bool SoundComponent::IsMuted(std::string_view group) const {
    auto it = m_groups.find(group);
    return it != m_groups.end() && it->second.mute;
}

void SoundComponent::SetVolume(std::string_view group, float volume) {
    auto it = m_groups.find(group);
    if (it == m_groups.end()) return;
    // Kept within 0 to 1, so 1.5 is stored as 1. While the group is muted the value is still
    // stored and is heard after unmuting.
    it->second.volume = std::clamp(volume, 0.f, 1.f);
    Relevel(group);
}

float SoundComponent::GetVolume(std::string_view group) const {
    auto it = m_groups.find(group);
    return it == m_groups.end() ? 0.f : it->second.volume;
}

// A group at 0.5 with a sound at 0.8 gives 0.4; a muted or unknown group gives 0.
float SoundComponent::EffectiveVolume(const Playing& sound) const {
    auto it = m_groups.find(sound.group);
    if (it == m_groups.end() || it->second.mute) return 0.f;
    return it->second.volume * sound.params.volumeInSoundGroup;
}

// Loading sounds are skipped because the back end has not been given them yet; they get the
// current level when they start.
void SoundComponent::Relevel(std::string_view group) {
    for (const auto& [serial, sound] : m_sounds)
        if (!sound.loading && sound.group == group) m_backend->SetVolume(serial, EffectiveVolume(sound));
}

int SoundComponent::PlaySound(std::string assetName, std::string groupName, PlaySoundParams params, UserData userData) {
    // The id is used up even when the request fails, so the failure event can carry the same id
    // the caller receives.
    const int serial = ++m_nextSerial;
    if (!HasSoundGroup(groupName)) {
        auto args = ReferencePool::Acquire<PlaySoundFailureEventArgs>();
        args->serialId = serial;
        args->assetName = assetName;
        args->groupName = groupName;
        args->errorMessage = "no sound group '" + groupName + "'";
        args->userData = std::move(userData);
        m_events.Fire(std::move(args));
        return serial;
    }
    // The entry must exist before LoadAsset is called, since both callbacks treat a missing entry
    // as a stopped sound.
    m_sounds[serial] = {assetName, groupName, params, true};

    LoadAssetCallbacks callbacks;
    // Captures the id rather than an iterator, because StopSound may erase the entry before the
    // load ends.
    callbacks.success = [this, serial](const std::string& name, const LoadedAsset& asset, float, const UserData& data) {
        auto it = m_sounds.find(serial);
        if (it == m_sounds.end()) return;   // stopped while loading
        it->second.loading = false;
        m_backend->Play(serial, name, asset.bytes, it->second.params, EffectiveVolume(it->second));
        auto args = ReferencePool::Acquire<PlaySoundSuccessEventArgs>();
        args->serialId = serial;
        args->assetName = name;
        args->userData = data;
        m_events.Fire(std::move(args));
    };
    callbacks.failure = [this, serial](const std::string& name, LoadResourceStatus, const std::string& error, const UserData& data) {
        auto it = m_sounds.find(serial);
        if (it == m_sounds.end()) return;
        auto args = ReferencePool::Acquire<PlaySoundFailureEventArgs>();
        args->serialId = serial;
        args->assetName = name;
        // The group name is read and the entry erased before the event fires, so a handler already
        // finds the id neither loading nor playing.
        args->groupName = it->second.group;
        args->errorMessage = error;
        args->userData = data;
        m_sounds.erase(it);
        m_events.Fire(std::move(args));
    };
    // Clips ship as Ogg Vorbis: "Sounds/home" (or ".mp3", ".wav") is the file "Sounds/home.ogg".
    m_resources.LoadAsset(AudioClips::OggPath(assetName), AssetKind::Bytes, std::move(callbacks), std::move(userData));
    return serial;
}

bool SoundComponent::IsLoadingSound(int serialId) const {
    auto it = m_sounds.find(serialId);
    return it != m_sounds.end() && it->second.loading;
}

// Paused sounds count as playing too, since pausing changes only the back end's state.
bool SoundComponent::IsPlaying(int serialId) const {
    auto it = m_sounds.find(serialId);
    return it != m_sounds.end() && !it->second.loading;
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    auto it = m_sounds.find(serialId);
    if (it == m_sounds.end()) return false;
    // A loading sound is unknown to the back end; erasing its entry is enough, and the load then
    // ends without an event.
    if (!it->second.loading) m_backend->Stop(serialId, fadeOutSeconds);
    m_sounds.erase(it);
    return true;
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto it = m_sounds.begin(); it != m_sounds.end();) {
        if (it->second.loading) {
            ++it;
            continue;
        }
        m_backend->Stop(it->first, fadeOutSeconds);
        // erase returns the next entry, which keeps the loop valid. Sounds still loading are left
        // alone and will start later.
        it = m_sounds.erase(it);
    }
}

void SoundComponent::PauseSound(int serialId, float fadeOutSeconds) {
    // A sound that is still loading ignores the pause and starts unpaused.
    if (IsPlaying(serialId)) m_backend->Pause(serialId, fadeOutSeconds);
}

void SoundComponent::ResumeSound(int serialId, float fadeInSeconds) {
    if (IsPlaying(serialId)) m_backend->Resume(serialId, fadeInSeconds);
}

} // namespace brindle
