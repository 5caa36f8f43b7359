// Runs work handed over from other threads on the main thread: actions and timed routines queue
// under a lock and are taken out and started, in order, every frame. One per process, on the
// SDK layer's persistent object.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <mutex>
#include <vector>

namespace brindle {

class MainThreadDispatcher final : public Component {
public:
    // Starts the routine on the dispatcher's object on the next frame.
    void Enqueue(Routine routine);
    // Runs the action once on the next frame.
    void Enqueue(std::function<void()> action);

    // The dispatcher; throws std::logic_error when none exists.
    static MainThreadDispatcher& Instance();
    static bool Exists() { return s_instance != nullptr; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline MainThreadDispatcher* s_instance = nullptr;
    static inline std::mutex s_lock;
    static inline std::vector<std::function<void()>> s_queue;
};

} // namespace brindle
