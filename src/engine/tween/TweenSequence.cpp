#include "engine/tween/TweenSequence.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

bool TweenSequence::Editable() const {
    if (Ended() || begun) {
        Log::Warning("tween sequence: changed after it started; ignored");
        return false;
    }
    return true;
}

bool TweenSequence::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Editable()) return false;
    if (!tween || tween->Ended() || tween->nested || tween->begun || tween.get() == this) {
        Log::Warning("tween sequence: a tween that ended, started or already belongs to a sequence cannot be added");
        return false;
    }
    if (tween->Endless()) {
        Log::Warning("tween sequence: an endless tween inside a sequence plays once");
        tween->loops = 1;
    }
    tween->nested = true;   // the system drops it from its own list
    // Its delay becomes its place on the timeline.
    Entry entry;
    entry.start = (at < 0.0 ? 0.0 : at) + tween->delay;
    entry.tween = tween;
    tween->delay = 0.0;
    m_lastStart = at < 0.0 ? 0.0 : at;
    duration = std::max(duration, entry.start + tween->Span());
    AddEntry(std::move(entry));
    return true;
}

void TweenSequence::AddEntry(Entry entry) {
    auto at = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.start > entry.start; });
    m_entries.insert(at, std::move(entry));
}

bool TweenSequence::Append(const std::shared_ptr<TweenCore>& tween) { return Place(duration, tween); }
bool TweenSequence::Join(const std::shared_ptr<TweenCore>& tween) { return Place(m_lastStart, tween); }
bool TweenSequence::Insert(double at, const std::shared_ptr<TweenCore>& tween) { return Place(at, tween); }

bool TweenSequence::AppendInterval(double seconds) {
    if (!Editable()) return false;
    m_lastStart = duration;
    duration += seconds > 0.0 ? seconds : 0.0;
    return true;
}

bool TweenSequence::InsertCallback(double at, std::function<void()> callback) {
    if (!Editable()) return false;
    Entry entry;
    entry.start = at < 0.0 ? 0.0 : at;
    entry.callback = std::move(callback);
    m_lastStart = entry.start;
    duration = std::max(duration, entry.start);
    AddEntry(std::move(entry));
    return true;
}

void TweenSequence::ShowLoop(int loopIndex, double local, bool backward) {
    const double s = backward ? duration - local : local;
    if (m_loop < 0) m_loop = loopIndex;
    if (loopIndex < m_loop || (loopIndex == m_loop && !backward && s + kTweenTimeEpsilon < m_time)) {
        // Time went back: the loop of a sequence holding this one restarted. Back to the start,
        // quietly, so the next pass plays and calls back as the first did.
        Rewind();
        m_loop = 0;
        m_time = 0.0;
    }
    if (loopIndex != m_loop) {
        // Finish the loop we were in, in its own direction, then begin the new one.
        const bool wasBackward = loopType == LoopType::Yoyo && m_loop % 2 == 1;
        PlayTo(wasBackward ? 0.0 : duration, wasBackward);
        m_time = wasBackward ? 0.0 : duration;
        if (loopType == LoopType::Restart) {
            Rewind();
            m_time = 0.0;
        }
        for (Entry& e : m_entries) e.reached = false;
        m_loop = loopIndex;
    }
    PlayTo(s, backward);
    m_time = s;
}

void TweenSequence::PlayTo(double s, bool backward) {
    if (!backward) {
        // Index walk: a callback may kill this sequence, which clears nothing we depend on.
        for (size_t i = 0; i < m_entries.size() && !Ended(); ++i) {
            Entry& e = m_entries[i];
            if (s + kTweenTimeEpsilon < e.start) continue;
            if (!e.tween) {
                if (!e.reached) {
                    e.reached = true;
                    auto callback = e.callback;   // copy: it runs again on the next loop
                    if (callback) Guarded("tween sequence callback", callback);
                }
                continue;
            }
            TweenCore& t = *e.tween;
            if (t.Ended()) continue;
            const double childTime = std::min(s - e.start, t.Span());
            if (childTime != t.position) t.Goto(childTime < 0.0 ? 0.0 : childTime);
            if (!e.reached && childTime + kTweenTimeEpsilon >= t.Span()) {
                e.reached = true;
                auto callback = t.onComplete;   // copy: a looping sequence completes it again
                if (callback) Guarded("tween complete callback", callback);
            }
        }
        return;
    }
    for (size_t i = m_entries.size(); i-- > 0 && !Ended();) {
        Entry& e = m_entries[i];
        if (!e.tween || !e.tween->begun || e.tween->Ended()) continue;
        TweenCore& t = *e.tween;
        const double childTime = std::clamp(s - e.start, 0.0, t.Span());
        if (childTime != t.position) t.Goto(childTime);
    }
}

void TweenSequence::Rewind() {
    PlayTo(0.0, true);
    for (Entry& e : m_entries) e.reached = false;
}

void TweenSequence::OnFinished(bool completed) {
    for (Entry& e : m_entries) {
        if (!e.tween || e.tween->Ended()) continue;
        if (completed || e.reached) {
            // Its completion already ran on the timeline; end it without running it again.
            e.tween->onComplete = {};
            e.tween->Finish(true);
        } else {
            e.tween->Finish(false);   // cut short with its sequence: its OnKill runs
        }
    }
}

} // namespace brindle
