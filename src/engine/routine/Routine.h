// Timed routines are C++20 coroutines returning Routine. A routine runs at once up to its first
// wait, then resumes from the routine scheduler each frame its wait is over. Routines are owned
// (by a component, or by the application's runner for work that must outlive screens) and are
// dropped with their owner. They take parameters by value and are never capturing lambdas.
//
//   Routine Card::Leave() {
//       co_await Wait(0.3f);            // scaled seconds; 0 takes no frame
//       co_await NextFrame();
//       co_await Until([this] { return m_ready; });
//       co_await Fly();                 // another routine, run inline until it ends
//   }
#pragma once

#include "engine/object/Ref.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace brindle {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, ScaledSeconds, RealSeconds, Frames, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;                  // clock reading that ends the wait
    uint64_t frame = 0;                // frame count that ends the wait
    std::function<bool()> condition;   // for Until
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        promise_type* child = nullptr;           // the routine this one awaits, if any
        std::coroutine_handle<> continuation;    // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // The innermost routine that is actually waiting.
        promise_type& Leaf() {
            promise_type* p = this;
            while (p->child) p = p->child;
            return *p;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); m_handle = std::exchange(o.m_handle, {}); }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it inline: it starts now and the awaiting routine goes on when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().continuation = parent;
            parent.promise().child = &child.promise();
            return child;
        }
        void await_resume() {
            if (!child) return;
            if (child.promise().continuation) {
                auto parent = Handle::from_address(child.promise().continuation.address());
                parent.promise().child = nullptr;
            }
            if (child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() && { return Awaiter{m_handle}; }
    Awaiter operator co_await() & { return Awaiter{m_handle}; }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// ---- Waits ---------------------------------------------------------------------------------
struct WaitAwaiter {
    RoutineWait wait;
    bool immediate = false;
    bool await_ready() const noexcept { return immediate; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

WaitAwaiter Wait(float scaledSeconds);          // 0 or less takes no frame
WaitAwaiter WaitReal(float realSeconds);
WaitAwaiter NextFrame();
WaitAwaiter Frames(int count);                  // 0 or less takes no frame
WaitAwaiter EndOfFrame();
WaitAwaiter Until(std::function<bool()> condition);   // checked now, then once a frame

// ---- Ownership and control -----------------------------------------------------------------
struct RoutineEntry;

// Names one started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    std::weak_ptr<RoutineEntry> entry;
    bool IsRunning() const;
    void Stop() const;
    // A wait for this routine's end, usable from another routine.
    WaitAwaiter Finished() const;
};

namespace Routines {
// Starts a routine owned by a component; it stops when the owner is disabled or destroyed.
RoutineHandle Start(Component& owner, Routine routine, std::string tag = {});
// Starts a routine owned by the application: it runs until it ends or is stopped.
RoutineHandle StartGlobal(Routine routine, std::string tag = {});
void StopOwnedBy(const Component& owner);
void StopTagged(const Component* owner, std::string_view tag);
bool IsTaggedRunning(const Component* owner, std::string_view tag);
void StopAll();
size_t RunningCount();
// Installed into the world as a system; steps waits after updates and at the end of the frame.
void InstallSystem();
} // namespace Routines

} // namespace brindle
