// A sequence is a tween whose time drives a timeline of nested tweens and callbacks. Entries are
// kept ordered by start time (ties in the order they were added), which is the order they are
// updated and their callbacks run in within a frame. Internal to the tween library.
#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class TweenSequence : public TweenCore {
public:
    TweenSequence() { ease = Ease::Linear; }

    // Each returns false (with a warning) when the sequence or the tween cannot take part.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) { return InsertCallback(duration, std::move(callback)); }

protected:
    void ShowLoop(int loopIndex, double local, bool backward) override;
    void OnFinished(bool completed) override;

private:
    struct Entry {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;   // null for a callback
        std::function<void()> callback;
        bool reached = false;   // this pass: the callback ran, or the tween reached its end
    };

    bool Editable() const;
    bool Place(double at, const std::shared_ptr<TweenCore>& tween);
    void AddEntry(Entry entry);
    // Plays the timeline to time s of one loop, forwards (callbacks run) or backwards.
    void PlayTo(double s, bool backward);
    // Puts every started tween back at its start, last first, so values shared by several go
    // back to the timeline's start; runs no callbacks and arms them all again.
    void Rewind();

    std::vector<Entry> m_entries;
    double m_lastStart = 0.0;
    int m_loop = -1;        // loop shown last
    double m_time = 0.0;    // timeline time shown last
};

} // namespace brindle
