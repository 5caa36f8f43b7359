/*
 * Runs coroutines in steps on the world's frame. Launch resumes a new routine at once up to its
 * first wait; after that the scheduler tests the stored wait twice a frame, in Update and at the
 * end of the frame, and resumes the routine when it is over. The wait functions only build the
 * condition to be tested. Stopping marks an entry as not running, and Compact later drops it from
 * the shared list.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <vector>

namespace brindle {

// Owns the coroutine frame and destroys it with itself. Handles refer to it weakly, so one whose
// entry has been dropped reads as not running.
struct RoutineEntry {
    Routine::Handle root;
    const Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::string tag;
    bool running = true;
    // True while the coroutine is executing; its frame must not be destroyed then, as only a
    // suspended coroutine may be.
    bool stepping = false;

    ~RoutineEntry() {
        if (root) root.destroy();
    }
};

namespace {

// A small tolerance so that a wait of 0.3 s at 60 frames a second ends on frame 18, not 19,
// whatever the float sum of the frame steps.
constexpr double kTimeEpsilon = 1e-6;

class Scheduler : public System {
public:
    std::vector<std::shared_ptr<RoutineEntry>> entries;
    bool installed = false;

    void Update() override { Step(false); }
    void EndOfFrame() override { Step(true); }

    static bool WaitOver(RoutineWait& wait, bool endOfFrame) {
        const Clock& clock = Clock::Instance();
        switch (wait.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::ScaledSeconds: return clock.Time() + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::RealSeconds: return clock.RealTime() + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::Frames: return clock.FrameCount() >= wait.frame;
        case RoutineWait::Kind::EndOfFrame: return endOfFrame;
        case RoutineWait::Kind::Until: {
            bool over = false;
            // A condition that fails counts as over, so the routine goes on instead of waiting for
            // ever.
            if (!Guarded("routine wait condition", [&] { over = wait.condition(); })) over = true;
            return over;
        }
        }
        return true;
    }

    static bool OwnerGone(const RoutineEntry& e) {
        if (!e.ownerLife) return false;
        // The life token is read first, because the owner pointer may dangle once the token is
        // dead. Routines without an owner never end this way.
        return !e.ownerLife->alive || !e.owner->IsActiveAndEnabled();
    }

    void Resume(RoutineEntry& e) {
        auto& leaf = e.root.promise().Leaf();
        // Cleared before resuming, since the routine sets its next wait while it runs.
        leaf.wait = RoutineWait{};
        e.stepping = true;
        Routine::Handle::from_promise(leaf).resume();
        e.stepping = false;
        if (e.root.done()) {
            // An exception that escaped the routine is reported and goes no further, so the step
            // carries on with the other routines.
            if (e.root.promise().error) {
                try {
                    std::rethrow_exception(e.root.promise().error);
                } catch (const std::exception& ex) {
                    ReportEscapedException("routine", &ex);
                } catch (...) {
                    ReportEscapedException("routine", nullptr);
                }
            }
            e.running = false;
        }
    }

    void Step(bool endOfFrame) {
        // Goes by index because a resumed routine may launch others and grow the list. Those are
        // reached later in this same pass, where their first wait is tested.
        for (size_t i = 0; i < entries.size(); ++i) {
            auto entry = entries[i];   // kept alive while it runs
            if (!entry->running) continue;
            if (OwnerGone(*entry)) { entry->running = false; continue; }
            auto& wait = entry->root.promise().Leaf().wait;
            if (endOfFrame && wait.kind != RoutineWait::Kind::EndOfFrame) continue;
            if (!WaitOver(wait, endOfFrame)) continue;
            Resume(*entry);
        }
        Compact();
    }

    void Compact() {
        // A routine stopped from within itself is kept until it has suspended, since dropping the
        // entry destroys the frame.
        std::erase_if(entries, [](const std::shared_ptr<RoutineEntry>& e) { return !e->running && !e->stepping; });
    }

    RoutineHandle Launch(const Component* owner, Routine routine, std::string tag) {
        if (!installed) Routines::InstallSystem();
        auto entry = std::make_shared<RoutineEntry>();
        entry->root = routine.Release();
        entry->owner = owner;
        if (owner) entry->ownerLife = owner->Life();
        entry->tag = std::move(tag);
        RoutineHandle handle{entry};
        if (!entry->root) { entry->running = false; return handle; }
        if (owner && !owner->IsActiveAndEnabled()) {
            Log::Warning("routine '{}' not started: its owner is inactive", entry->tag);
            // The entry was never listed, so it dies on return together with the unstarted
            // coroutine, and the handle reads as not running.
            entry->running = false;
            return handle;
        }
        // Listed before it first runs, so that stopping or looking up by owner or tag already
        // finds it from inside its own code.
        entries.push_back(entry);
        Resume(*entry);   // runs at once up to its first wait
        return handle;
    }
};

Scheduler& TheScheduler() {
    static Scheduler scheduler;
    return scheduler;
}

// Ends a routine now; one that is running this instant ends at its next wait.
void StopEntry(RoutineEntry& e) {
    e.running = false;
    if (!e.stepping && e.root) {
        e.root.destroy();
        // Emptied so that the destructor does not destroy the frame a second time.
        e.root = {};
    }
}

} // namespace

WaitAwaiter Wait(float scaledSeconds) {
    // The second value says the wait is already over, so a zero or negative time does not hold the
    // routine up.
    if (scaledSeconds <= 0.f) return {{}, true};
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledSeconds;
    w.until = Clock::Instance().Time() + scaledSeconds;
    return {std::move(w), false};
}

WaitAwaiter WaitReal(float realSeconds) {
    if (realSeconds <= 0.f) return {{}, true};
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = Clock::Instance().RealTime() + realSeconds;
    return {std::move(w), false};
}

WaitAwaiter NextFrame() { return Frames(1); }

WaitAwaiter Frames(int count) {
    if (count <= 0) return {{}, true};
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    // Called on frame 100 with a count of 3, the wait is over on frame 103.
    w.frame = Clock::Instance().FrameCount() + static_cast<uint64_t>(count);
    return {std::move(w), false};
}

WaitAwaiter EndOfFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    return {std::move(w), false};
}

WaitAwaiter Until(std::function<bool()> condition) {
    bool already = false;
    // Tested once here, so a condition that already holds costs no frame. If it fails, the wait is
    // still set up and the next step tries it again.
    Guarded("routine wait condition", [&] { already = condition(); });
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.condition = std::move(condition);
    return {std::move(w), already};
}

bool RoutineHandle::IsRunning() const {
    auto e = entry.lock();
    return e && e->running;
}

void RoutineHandle::Stop() const {
    if (auto e = entry.lock()) StopEntry(*e);
}

WaitAwaiter RoutineHandle::Finished() const {
    // Holds the entry weakly, so waiting on a routine does not keep it alive; an entry that is
    // gone counts as finished.
    auto weak = entry;
    return Until([weak] {
        auto e = weak.lock();
        return !e || !e->running;
    });
}

namespace Routines {

RoutineHandle Start(Component& owner, Routine routine, std::string tag) {
    return TheScheduler().Launch(&owner, std::move(routine), std::move(tag));
}

RoutineHandle StartGlobal(Routine routine, std::string tag) {
    return TheScheduler().Launch(nullptr, std::move(routine), std::move(tag));
}

void StopOwnedBy(const Component& owner) {
    // Entries are only marked and stay in the list, so a routine can call this while Step is
    // walking it.
    for (auto& e : TheScheduler().entries)
        if (e->owner == &owner && e->running) StopEntry(*e);
}

void StopTagged(const Component* owner, std::string_view tag) {
    // A null owner matches the routines started with StartGlobal.
    for (auto& e : TheScheduler().entries)
        if (e->owner == owner && e->running && e->tag == tag) StopEntry(*e);
}

bool IsTaggedRunning(const Component* owner, std::string_view tag) {
    for (auto& e : TheScheduler().entries)
        if (e->owner == owner && e->running && e->tag == tag) return true;
    return false;
}

void StopAll() {
    for (auto& e : TheScheduler().entries) StopEntry(*e);
    TheScheduler().Compact();
}

size_t RunningCount() {
    size_t n = 0;
    for (auto& e : TheScheduler().entries) n += e->running ? 1 : 0;
    return n;
}

void InstallSystem() {
    auto& s = TheScheduler();
    if (s.installed) return;
    s.installed = true;
    World::Instance().AddSystem(SystemOrder::Routines, &s);
}

} // namespace Routines

} // namespace brindle
