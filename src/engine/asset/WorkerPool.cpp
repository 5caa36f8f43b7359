/*
 * Two queues under one mutex carry a request: Run stamps a job with the current frame and queues
 * it, a worker in State::Loop runs it, and its answer joins the second queue under the same stamp.
 * AnswerSystem drains that queue in its Update through DeliverAnswers. Attach must have registered
 * that system, or answers pile up unless something else calls DeliverAnswers.
 */
#include "engine/asset/WorkerPool.h"

#include "engine/core/Errors.h"
#include "engine/scene/World.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace brindle {

namespace {
constexpr int kAnswerOrder = 50;   // before routines, so a routine waiting on a load sees it this frame

class AnswerSystem : public System {
public:
    void Update() override { WorkerPool::Instance().DeliverAnswers(); }
};
} // namespace

struct WorkerPool::State {
    struct Job {
        std::function<void()> work;
        std::function<void()> answer;
        uint64_t frame;
    };
    struct Answer {
        std::function<void()> answer;
        uint64_t frame;
    };

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::deque<Answer> answers;
    int running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    void Loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                // Stopping ends a worker only once the queue is empty, so jobs queued before the
                // destructor still run.
                if (stopping && jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                ++running;
            }
            Guarded("worker job", job.work);
            std::lock_guard lock(mutex);
            // Done under the same lock as the decrement below, so InFlightCount cannot miss a job
            // between running and answered.
            if (job.answer) answers.push_back({std::move(job.answer), job.frame});
            --running;
            if (jobs.empty() && running == 0) idle.notify_all();
        }
    }
};

WorkerPool& WorkerPool::Instance() {
    static WorkerPool pool;
    return pool;
}

void WorkerPool::Attach() {
    static AnswerSystem system;
    World::Instance().AddSystem(kAnswerOrder, &system);
}

WorkerPool::WorkerPool() : m_state(std::make_unique<State>()) {}

WorkerPool::~WorkerPool() {
    {
        // Set under the mutex, so a worker that has just tested its wait condition cannot miss the
        // wake-up and leave join waiting.
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->wake.notify_all();
    for (auto& t : m_state->threads) t.join();
}

void WorkerPool::Run(std::function<void()> work, std::function<void()> answer) {
    std::lock_guard lock(m_state->mutex);
    if (m_state->threads.empty())
        for (int i = 0; i < kThreads; ++i) m_state->threads.emplace_back([this] { m_state->Loop(); });
    m_state->jobs.push_back({std::move(work), std::move(answer), World::Instance().FrameCount()});
    m_state->wake.notify_one();
}

void WorkerPool::Deliver(std::function<void()> answer) {
    std::lock_guard lock(m_state->mutex);
    m_state->answers.push_back({std::move(answer), World::Instance().FrameCount()});
}

int WorkerPool::InFlightCount() const {
    std::lock_guard lock(m_state->mutex);
    return static_cast<int>(m_state->jobs.size() + m_state->answers.size()) + m_state->running;
}

void WorkerPool::WaitForWorkers() {
    std::unique_lock lock(m_state->mutex);
    // A job that called this would wait forever, since running counts the job itself.
    m_state->idle.wait(lock, [&] { return m_state->jobs.empty() && m_state->running == 0; });
}

// The loop tests only the front. With a front stamped 12 in frame 12, a slower job's answer
// stamped 10 behind it waits until frame 13.
void WorkerPool::DeliverAnswers() {
    const uint64_t frame = World::Instance().FrameCount();
    std::deque<State::Answer> due;
    {
        std::lock_guard lock(m_state->mutex);
        // Answers keep their order; one asked for this frame waits for the next.
        while (!m_state->answers.empty() && m_state->answers.front().frame < frame) {
            due.push_back(std::move(m_state->answers.front()));
            m_state->answers.pop_front();
        }
    }
    // Runs unlocked, because an answer may call Run or Deliver, which take the same mutex.
    for (auto& a : due) Guarded("load answer", a.answer);
}

} // namespace brindle
