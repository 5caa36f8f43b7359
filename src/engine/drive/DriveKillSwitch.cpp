#include "engine/drive/DriveKillSwitch.h"

#include "engine/drive/CommitHook.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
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
    CommitHook::Set({});
}

void DriveKillSwitch::ArmFrames(int frames) { m_framesLeft = frames < 1 ? 1 : frames; }

void DriveKillSwitch::ArmCommit() {
    CommitHook::Set([](std::string_view, const std::vector<std::string>&) { Kill(); });
}

void DriveKillSwitch::ArmWrite(std::string name) {
    CommitHook::Set([name](std::string_view file, const std::vector<std::string>& keys) {
        if (std::filesystem::path(file).filename() == name || file == name) Kill();
        for (const auto& key : keys)
            if (key == name) Kill();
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
