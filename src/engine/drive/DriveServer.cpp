/*
 * Serve reads requests line by line and answers them, with an empty string standing for success
 * between the methods here. A `run` request goes to Run, which parses the line into a task and
 * alternates calls of that task with StepFrame until the task ends. Commands share one
 * DriveContext, whose queued input StepFrame hands to the host. They also share m_errorsSeen, the
 * mark up to which the log's error count has been reported.
 */
#include "engine/drive/DriveServer.h"

#include "engine/core/Log.h"
#include "engine/drive/DriveHooks.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/FrameHost.h"
#include "engine/drive/LineChannel.h"
#include "engine/io/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <charconv>

namespace brindle {

// Errors counted before the server is built are taken as seen, so they fail no command.
DriveServer::DriveServer(FrameHost& host, std::string outFolder)
    : m_host(host), m_context(host, std::move(outFolder)), m_errorsSeen(Log::UnexpectedErrorCount()) {}

std::string DriveServer::Check(std::string_view line) {
    try {
        // The parsed task is dropped without being called, so no frame is stepped.
        DriveRegistry::Instance().ParseCommand(DriveScript::SplitWords(line));
        return {};
    } catch (const DriveError& e) {
        return e.what();
    }
}

std::string DriveServer::Run(std::string_view line) {
    // Errors logged before the command (at start-up, or between commands) are its failure too.
    if (std::string errors = NewErrors(); !errors.empty()) return errors;
    std::string failure;
    try {
        DriveTask task = DriveRegistry::Instance().ParseCommand(DriveScript::SplitWords(line));
        // The task is called before the first frame, so a command that is done at once costs no
        // game time. The limit is tested after the call: 108000 frames may be stepped, which the
        // message gives as 1800 s.
        for (int frame = 0;; ++frame) {
            const DriveStep step = task(m_context);
            if (step.status == DriveStep::Status::Done) break;
            if (step.status == DriveStep::Status::Failed) {
                failure = step.message;
                break;
            }
            if (frame >= kMaxCommandFrames) {
                failure = "still running after " + std::to_string(kMaxCommandFrames / 60) + " s of game time";
                break;
            }
            StepFrame();
        }
    } catch (const DriveError& e) {
        failure = e.what();
    } catch (const std::exception& e) {
        failure = std::string("the command threw: ") + e.what();
    }
    // Asked again after the task ends, so a command that reported Done still fails if an error was
    // logged meanwhile. When both exist, the command's own failure comes first.
    if (std::string errors = NewErrors(); !errors.empty()) return failure.empty() ? errors : failure + "; " + errors;
    return failure;
}

void DriveServer::StepFrame() {
    // A throw here ends the command through Run's DriveError handler, before the host has stepped
    // the frame.
    if (DriveHooks::settle && !DriveHooks::settle(kSettleLimitSeconds))
        throw DriveError("requests or loads still unanswered after " + std::to_string(kSettleLimitSeconds) + " s");
    const auto feed = m_context.TakeFeed();
    m_host.StepFrame(kFrameSeconds, [&feed] {
        for (const auto& f : feed) f();
    });
}

// Reports errors logged since the last call and moves the mark, so the same error does not fail
// two commands. With 2 seen and 5 now counted, the text says 3 errors were logged and quotes the
// last.
std::string DriveServer::NewErrors() {
    const int now = Log::UnexpectedErrorCount();
    if (now <= m_errorsSeen) return {};
    const int fresh = now - m_errorsSeen;
    m_errorsSeen = now;
    return (fresh == 1 ? "an error was logged: " : std::to_string(fresh) + " errors were logged, the last: ") + Log::LastError();
}

std::string DriveServer::Arm(std::string_view what) {
    const auto words = DriveScript::SplitWords(what);
    if (words.size() == 1 && words[0].text == "commit") {
        m_killSwitch.ArmCommit();
        return {};
    }
    if (words.size() == 2 && words[0].text == "write") {
        m_killSwitch.ArmWrite(words[1].text);
        return {};
    }
    // `frames 0` and a count that is no integer fall through to the refusal below.
    if (words.size() == 2 && words[0].text == "frames")
        if (auto n = DriveScript::ParseInteger(words[1].text); n && *n > 0) {
            m_killSwitch.ArmFrames(*n);
            return {};
        }
    return "cannot arm a kill at '" + std::string(what) + "'";
}

int DriveServer::Serve(int fd) {
    LineChannel channel(fd);
    auto answer = [&channel](const std::string& failure) {
        channel.WriteLine(failure.empty() ? "ok " + std::to_string(Clock::Instance().UtcMilliseconds()) : "fail " + failure);
    };
    channel.WriteLine("ready");
    std::string line;
    while (channel.ReadLine(line) == LineChannel::Read::Line) {
        // `run tap 3,4` gives the verb `run` and the rest `tap 3,4`; a line with no blank is all
        // verb. The rest is a view into `line`, so it holds until the next ReadLine.
        const size_t blank = line.find(' ');
        const std::string verb = line.substr(0, blank);
        const std::string_view rest = blank == std::string::npos ? std::string_view{} : std::string_view(line).substr(blank + 1);
        if (verb == "run") {
            answer(Run(rest));
        } else if (verb == "check") {
            answer(Check(rest));
        } else if (verb == "arm") {
            answer(Arm(rest));
        } else if (verb == "calendar") {
            int64_t ms = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ms);
            // The number must take up the whole rest, so `12x` is refused and the clock stays as
            // it was.
            if (error == std::errc() && end == rest.data() + rest.size() && !rest.empty()) {
                Clock::Instance().SetUtcMilliseconds(ms);
                answer({});
            } else {
                answer("bad calendar '" + std::string(rest) + "'");
            }
        } else if (verb == "journal" && rest == "on") {
            // The paid-once check reads every commit from the store's own journal.
            KeyValueStore::Instance().JournalCommits();
            answer({});
        } else if (verb == "look" && (rest == "on" || rest == "off")) {
            m_context.SetLookAtShots(rest == "on");
            answer({});
        } else if (verb == "quit") {
            // This takes the errors logged since the last command, so they are told in the answer
            // and no longer affect the exit status.
            answer(NewErrors());
            break;
        } else {
            // `journal` without `on`, and `look` with neither `on` nor `off`, end up here too.
            answer("unknown request '" + verb + "'");
        }
    }
    m_host.Quit();
    // Read after Quit so that errors logged while closing count. After a hang-up, errors not yet
    // reported count as well.
    return Log::UnexpectedErrorCount() > m_errorsSeen ? 3 : 0;
}

} // namespace brindle
