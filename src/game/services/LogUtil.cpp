/*
 * Formats log lines on the calling thread and leaves the disk work to one background thread. Line
 * stamps a line, queues it when file logging is on and wakes the writer only if it was idle; the
 * writer then drains the queue, going back to it under the lock after each write. One mutex guards
 * the flags and the queue. It is not recursive, so code that holds it must not call a LogUtil
 * method that locks.
 */
#include "game/services/LogUtil.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace brindle {

namespace {

struct Writer {
    std::mutex lock;
    std::condition_variable wake;    // the auto-reset wake-up event
    std::condition_variable idleChanged;
    bool signalled = false;
    bool idle = true;
    bool run = false;
    bool enableLog2File = false;
    bool enableLog = true;
    bool debug = true;
    std::string folder;
    std::deque<std::string> queue;
    std::thread thread;

    ~Writer() { Stop(); }

    void Stop() {
        {
            std::lock_guard guard(lock);
            run = false;
            // Set under the lock so the wake-up cannot fall between the writer's check and its
            // wait. The lock is released before the join because Loop needs it to see run.
            signalled = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Start() {
        // Callers hold the lock. After Stop the thread is no longer joinable, so the next log call
        // starts a new one, which first writes the lines left queued if file logging is on.
        if (thread.joinable()) return;
        folder = DataFolder::Path() + "/";
        run = true;
        thread = std::thread([this] { Loop(); });
    }

    void Loop() {
        for (;;) {
            bool writing = false;
            {
                std::lock_guard guard(lock);
                if (!run) break;
                writing = enableLog2File;
            }
            if (writing) WriteQueued();
            std::unique_lock guard(lock);
            wake.wait(guard, [this] { return signalled; });
            signalled = false;
        }
    }

    void WriteQueued() {
        DataFolder::MakeFolder(folder);
        const std::string path = LogUtil::TodayFile();
        auto out = std::make_unique<std::ofstream>(path, std::ios::app | std::ios::binary);
        for (;;) {
            std::string line;
            {
                std::lock_guard guard(lock);
                if (queue.empty()) {
                    // Changed under the same lock as the empty check, so a line queued a moment
                    // later finds idle true and signals again.
                    idle = true;
                    idleChanged.notify_all();
                    break;
                }
                line = std::move(queue.front());
                queue.pop_front();
            }
            *out << line << '\n';
            out->flush();
            std::error_code error;
            const auto bytes = std::filesystem::file_size(path, error);
            // Whole KiB are compared: 5,243,903 bytes give 5120 and stay, 5,243,904 give 5121 and
            // roll over.
            if (!error && bytes / 1024 > static_cast<uintmax_t>(LogUtil::MAXSIZE)) {
                out.reset();
                std::string backup;
                // Takes the first free number: with .1.BAK and .2.BAK present the copy becomes
                // .3.BAK.
                for (int n = 1;; ++n) {
                    backup = fmt::format("{}.{}.BAK", path, n);
                    if (!std::filesystem::exists(backup)) break;
                }
                std::filesystem::copy_file(path, backup, error);
                std::filesystem::resize_file(path, 0, error);
                out = std::make_unique<std::ofstream>(path, std::ios::app | std::ios::binary);
            }
        }
    }
};

Writer& W() {
    static Writer writer;
    return writer;
}

std::string Now() {
    const LocalDateTime t = Clock::Instance().LocalNow();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

void Line(char level, std::string_view tag, std::string_view msg) {
    Writer& w = W();
    bool echo = false, error = level == 'E';
    {
        std::lock_guard guard(w.lock);
        w.Start();
        const std::string line = fmt::format("{} {}/{}: {}", Now(), level, tag, msg);
        if (w.enableLog2File) {
            w.queue.push_back(line);
            if (w.idle) {
                w.idle = false;
                w.signalled = true;
                w.wake.notify_all();
            }
        }
        // Errors are echoed whatever the debug flag says, but enableLog silences them too.
        echo = w.enableLog && (error || w.debug);
    }
    if (!echo) return;
    if (level == 'I') Log::Info("{}: {}", tag, msg);
    else if (level == 'W') Log::Warning("{}: {}", tag, msg);
    else Log::Error("{}: {}", tag, msg);
}

} // namespace

void LogUtil::LogInfo(std::string_view tag, std::string_view msg) { Line('I', tag, msg); }
void LogUtil::LogWarn(std::string_view tag, std::string_view msg) { Line('W', tag, msg); }
void LogUtil::LogError(std::string_view tag, std::string_view msg) { Line('E', tag, msg); }

void LogUtil::EnableLogWriter(bool flag) {
    std::lock_guard guard(W().lock);
    W().Start();
    W().enableLog2File = flag;
}
void LogUtil::EnableLog(bool flag) {
    std::lock_guard guard(W().lock);
    W().enableLog = flag;
}
void LogUtil::EnableDebug(bool flag) {
    std::lock_guard guard(W().lock);
    W().debug = flag;
}

void LogUtil::ExitThread() { W().Stop(); }

std::string LogUtil::GetFilePath() {
    std::lock_guard guard(W().lock);
    W().Start();
    return W().folder;
}

std::string LogUtil::TodayFile() {
    // Takes no lock and reads no Writer state, so the writer thread can call it. A drain keeps the
    // path it began with, even past midnight.
    const LocalDateTime t = Clock::Instance().LocalNow();
    return fmt::format("{}{:04}-{:02}-{:02}{}", DataFolder::Path() + "/", t.year, t.month, t.day, kSuffix);
}

void LogUtil::WaitIdle() {
    std::unique_lock guard(W().lock);
    // Before any logging idle is true, so this returns at once.
    W().idleChanged.wait(guard, [] { return W().idle || !W().run; });
}

} // namespace brindle
