/*
 * Collects input for the next frame and log lines for later searches. Input calls are stored as
 * closures in order and reach Input only when whoever called TakeFeed runs them. Log lines arrive
 * through a callback that holds `this`, so it is removed on destruction.
 */
#include "engine/drive/DriveContext.h"

#include "engine/core/Log.h"
#include "engine/drive/FrameHost.h"

namespace brindle {

DriveContext::DriveContext(FrameHost& host, std::string outFolder)
    : m_host(host), m_outFolder(std::move(outFolder)), m_locator([&host] { return host.ScreenSize(); }) {
    m_logHandle = Log::AddCallback([this](LogLevel, std::string_view message, std::string_view) {
        // The message is only a view, so emplace_back copies it into an owned string.
        std::lock_guard lock(m_logMutex);
        m_logLines.emplace_back(message);
    });
}

DriveContext::~DriveContext() { Log::RemoveCallback(m_logHandle); }

void DriveContext::PointerTo(Vec2 screenPixels) {
    m_feed.push_back([screenPixels] { Input::Instance().FeedPointerMove(screenPixels); });
}

void DriveContext::PointerButton(bool down) {
    m_feed.push_back([down] { Input::Instance().FeedPointerButton(down); });
}

void DriveContext::KeyPress(Key key, bool down) {
    m_feed.push_back([key, down] { Input::Instance().FeedKey(key, down); });
}

void DriveContext::TypeText(std::string utf8) {
    m_feed.push_back([utf8 = std::move(utf8)] { Input::Instance().FeedText(utf8); });
}

bool DriveContext::LogContains(std::string_view text) const {
    std::lock_guard lock(m_logMutex);
    for (const auto& line : m_logLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The exchange leaves an empty queue, so no input is handed over twice.
std::vector<std::function<void()>> DriveContext::TakeFeed() { return std::exchange(m_feed, {}); }

} // namespace brindle
