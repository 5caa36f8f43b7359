// The platform's local notifications: a channel to post on, notifications scheduled for a time
// of the device calendar, and the two ways one comes back to the game: received while the game
// is in front (to the listener, never shown), or shown in the tray and tapped, which opens the
// game. The desktop stand-in is SandboxNotifications.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brindle {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    enum class Importance { Low, Default, High } importance = Importance::Default;
    bool showBadge = true;
    bool lights = true;
    bool vibration = true;
    bool bypassDoNotDisturb = false;
    bool privateOnLockScreen = true;
};

struct LocalNotification {
    std::string title;
    std::string text;
    int64_t fireUtcMs = 0;      // device calendar
    std::string intentData;     // handed back when it is received or tapped
};

// A notification handed back to the game.
struct ReceivedNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string intentData;
};

enum class NotificationStatus { None, Scheduled, Delivered };

class NotificationService {
public:
    using Received = std::function<void(const ReceivedNotification&)>;

    virtual ~NotificationService() = default;

    // The service of this build: the sandbox stand-in unless a test installed another.
    static NotificationService& Instance();
    // Replaces the service (tests); none goes back to the stand-in.
    static void Install(NotificationService* service);

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules under an id the service assigns, which it answers.
    virtual int Send(const LocalNotification& notification, const std::string& channel) = 0;
    // Schedules under the caller's id; every send under one id is kept, and cancelling the id
    // withdraws them all.
    virtual void SendWithExplicitId(const LocalNotification& notification, const std::string& channel, int id) = 0;
    // Withdraws what is scheduled or in the tray under the id.
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual NotificationStatus Status(int id) const = 0;

    // Notifications that fall due while the game is in front go here instead of the tray.
    virtual void SetReceivedListener(Received listener) = 0;
    // The tray notification that opened the game since the last ask; each is answered once.
    virtual std::optional<ReceivedNotification> TakeOpenedFrom() = 0;
};

} // namespace brindle
