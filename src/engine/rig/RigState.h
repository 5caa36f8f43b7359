// Plays animations on a rig: numbered tracks (track 0 at the bottom, higher tracks layered on
// top), each with a current entry and a queue, crossfades, start offsets and time scales. It
// tells listeners when an entry starts, fires a named event, completes (once for a single play,
// at every loop end for a loop), is interrupted by another, and ends. An entry that was replaced
// never reports a completion. A missing animation logs an error and completes on the next
// update, so nothing waits for ever.
#pragma once

#include "engine/rig/RigTrackEntry.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Rig;
struct LifeToken;

class RigState {
public:
    explicit RigState(Rig& rig) : m_rig(&rig) {}
    // Entries still playing read as ended, so no routine waits on a rig that is gone.
    ~RigState();
    RigState(const RigState&) = delete;
    RigState& operator=(const RigState&) = delete;

    // Replaces what the track plays (the old entry is interrupted and fades out over the mix).
    RigTrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry; plays at once when the track is empty.
    RigTrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay = 0.f);
    void ClearTrack(int track);
    void ClearTracks();
    RigTrackEntryPtr Current(int track) const;
    size_t TrackCount() const { return m_tracks.size(); }

    float timeScale = 1.f;
    float defaultMix = 0.f;
    // Crossfade seconds between two animations by name (either order is its own pair).
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float MixFor(std::string_view from, std::string_view to) const;

    // Listeners of every entry's notices, called after the entry's own.
    CallbackList<const RigNotice&> listeners;

    // Advances every track by `delta` seconds, poses the rig and delivers the notices.
    void Update(float delta);
    // Poses the rig from the tracks at their current times (no time passes, no notice).
    void Apply();

    // Notices stop being delivered once this token reads dead (the owner was destroyed by a
    // listener).
    void SetOwnerLife(std::shared_ptr<LifeToken> life) { m_ownerLife = std::move(life); }

    // A wait, for a routine, that ends when the entry fires the named event; when the entry
    // completes, is interrupted or ends without it, the wait ends too and logs an error.
    static WaitAwaiter WaitForEvent(const RigTrackEntryPtr& entry, std::string eventName);
    // A wait that ends when the entry completes (or leaves its track without completing).
    static WaitAwaiter WaitForComplete(const RigTrackEntryPtr& entry);

private:
    struct Pending {
        RigNoticeKind kind;
        RigTrackEntryPtr entry;
        RigEventKey event;
        float time = 0.f;
    };

    RigTrackEntryPtr NewEntry(int track, std::string_view name, bool loop);
    void EnsureTrack(int track);
    void Begin(int track, RigTrackEntryPtr entry, bool interrupting);
    void Discard(RigTrackEntryPtr entry, bool interrupted);
    void Retire(const RigTrackEntryPtr& entry);
    void Step(int track, float delta);
    void CollectEvents(const RigTrackEntryPtr& entry, float from, float to, bool inclusive);
    void Queue(RigNoticeKind kind, const RigTrackEntryPtr& entry, const RigEventKey* event = nullptr);
    void Deliver();

    Rig* m_rig = nullptr;
    std::vector<RigTrackEntryPtr> m_tracks;
    struct MixPair {
        std::string from, to;
        float seconds = 0.f;
    };
    std::vector<MixPair> m_mixes;
    std::vector<Pending> m_pending;
    bool m_delivering = false;
    std::shared_ptr<LifeToken> m_ownerLife;
};

} // namespace brindle
