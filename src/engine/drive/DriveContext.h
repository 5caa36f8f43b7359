// What a running command reaches: the host, the input it feeds into the next frame, the scene
// as the player sees it, the log lines seen since start, and the folder for shots.
#pragma once

#include "engine/drive/DriveLocator.h"
#include "engine/input/Input.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace brindle {

class FrameHost;

class DriveContext {
public:
    DriveContext(FrameHost& host, std::string outFolder);
    ~DriveContext();
    DriveContext(const DriveContext&) = delete;
    DriveContext& operator=(const DriveContext&) = delete;

    FrameHost& Host() { return m_host; }
    const std::string& OutFolder() const { return m_outFolder; }
    DriveLocator& Locator() { return m_locator; }

    // Input for the next frame, given to Input after its BeginFrame, in order.
    void PointerTo(Vec2 screenPixels);
    void PointerButton(bool down);
    void KeyPress(Key key, bool down);
    void TypeText(std::string utf8);
    // Hands over the queued input (the driver passes it to the next frame).
    std::vector<std::function<void()>> TakeFeed();

    // Whether a log line since the driver started contains the text (lines may come from
    // worker threads, hence the lock).
    bool LogContains(std::string_view text) const;

    bool Paused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

    // Whether each shot is also looked at by machine (DriveLook), its findings beside the picture.
    bool LookAtShots() const { return m_lookAtShots; }
    void SetLookAtShots(bool on) { m_lookAtShots = on; }

private:
    FrameHost& m_host;
    std::string m_outFolder;
    DriveLocator m_locator;
    std::vector<std::function<void()>> m_feed;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_logLines;
    int m_logHandle = 0;
    bool m_paused = false;
    bool m_lookAtShots = false;
};

} // namespace brindle
