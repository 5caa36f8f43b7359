/*
 * Workers and the thread that calls RunAll drain one queue through RunOne, which needs m_mutex
 * held, lets go of it while a task runs and counts that task in m_running. A batch is over once
 * the queue is empty and that count is zero.
 */
#include "ThreadPool.h"

namespace brindle {

ThreadPool::ThreadPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) m_workers.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

bool ThreadPool::RunOne(std::unique_lock<std::mutex>& lock) {
    if (m_queue.empty()) return false;
    std::function<void()> task = std::move(m_queue.front());
    m_queue.pop_front();
    ++m_running;
    lock.unlock();
    task();
    lock.lock();
    --m_running;
    if (m_queue.empty() && m_running == 0) m_done.notify_all();
    return true;
}

void ThreadPool::Work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Stopping alone does not end a worker: tasks still queued are run first, and the
        // destructor's join waits for them.
        if (m_stopping && m_queue.empty()) return;
        RunOne(lock);
    }
}

void ThreadPool::RunAll(std::vector<std::function<void()>> tasks) {
    std::unique_lock lock(m_mutex);
    for (auto& task : tasks) m_queue.push_back(std::move(task));
    m_wake.notify_all();
    // The caller helps rather than idling, so a pool of zero workers still finishes.
    while (RunOne(lock)) {}
    m_done.wait(lock, [this] { return m_queue.empty() && m_running == 0; });
}

} // namespace brindle
