// The desktop stand-in for local notifications. What is scheduled, and what waits in the tray,
// is kept in `notifications/sandbox.json` in the data folder, written whole after each change,
// so it survives the game as a phone's schedule does. A notification falling due while the game
// is in front goes to the received listener and is never shown; one falling due while the game
// is in the background or closed goes to the tray, which is looked at when the game resumes and
// when it starts.
//
// Knobs for scripts: `device notifications tap` taps the newest tray notification, which opens
// the game at its next resume or start; `device notifications clear` empties the tray. The
// conditions `notifications N` (N scheduled) and `notification TIME "TEXT"` (one scheduled at
// that local time whose title holds TEXT) read the schedule.
#pragma once

#include "device/notifications/NotificationService.h"

#include <optional>
#include <string>
#include <vector>

namespace brindle {

class DriveRegistry;

class SandboxNotifications final : public NotificationService {
public:
    // Assigned ids start here, clear of the small explicit ids a game picks.
    static constexpr int kFirstAssignedId = 100000;
    static constexpr std::string_view kFileName = "notifications/sandbox.json";

    struct Entry {
        int id = 0;
        bool explicitId = false;
        std::string channel;
        LocalNotification notification;
    };

    static SandboxNotifications& Instance();

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const LocalNotification& notification, const std::string& channel) override;
    void SendWithExplicitId(const LocalNotification& notification, const std::string& channel, int id) override;
    void Cancel(int id) override;
    void CancelAll() override;
    NotificationStatus Status(int id) const override;
    void SetReceivedListener(Received listener) override { m_listener = std::move(listener); }
    std::optional<ReceivedNotification> TakeOpenedFrom() override;

    const std::vector<Entry>& Scheduled() const { return m_scheduled; }
    const std::vector<Entry>& Tray() const { return m_tray; }
    const std::vector<NotificationChannel>& Channels() const { return m_channels; }

    // The knobs' answers: empty when done, else why not.
    std::string TapNewest();
    void ClearTray();

    // Hands due notifications on: to the listener while in front, to the tray otherwise.
    void Tick();
    void SetInFront(bool inFront);

    // The conditions `notifications N` and `notification TIME "TEXT"`.
    static void RegisterDrive(DriveRegistry& registry);

private:
    SandboxNotifications();

    void Load();
    void Save() const;
    // Moves every due notification to the tray.
    void CheckTray();

    std::vector<NotificationChannel> m_channels;
    std::vector<Entry> m_scheduled;
    std::vector<Entry> m_tray;
    std::optional<ReceivedNotification> m_tapped;
    int m_nextId = kFirstAssignedId;
    bool m_inFront = true;
    Received m_listener;
};

} // namespace brindle
