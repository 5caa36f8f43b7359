// A small pool of worker threads for the compiler's independent jobs (rasterising one
// picture, packing one atlas). Work is handed over as a batch and the caller waits for all of it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brindle {

class ThreadPool {
public:
    explicit ThreadPool(unsigned threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Runs every task, some on the workers and some on the calling thread, and returns when all
    // have finished. A task must not throw (the steps report their problems as diagnostics).
    void RunAll(std::vector<std::function<void()>> tasks);

    unsigned Size() const { return static_cast<unsigned>(m_workers.size()); }

private:
    void Work();
    bool RunOne(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_queue;
    size_t m_running = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace brindle
