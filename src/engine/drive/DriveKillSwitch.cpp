#include "engine/drive/DriveKillSwitch.h"

#include "engine/io/WriteHook.h"

#include <csignal>
#include <cstdlib>
#include <limits>
#include <unistd.h>

namespace brindle {

namespace {
// Last of every system, so the frame's updates have run and its writes are not yet committed.
constexpr int kOrder = std::numeric_limits<int>::max();
} // namespace

DriveKillSwitch::DriveKillSwitch() { World::Instance().AddSystem(kOrder, this); }

DriveKillSwitch::~DriveKillSwitch() {
    World::Instance().RemoveSystem(this);
    WriteHook::Set({});
}

void DriveKillSwitch::ArmFrames(int frames) { m_framesLeft = frames < 1 ? 1 : frames; }

void DriveKillSwitch::ArmCommit() {
    WriteHook::Set([](WritePoint point, std::string_view) {
        if (point == WritePoint::Commit) Kill();
    });
}

void DriveKillSwitch::ArmWrite(std::string name) {
    // The store names each key as it writes it; a whole-file write names its file.
    WriteHook::Set([name](WritePoint point, std::string_view written) {
        if (point == WritePoint::Write && written == name) Kill();
    });
}

void DriveKillSwitch::Update() {
    if (m_framesLeft > 0 && --m_framesLeft == 0) Kill();
}

void DriveKillSwitch::Kill() {
    std::raise(SIGKILL);
    _exit(137);   // not reached
}

} // namespace brindle
