// The small pool of worker threads for loads, decoding and encoding. Work runs on a worker; its
// answer runs on the main thread, in the Update phase of a later frame, so game code never sees
// another thread. Game logic itself stays on the main thread.
#pragma once

#include <functional>
#include <memory>

namespace brindle {

class WorkerPool {
public:
    static constexpr int kThreads = 2;

    static WorkerPool& Instance();
    // Puts the pool's answer delivery in the world's systems.
    static void Attach();

    // Runs `work` on a worker, then `answer` (if any) on the main thread a frame later or after.
    void Run(std::function<void()> work, std::function<void()> answer = {});
    // Runs `answer` on the main thread next frame (for answers that need no worker).
    void Deliver(std::function<void()> answer);

    // Work queued or running, plus answers not yet delivered (the driver waits for zero).
    int InFlightCount() const;
    // Blocks until no work is queued or running (answers may still wait for their frame).
    void WaitForWorkers();
    // Runs answers whose frame has come; called by the pool's system.
    void DeliverAnswers();

    ~WorkerPool();

private:
    WorkerPool();
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace brindle
