// The game side of the playtest driver. It runs one script command at a time to its end,
// stepping frames of a fixed 1/60 s and feeding input between them, and answers the playtest
// process over a socket. A frame waits while requests or loads are unanswered, so the same
// script gives the same game on every run. Any error logged while a command runs fails it.
#pragma once

#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveKillSwitch.h"

#include <string>
#include <string_view>

namespace brindle {

class FrameHost;

class DriveServer {
public:
    static constexpr float kFrameSeconds = 1.f / 60.f;
    // No command runs longer than this much game time (a guard against a task that never ends).
    static constexpr int kMaxCommandFrames = 60 * 60 * 30;
    // How long a frame may wait for unanswered requests and loads, in real seconds.
    static constexpr int kSettleLimitSeconds = 120;

    DriveServer(FrameHost& host, std::string outFolder);

    // Parses a command line without running it: empty when it is well formed, else why not.
    std::string Check(std::string_view line);
    // Runs a command line to its end: empty on success, else the failure.
    std::string Run(std::string_view line);

    // Answers the playtest process on a connected socket until it says quit or hangs up;
    // returns the game's exit status.
    int Serve(int fd);

    DriveContext& Context() { return m_context; }

private:
    void StepFrame();
    std::string NewErrors();
    std::string Arm(std::string_view what);

    FrameHost& m_host;
    DriveContext m_context;
    DriveKillSwitch m_killSwitch;
    int m_errorsSeen = 0;
};

} // namespace brindle
