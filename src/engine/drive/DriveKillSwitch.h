// Kills the game the way a phone does: at once, with no clean-up, in the middle of a frame or
// of a durable write. Armed by the playtest driver; the kill itself is SIGKILL on ourselves.
#pragma once

#include "engine/scene/World.h"

#include <string>

namespace brindle {

class DriveKillSwitch : public System {
public:
    DriveKillSwitch();
    ~DriveKillSwitch() override;
    DriveKillSwitch(const DriveKillSwitch&) = delete;
    DriveKillSwitch& operator=(const DriveKillSwitch&) = delete;

    // During the Nth frame from now (1 is the next), after the components' updates.
    void ArmFrames(int frames);
    // Just before the key-value store's next COMMIT.
    void ArmCommit();
    // Inside a durable write, at the store key or file of that name, before it commits.
    void ArmWrite(std::string name);

    void Update() override;

    [[noreturn]] static void Kill();

private:
    int m_framesLeft = 0;
};

} // namespace brindle
