/*
 * Keeps one list of running timers and steps it in Update, as a world system that the first Add
 * installs. A step adds the frame's scaled or real time to an entry, lets Fire run the callbacks
 * that came due, then reports progress through the frame callback. Callbacks may add or cancel
 * timers during that walk, so cancelling just marks an entry stopped and empties its callbacks;
 * entries leave the list at the end of Update. Handles hold weak pointers that lapse with the
 * entry.
 */
#include "engine/routine/Timer.h"

#include "engine/core/Errors.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <vector>

namespace brindle {

struct TimerEntry {
    const Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    double period = 0.0;
    double elapsed = 0.0;          // within the current period
    int firesLeft = 1;             // -1: endless
    bool realTime = false;
    bool running = true;
    uint64_t createdFrame = 0;
    std::function<void()> onFire;
    std::function<void(float)> onFrame;
};

namespace {

// As for routines: a 0.5 s timer at 60 frames a second fires on frame 30, whatever the float sum.
constexpr double kTimeEpsilon = 1e-6;
// A long frame (a hitch, a jump of the clock) fires a repeating timer at most this many times.
constexpr int kMaxFiresPerFrame = 8;

class TimerSystem : public System {
public:
    std::vector<std::shared_ptr<TimerEntry>> entries;
    bool installed = false;

    static TimerSystem& Instance() {
        static TimerSystem system;
        return system;
    }

    TimerHandle Add(const Component* owner, double period, int fires, std::function<void()> onFire, TimerSettings settings) {
        if (!installed) {
            installed = true;
            World::Instance().AddSystem(SystemOrder::Timers, this);
        }
        auto entry = std::make_shared<TimerEntry>();
        entry->owner = owner;
        if (owner) entry->ownerLife = owner->Life();
        entry->period = period > 0.0 ? period : 0.0;
        entry->firesLeft = fires;
        entry->realTime = settings.realTime;
        entry->createdFrame = Clock::Instance().FrameCount();
        entry->onFire = std::move(onFire);
        entry->onFrame = std::move(settings.onFrame);
        // An entry left out of the list has no owner but this local pointer, so the returned
        // handle has already lapsed: IsRunning is false and Remaining is 0.
        if (fires == 0 || (owner && !owner->IsActiveAndEnabled())) entry->running = false;   // would never fire
        else entries.push_back(entry);
        return TimerHandle{entry};
    }

    static bool OwnerGone(const TimerEntry& e) {
        // The token is read before owner, a raw pointer that must not be followed once the
        // component is gone. Component::RunDestroy cancels no timers itself, so this test also
        // ends those of a destroyed component.
        return e.ownerLife && (!e.ownerLife->alive || !e.owner->IsActiveAndEnabled());
    }

    void Update() override {
        const Clock& clock = Clock::Instance();
        // Indexing lets a callback append timers even if the vector reallocates. This same loop
        // reaches the new entry, and its creation frame keeps it from counting time that passed
        // before it existed.
        for (size_t i = 0; i < entries.size(); ++i) {
            std::shared_ptr<TimerEntry> e = entries[i];   // kept alive while it runs
            if (!e->running || e->createdFrame == clock.FrameCount()) continue;
            if (OwnerGone(*e)) { Stop(*e); continue; }
            e->elapsed += e->realTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
            Fire(*e);
            if (e->running && e->onFrame) {
                auto onFrame = e->onFrame;   // a copy: the callback may cancel the timer
                // Fire has already taken off the full periods, so the fraction restarts after a
                // firing; the min holds it at 1 while a capped backlog remains.
                const float fraction = e->period > 0.0 ? static_cast<float>(std::min(1.0, e->elapsed / e->period)) : 1.f;
                Guarded("timer frame callback", [&] { onFrame(fraction); });
            }
        }
        std::erase_if(entries, [](const std::shared_ptr<TimerEntry>& e) { return !e->running; });
    }

    static void Fire(TimerEntry& e) {
        // Time beyond a firing is carried over: with a 0.5 s period, 1.2 s elapsed fires twice and
        // leaves 0.2 s. After a 10 s hitch the cap stops at 8 firings with 6 s left, which later
        // frames go on working off.
        for (int fired = 0; e.running && e.elapsed + kTimeEpsilon >= e.period && fired < kMaxFiresPerFrame; ++fired) {
            e.elapsed = e.period > 0.0 ? std::max(0.0, e.elapsed - e.period) : 0.0;
            // Counted down before the callback runs, so IsRunning is already false inside the last
            // one. The -1 of an endless timer is not decremented.
            if (e.firesLeft > 0 && --e.firesLeft == 0) e.running = false;
            // The last firing moves the callback out of its slot: nothing of it outlives the timer.
            auto callback = e.running ? e.onFire : std::move(e.onFire);
            if (callback) Guarded("timer callback", callback);
            if (e.period <= 0.0) break;   // a zero period fires once a frame
        }
        if (!e.running) Stop(e);
    }

    static void Stop(TimerEntry& e) {
        e.running = false;
        e.onFire = {};
        e.onFrame = {};
    }
};

} // namespace

bool TimerHandle::IsRunning() const {
    auto e = entry.lock();
    return e && e->running && !TimerSystem::OwnerGone(*e);
}

void TimerHandle::Cancel() const {
    if (auto e = entry.lock()) TimerSystem::Stop(*e);
}

float TimerHandle::Remaining() const {
    auto e = entry.lock();
    if (!e || !e->running) return 0.f;
    return static_cast<float>(std::max(0.0, e->period - e->elapsed));
}

TimerHandle Timer::Once(Component& owner, float seconds, std::function<void()> onDone, TimerSettings settings) {
    return TimerSystem::Instance().Add(&owner, seconds, 1, std::move(onDone), std::move(settings));
}

TimerHandle Timer::Repeat(Component& owner, float period, std::function<void()> onTick, TimerSettings settings) {
    // Read in a statement of its own: the call below moves settings away, and the order in which
    // arguments are evaluated is unspecified.
    const int fires = settings.repeats < 0 ? -1 : settings.repeats;
    return TimerSystem::Instance().Add(&owner, period, fires, std::move(onTick), std::move(settings));
}

TimerHandle Timer::OnceGlobal(float seconds, std::function<void()> onDone, TimerSettings settings) {
    return TimerSystem::Instance().Add(nullptr, seconds, 1, std::move(onDone), std::move(settings));
}

TimerHandle Timer::RepeatGlobal(float period, std::function<void()> onTick, TimerSettings settings) {
    const int fires = settings.repeats < 0 ? -1 : settings.repeats;
    return TimerSystem::Instance().Add(nullptr, period, fires, std::move(onTick), std::move(settings));
}

void Timer::CancelOwnedBy(const Component& owner) {
    for (auto& e : TimerSystem::Instance().entries)
        if (e->ownerLife == owner.Life() && e->running) TimerSystem::Stop(*e);
}

void Timer::CancelAll() {
    for (auto& e : TimerSystem::Instance().entries) TimerSystem::Stop(*e);
}

size_t Timer::RunningCount() {
    size_t n = 0;
    for (auto& e : TimerSystem::Instance().entries) n += e->running ? 1 : 0;
    return n;
}

} // namespace brindle
