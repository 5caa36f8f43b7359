/*
 * Listens to the engine log and turns its error lines into GLog events. An error on the main
 * thread goes to Report at once; one from another thread is queued under the lock and sent when
 * DrainSystem next updates. Install has to run on the main thread, since it records the calling
 * thread as that one.
 */
#include "game/services/EngineErrorReporter.h"

#include "game/services/GLog.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brindle {

namespace {

struct Pending {
    std::string message, stackTrace;
};

struct State {
    std::mutex lock;
    std::vector<Pending> pending;
    std::thread::id mainThread;
    int handle = 0;
};
State& S() {
    static State state;
    return state;
}
// Set while a report is being sent, so an error logged by the sending itself is dropped instead of
// starting another report. It is per thread, so errors logged elsewhere meanwhile are still
// queued.
thread_local bool t_reporting = false;

constexpr std::string_view kResourcePrefixes[] = {"no asset '", "no text asset '", "no picture '", "picture '"};

void Report(const std::string& message, const std::string& stackTrace) {
    if (t_reporting) return;
    t_reporting = true;
    if (message.starts_with("exception in ")) {
        GLog::engine_exception(message, stackTrace);
    } else {
        bool resource = false;
        for (std::string_view prefix : kResourcePrefixes)
            if (message.starts_with(prefix)) {
                // The name is the text up to the next quote: in "no asset 'a/b' found" the prefix
                // is 10 long and the quote is at 13, giving "a/b". Without a closing quote the
                // rest of the message is taken.
                const size_t end = message.find('\'', prefix.size());
                // The load ended without the resource.
                GLog::engine_error_res(message.substr(prefix.size(), end == std::string::npos ? std::string::npos
                                                                                              : end - prefix.size()),
                                       "End");
                resource = true;
                break;
            }
        if (!resource) GLog::engine_error(message, stackTrace);
    }
    t_reporting = false;
}

class DrainSystem final : public System {
public:
    void Update() override { EngineErrorReporter::Drain(); }
};

} // namespace

void EngineErrorReporter::Install() {
    // Drops an earlier callback first, so installing twice does not report each error twice.
    Uninstall();
    State& s = S();
    s.mainThread = std::this_thread::get_id();
    s.handle = Log::AddCallback([](LogLevel level, std::string_view message, std::string_view stackTrace) {
        if (level != LogLevel::Error || t_reporting) return;
        State& st = S();
        if (std::this_thread::get_id() == st.mainThread) return Report(std::string(message), std::string(stackTrace));
        std::lock_guard lock(st.lock);
        st.pending.push_back({std::string(message), std::string(stackTrace)});
    });
    static DrainSystem system;
    // Removing before adding keeps the one static system registered once, however often Install
    // runs.
    World::Instance().RemoveSystem(&system);
    World::Instance().AddSystem(SystemOrder::Network + 50, &system);
}

void EngineErrorReporter::Uninstall() {
    State& s = S();
    if (s.handle) Log::RemoveCallback(s.handle);
    s.handle = 0;
}

void EngineErrorReporter::Drain() {
    std::vector<Pending> pending;
    {
        // Only the swap is locked. Reports are sent after it, so other threads can queue errors
        // without waiting for them.
        std::lock_guard lock(S().lock);
        pending.swap(S().pending);
    }
    for (const Pending& p : pending) Report(p.message, p.stackTrace);
}

} // namespace brindle
