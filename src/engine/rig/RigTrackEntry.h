// One animation played on a track of a RigState: its play settings (loop, time scale, mix,
// start offset) and its listeners. Entries are shared by identity, so code that started one can
// keep it, listen to it and wait on it; an entry that left its track stays readable.
#pragma once

#include "engine/rig/RigAnimation.h"
#include "engine/ui/CallbackList.h"

#include <memory>
#include <string>

namespace brindle {

class RigTrackEntry;

enum class RigNoticeKind { Start, Event, Complete, Interrupt, End };

// What a listener hears. `event` is set for Event notices; `time` is the event's time in the
// animation, or the entry's animation time for the others.
struct RigNotice {
    RigNoticeKind kind = RigNoticeKind::Start;
    RigTrackEntry* entry = nullptr;
    const RigEventKey* event = nullptr;
    float time = 0.f;
};

class RigTrackEntry {
public:
    RigTrackEntry(int track, std::string animationName, const RigAnimation* animation, bool loop);

    int Track() const { return m_track; }
    const std::string& AnimationName() const { return m_name; }
    // Null for an animation the rig lacks (the entry completes at once).
    const RigAnimation* Animation() const { return m_animation; }
    float Duration() const { return m_animation ? m_animation->duration : 0.f; }

    bool loop = false;
    float timeScale = 1.f;     // 0 holds the pose
    float mixDuration = 0.f;   // crossfade from the entry it replaced, in seconds
    float delay = 0.f;         // for a queued entry: seconds into the one before; 0 = when it completes

    // Seconds since the entry started (the start offset before the first update).
    float TrackTime() const { return m_trackTime; }
    void SetStartOffset(float seconds) { m_trackTime = seconds; }
    // Where in the animation it is: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    // The crossfade weight of this entry over the one it replaced, 0..1.
    float MixWeight() const;

    int CompletedLoops() const { return m_completions; }
    bool WasReplaced() const { return m_replaced; }
    bool HasEnded() const { return m_ended; }

    CallbackList<const RigNotice&> listeners;

private:
    friend class RigState;
    int m_track = 0;
    std::string m_name;
    const RigAnimation* m_animation = nullptr;
    float m_trackTime = 0.f;
    float m_mixTime = 0.f;
    int m_completions = 0;
    bool m_started = false;
    bool m_stepped = false;
    bool m_replaced = false;
    bool m_ended = false;
    std::shared_ptr<RigTrackEntry> m_mixingFrom;
    std::shared_ptr<RigTrackEntry> m_next;
};
using RigTrackEntryPtr = std::shared_ptr<RigTrackEntry>;

} // namespace brindle
