/*
 * Runs a rig's animation tracks and turns what happens on them into notices. Update steps the
 * tracks, poses the rig and only then delivers, so listeners find the new pose in place. An entry
 * may wait in the m_next chain, becomes current in m_tracks, and then hangs from its successor's
 * m_mixingFrom while it fades out. Steps and track changes only append to m_pending; Deliver sends
 * the list in order, and starting or clearing a track calls it too.
 */
#include "engine/rig/RigState.h"

#include "engine/core/Log.h"
#include "engine/object/Ref.h"
#include "engine/rig/Rig.h"

#include <algorithm>
#include <cmath>

namespace brindle {

RigTrackEntry::RigTrackEntry(int track, std::string animationName, const RigAnimation* animation, bool loop_)
    : loop(loop_), m_track(track), m_name(std::move(animationName)), m_animation(animation) {}

// With a duration of 2 and a track time of 5, a loop reads 1 and a single play reads 2. A loop at
// exactly 4 reads 0, not 2. The zero test keeps fmod from dividing by nothing.
float RigTrackEntry::AnimationTime() const {
    const float d = Duration();
    if (d <= 0.f) return 0.f;
    return loop ? std::fmod(m_trackTime, d) : std::min(m_trackTime, d);
}

// With 0.1 s gone of a 0.4 s mix the weight is 0.25. No fading entry, or a mix of zero, gives full
// weight and avoids the division.
float RigTrackEntry::MixWeight() const {
    if (!m_mixingFrom || mixDuration <= 0.f) return 1.f;
    return std::min(1.f, m_mixTime / mixDuration);
}

// Only sets flags: no End notice goes out, but waits that poll HasEnded finish at their next
// check. It covers current, queued and fading entries.
RigState::~RigState() {
    for (const auto& entry : m_tracks)
        for (RigTrackEntry* e = entry.get(); e; e = e->m_next.get()) {
            e->m_ended = true;
            if (e->m_mixingFrom) e->m_mixingFrom->m_ended = true;
        }
}

// ---- Starting and stopping -------------------------------------------------------------------

RigTrackEntryPtr RigState::NewEntry(int track, std::string_view name, bool loop) {
    // A name that is not found still gives an entry, with a null animation, so callers can listen
    // to it and wait on it; Step completes it.
    const RigAnimation* animation = m_rig->Data().FindAnimation(name);
    if (!animation) Log::Error("Rig '{}' has no animation '{}'", m_rig->Data().name, name);
    return std::make_shared<RigTrackEntry>(track, std::string(name), animation, loop);
}

void RigState::EnsureTrack(int track) {
    if (track < 0) throw OutOfRangeError("rig track " + std::to_string(track));
    if (m_tracks.size() <= static_cast<size_t>(track)) m_tracks.resize(static_cast<size_t>(track) + 1);
}

RigTrackEntryPtr RigState::SetAnimation(int track, std::string_view name, bool loop) {
    EnsureTrack(track);
    RigTrackEntryPtr entry = NewEntry(track, name, loop);
    if (const RigTrackEntryPtr& current = m_tracks[static_cast<size_t>(track)]) {
        // What was queued behind the old entry will never play.
        RigTrackEntryPtr queued = std::exchange(current->m_next, nullptr);
        while (queued) {
            RigTrackEntryPtr after = std::exchange(queued->m_next, nullptr);
            Discard(queued, false);
            queued = after;
        }
    }
    Begin(track, entry, true);
    // Start goes out before this call returns, so a listener added to the returned entry misses
    // it, unless the call came from inside a listener, where the outer delivery sends it later.
    Deliver();
    return entry;
}

RigTrackEntryPtr RigState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    EnsureTrack(track);
    RigTrackEntryPtr entry = NewEntry(track, name, loop);
    entry->delay = delay;
    RigTrackEntry* last = m_tracks[static_cast<size_t>(track)].get();
    if (!last) {
        // On an empty track there is nothing to wait behind, so the delay has no effect.
        Begin(track, entry, false);
        Deliver();
        return entry;
    }
    while (last->m_next) last = last->m_next.get();
    last->m_next = entry;
    return entry;
}

// Makes the entry current and hangs the old one from it to fade. Interrupt is queued only when the
// old entry was cut off, not when the queue moved on by itself, so then it is not marked as
// replaced.
void RigState::Begin(int track, RigTrackEntryPtr entry, bool interrupting) {
    RigTrackEntryPtr old = std::exchange(m_tracks[static_cast<size_t>(track)], entry);
    if (old) {
        // Looked up from the two names at the moment of the change, overwriting what the entry
        // held before.
        entry->mixDuration = MixFor(old->m_name, entry->m_name);
        if (interrupting) {
            old->m_replaced = true;
            Queue(RigNoticeKind::Interrupt, old);
        }
        // Only one entry fades out at a time: one still fading goes now.
        if (RigTrackEntryPtr fading = std::exchange(old->m_mixingFrom, nullptr)) {
            fading->m_ended = true;
            Queue(RigNoticeKind::End, fading);
        }
        // Done even for a mix of zero: the old entry then gets its End in the track's next Step.
        entry->m_mixingFrom = std::move(old);
    }
    entry->m_started = true;
    Queue(RigNoticeKind::Start, entry);
}

void RigState::Discard(RigTrackEntryPtr entry, bool interrupted) {
    // An entry that has already ended is left alone, so it gets no second End.
    if (entry->m_ended) return;
    if (interrupted) {
        entry->m_replaced = true;
        Queue(RigNoticeKind::Interrupt, entry);
    }
    entry->m_ended = true;
    Queue(RigNoticeKind::End, entry);
}

void RigState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return;
    // The track is emptied before anything else, because Retire below looks up what is current and
    // must find nothing, so that every slot this entry keyed goes back to setup.
    RigTrackEntryPtr current = std::exchange(m_tracks[static_cast<size_t>(track)], nullptr);
    if (!current) return;
    if (RigTrackEntryPtr fading = std::exchange(current->m_mixingFrom, nullptr)) Discard(fading, false);
    RigTrackEntryPtr queued = std::exchange(current->m_next, nullptr);
    Discard(current, true);
    // Queued entries hear End without Interrupt, and without ever having had a Start.
    while (queued) {
        RigTrackEntryPtr after = std::exchange(queued->m_next, nullptr);
        Discard(queued, false);
        queued = after;
    }
    Retire(current);
    Deliver();
}

void RigState::ClearTracks() {
    for (size_t i = 0; i < m_tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

RigTrackEntryPtr RigState::Current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<size_t>(track)];
}

// Slots the leaving entry keyed, and its track's new entry does not, go back to the setup pose,
// so a mouth left open by "talk" closes when "idle" takes over.
void RigState::Retire(const RigTrackEntryPtr& entry) {
    const RigAnimation* gone = entry->m_animation;
    if (!gone) return;
    // Read from the track, so callers must have put the successor in place, or emptied the track,
    // before they retire an entry.
    const RigTrackEntryPtr current = Current(entry->m_track);
    const RigAnimation* now = current ? current->m_animation : nullptr;
    for (const auto& tl : gone->attachments)
        if (!now || !now->KeysAttachment(tl.slot))
            m_rig->SetAttachment(tl.slot, m_rig->Data().slots[static_cast<size_t>(tl.slot)].attachment);
    for (const auto& tl : gone->colors)
        if (!now || !now->KeysColor(tl.slot))
            m_rig->Slots()[static_cast<size_t>(tl.slot)].color = m_rig->Data().slots[static_cast<size_t>(tl.slot)].color;
    if (gone->KeysDrawOrder() && (!now || !now->KeysDrawOrder()))
        for (size_t i = 0; i < m_rig->DrawOrder().size(); ++i) m_rig->DrawOrder()[i] = static_cast<int>(i);
}

void RigState::SetMix(std::string_view from, std::string_view to, float seconds) {
    for (auto& m : m_mixes)
        if (m.from == from && m.to == to) {
            m.seconds = seconds;
            return;
        }
    m_mixes.push_back({std::string(from), std::string(to), seconds});
}

float RigState::MixFor(std::string_view from, std::string_view to) const {
    for (const auto& m : m_mixes)
        if (m.from == from && m.to == to) return m.seconds;
    return defaultMix;
}

// ---- Time ------------------------------------------------------------------------------------

void RigState::Update(float delta) {
    // Time scales multiply: a delta of 0.02 with 0.5 here and 2 on the entry moves that entry by
    // 0.02.
    const float scaled = delta * timeScale;
    for (size_t i = 0; i < m_tracks.size(); ++i) Step(static_cast<int>(i), scaled);
    Apply();
    Deliver();
}

void RigState::Step(int track, float delta) {
    RigTrackEntryPtr entry = m_tracks[static_cast<size_t>(track)];
    if (!entry) return;

    // The old entry keeps playing while it fades. The fade itself ignores the entry's own time
    // scale, so an entry held at 0 still fades in.
    if (RigTrackEntryPtr from = entry->m_mixingFrom) {
        from->m_trackTime += delta * from->timeScale;
        entry->m_mixTime += delta;
        if (entry->m_mixTime >= entry->mixDuration) {
            entry->m_mixingFrom = nullptr;
            from->m_ended = true;
            Queue(RigNoticeKind::End, from);
            Retire(from);
        }
    }

    const float previous = entry->m_trackTime;
    const float now = previous + delta * entry->timeScale;
    // Lets the first step include an event at exactly the start time. A flag is needed because the
    // track time can still be 0 after a step, and may start at an offset.
    const bool first = !entry->m_stepped;
    entry->m_stepped = true;
    entry->m_trackTime = now;
    const float duration = entry->Duration();

    if (!entry->m_animation) {
        if (entry->m_completions == 0) {
            entry->m_completions = 1;
            Queue(RigNoticeKind::Complete, entry);
        }
    } else if (entry->loop && duration > 0.f) {
        // Walks each loop the step touches. With duration 1, going from 0.8 to 2.3 gives the
        // windows 0.8 to 1, 0 to 1 and 0 to 0.3, with a Complete after each of the first two.
        // Later loops include their time 0, which the window before did not cover.
        const long long firstLoop = static_cast<long long>(std::floor(previous / duration));
        const long long lastLoop = static_cast<long long>(std::floor(now / duration));
        for (long long k = firstLoop; k <= lastLoop; ++k) {
            const float start = k == firstLoop ? previous - float(k) * duration : 0.f;
            const float end = k == lastLoop ? now - float(k) * duration : duration;
            CollectEvents(entry, start, end, first || k != firstLoop);
            if (k < lastLoop) {
                ++entry->m_completions;
                Queue(RigNoticeKind::Complete, entry);
            }
        }
    } else {
        // The window is cut at the end, and nothing is collected once a step has begun at or past
        // it. Events come before the completion below, so one keyed on the last instant is heard
        // ahead of Complete.
        if (first || previous < duration) CollectEvents(entry, previous, std::min(now, duration), first);
        if (entry->m_completions == 0 && now >= duration) {
            entry->m_completions = 1;
            Queue(RigNoticeKind::Complete, entry);
        }
    }

    if (RigTrackEntryPtr next = entry->m_next) {
        // A delay counts the current entry's whole track time, across loops: 2.5 on a loop of
        // length 1 means halfway through the third pass. Without a delay the first completion
        // decides, which for a loop is its first loop end.
        const bool ready = !entry->m_animation ||
                           (next->delay > 0.f ? entry->m_trackTime >= next->delay : entry->m_completions > 0);
        if (ready) {
            entry->m_next = nullptr;
            // Time left over from this step is not passed on; the next entry is posed at its start
            // and first advances in the next update.
            Begin(track, next, false);
        }
    } else if (!entry->m_animation) {
        // A missing animation leaves its track empty once it has completed.
        m_tracks[static_cast<size_t>(track)] = nullptr;
        if (RigTrackEntryPtr fading = std::exchange(entry->m_mixingFrom, nullptr)) {
            Discard(fading, false);
            Retire(fading);
        }
        entry->m_ended = true;
        Queue(RigNoticeKind::End, entry);
    }
}

// Takes events after `from` up to and including `to`, so steps that meet at 0.5 fire an event at
// 0.5 once, in the earlier step. The early break relies on the events being in time order.
void RigState::CollectEvents(const RigTrackEntryPtr& entry, float from, float to, bool inclusive) {
    for (const auto& e : entry->m_animation->events) {
        if (e.time > to) break;
        if (e.time > from || (inclusive && e.time == from)) Queue(RigNoticeKind::Event, entry, &e);
    }
}

void RigState::Apply() {
    // Bones start from setup on every pose, and tracks are laid on from 0 upwards. A fading entry
    // goes on at full weight and its successor over it at the mix weight. Slots are not reset
    // here, which is why Retire has to restore them.
    m_rig->SetBonesToSetupPose();
    for (const auto& entry : m_tracks) {
        if (!entry) continue;
        if (const RigTrackEntryPtr& from = entry->m_mixingFrom; from && from->m_animation)
            from->m_animation->Apply(*m_rig, from->AnimationTime(), 1.f);
        if (entry->m_animation) entry->m_animation->Apply(*m_rig, entry->AnimationTime(), entry->MixWeight());
    }
    m_rig->UpdateWorld();
}

// ---- Notices ---------------------------------------------------------------------------------

void RigState::Queue(RigNoticeKind kind, const RigTrackEntryPtr& entry, const RigEventKey* event) {
    // The event is copied and the time read now, since the entry may have moved on by the time the
    // notice is sent.
    Pending p{kind, entry, event ? *event : RigEventKey{}, event ? event->time : entry->AnimationTime()};
    m_pending.push_back(std::move(p));
}

void RigState::Deliver() {
    // A listener that starts another animation queues notices; the outer delivery sends them.
    if (m_delivering) return;
    m_delivering = true;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        const Pending p = m_pending[i];   // a copy: listeners may grow the list
        // A listener may replace the entry while its later notices still wait in the list. Its
        // Complete and Event notices are then skipped, but Interrupt and End still go out.
        const bool dropped = (p.kind == RigNoticeKind::Complete || p.kind == RigNoticeKind::Event) && p.entry->m_replaced;
        if (dropped) continue;
        const RigNotice notice{p.kind, p.entry.get(), p.kind == RigNoticeKind::Event ? &p.event : nullptr, p.time};
        p.entry->listeners.Invoke(notice);
        // The listener may have destroyed the rig's owner: nothing more may be touched.
        if (m_ownerLife && !m_ownerLife->alive) break;
        listeners.Invoke(notice);
        if (m_ownerLife && !m_ownerLife->alive) break;
    }
    m_pending.clear();
    m_delivering = false;
}

// ---- Waits -----------------------------------------------------------------------------------

WaitAwaiter RigState::WaitForEvent(const RigTrackEntryPtr& entry, std::string eventName) {
    // Shared because the listener lives with the entry and the condition with the waiting routine,
    // and either may outlast the other.
    auto heard = std::make_shared<bool>(false);
    entry->listeners.Add([heard, eventName](const RigNotice& n) {
        if (n.kind == RigNoticeKind::Event && n.event->name == eventName) *heard = true;
    });
    return Until([heard, entry, eventName] {
        // Tested first, so an event heard in the same update as the completion counts as success.
        // An event that fired before this call is not noticed.
        if (*heard) return true;
        if (entry->CompletedLoops() == 0 && !entry->WasReplaced() && !entry->HasEnded()) return false;
        Log::Error("Rig animation '{}' ended without its event '{}'", entry->AnimationName(), eventName);
        return true;
    });
}

WaitAwaiter RigState::WaitForComplete(const RigTrackEntryPtr& entry) {
    // HasEnded also covers a queued entry that was dropped before it ever played, which is neither
    // completed nor marked as replaced.
    return Until([entry] { return entry->CompletedLoops() > 0 || entry->WasReplaced() || entry->HasEnded(); });
}

} // namespace brindle
