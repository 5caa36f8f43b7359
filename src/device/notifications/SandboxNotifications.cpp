/*
 * Keeps a schedule, a tray and one tapped notification in memory, and mirrors them to a JSON file
 * that is read back at construction. Entries enter through the two send calls and leave when their
 * time is reached: the per-frame tick hands them to the listener while the game is in front, and
 * otherwise a later tray check moves them to the tray. A tap lifts one out of the tray into a
 * single slot, which the game empties by asking what opened it. Methods that change this state
 * save before they return, and the tick saves before it calls the listener.
 */
#include "device/notifications/SandboxNotifications.h"

#include "device/drive/DeviceSwitches.h"

#include "engine/core/Log.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace brindle {

namespace {

NotificationService* s_installed = nullptr;

// Runs after the frame's components, so a send of this frame is seen on the next.
class SandboxNotificationsSystem : public System {
public:
    void Update() override { SandboxNotifications::Instance().Tick(); }
    void OnPause(bool paused) override { SandboxNotifications::Instance().SetInFront(!paused); }
};

// The keys must match those EntryOf reads, since this is the form the schedule, the tray and the
// tapped slot are stored in.
nlohmann::json ToJson(const SandboxNotifications::Entry& entry) {
    return {{"id", entry.id},
            {"explicit", entry.explicitId},
            {"channel", entry.channel},
            {"title", entry.notification.title},
            {"text", entry.notification.text},
            {"fireUtcMs", entry.notification.fireUtcMs},
            {"data", entry.notification.intentData}};
}

// Anything but an object gives no entry, and a missing key takes its default. An entry without
// "fireUtcMs" therefore gets 0 and counts as due at the first check.
std::optional<SandboxNotifications::Entry> EntryOf(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    SandboxNotifications::Entry entry;
    entry.id = json.value("id", 0);
    entry.explicitId = json.value("explicit", false);
    entry.channel = json.value("channel", std::string());
    entry.notification.title = json.value("title", std::string());
    entry.notification.text = json.value("text", std::string());
    entry.notification.fireUtcMs = json.value("fireUtcMs", int64_t{0});
    entry.notification.intentData = json.value("data", std::string());
    return entry;
}

ReceivedNotification AsReceived(const SandboxNotifications::Entry& entry) {
    return {entry.id, entry.notification.title, entry.notification.text, entry.notification.intentData};
}

// The bound is inclusive: an entry set for 5000 is due when the clock reads exactly 5000.
bool Due(const SandboxNotifications::Entry& entry, int64_t nowMs) { return entry.notification.fireUtcMs <= nowMs; }

} // namespace

NotificationService& NotificationService::Instance() {
    return s_installed ? *s_installed : static_cast<NotificationService&>(SandboxNotifications::Instance());
}

void NotificationService::Install(NotificationService* service) { s_installed = service; }

SandboxNotifications& SandboxNotifications::Instance() {
    static SandboxNotifications service;
    static SandboxNotificationsSystem system;
    static bool ticking = false;
    // Adds the system to the world once, after the constructor has loaded the schedule. The
    // system's own calls to Instance on later frames find the flag set and add nothing.
    if (!ticking) {
        ticking = true;
        World::Instance().AddSystem(SystemOrder::Network + 30, &system);
    }
    return service;
}

SandboxNotifications::SandboxNotifications() {
    Load();
    // What fell due while the game was closed waits in the tray.
    CheckTray();
    // The lambda goes through Instance instead of capturing this. It must not run during
    // construction, because the static service would then be entered again while it is being
    // initialised.
    DeviceSwitches::Instance().AddAction("notifications", {"tap", "clear"}, [](const std::string& word) -> std::string {
        if (word == "tap") return Instance().TapNewest();
        Instance().ClearTray();
        return {};
    });
}

void SandboxNotifications::Load() {
    const auto text = FileIo::Read(DataFolder::File(kFileName));
    if (!text) return;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in the warning below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("notifications sandbox: {} is not a schedule; starting empty", kFileName);
        return;
    }
    // The counter never drops below the first assigned id: a stored 7 becomes 100000, while a
    // stored 100012 is kept.
    m_nextId = std::max(kFirstAssignedId, json.value("nextId", kFirstAssignedId));
    auto readList = [&](const char* key, std::vector<Entry>& into) {
        if (auto it = json.find(key); it != json.end() && it->is_array())
            for (const auto& item : *it)
                if (auto entry = EntryOf(item)) into.push_back(std::move(*entry));
    };
    readList("scheduled", m_scheduled);
    readList("tray", m_tray);
    // The slot was stored in the shape of an entry, so the same reader serves it. It keeps a tap
    // that the game had not yet asked about when it closed.
    if (auto it = json.find("tapped"); it != json.end())
        if (auto entry = EntryOf(*it)) m_tapped = AsReceived(*entry);
    if (auto it = json.find("channels"); it != json.end() && it->is_array())
        for (const auto& item : *it)
            if (item.is_object())
                m_channels.push_back({item.value("id", std::string()), item.value("name", std::string()),
                                      item.value("description", std::string())});
}

void SandboxNotifications::Save() const {
    nlohmann::json json = nlohmann::json::object();
    json["nextId"] = m_nextId;
    json["channels"] = nlohmann::json::array();
    for (const auto& channel : m_channels)
        json["channels"].push_back({{"id", channel.id}, {"name", channel.name}, {"description", channel.description}});
    json["scheduled"] = nlohmann::json::array();
    for (const auto& entry : m_scheduled) json["scheduled"].push_back(ToJson(entry));
    json["tray"] = nlohmann::json::array();
    for (const auto& entry : m_tray) json["tray"].push_back(ToJson(entry));
    if (m_tapped) {
        Entry tapped;
        tapped.id = m_tapped->id;
        // The fire time is a filler 0, because AsReceived does not read it when the slot is
        // loaded.
        tapped.notification = {m_tapped->title, m_tapped->text, 0, m_tapped->intentData};
        json["tapped"] = ToJson(tapped);
    }
    const std::string folder = DataFolder::File("notifications");
    // The file lies in a subfolder, which has to exist before the write. A failed write is only
    // logged, and the state in memory stays as it is.
    DataFolder::MakeFolder(folder);
    if (!FileIo::WriteAtomic(DataFolder::File(kFileName), json.dump()))
        Log::Warning("notifications sandbox: could not write {}", kFileName);
}

void SandboxNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
    if (auto it = std::find_if(m_channels.begin(), m_channels.end(), same); it != m_channels.end()) *it = channel;
    else m_channels.push_back(channel);
    Save();
}

int SandboxNotifications::Send(const LocalNotification& notification, const std::string& channel) {
    // The counter moves past ids still scheduled or in the tray. If the game itself chose 100000
    // and that is still scheduled, the first Send answers 100001 and leaves the counter at 100002.
    int id = m_nextId++;
    // An assigned id never lands on one the game chose itself.
    while (Status(id) != NotificationStatus::None) id = m_nextId++;
    m_scheduled.push_back({id, false, channel, notification});
    Save();
    return id;
}

void SandboxNotifications::SendWithExplicitId(const LocalNotification& notification, const std::string& channel, int id) {
    m_scheduled.push_back({id, true, channel, notification});
    Save();
}

void SandboxNotifications::Cancel(int id) {
    auto withId = [id](const Entry& entry) { return entry.id == id; };
    const size_t before = m_scheduled.size() + m_tray.size();
    std::erase_if(m_scheduled, withId);
    std::erase_if(m_tray, withId);
    // Erasing can only shrink the lists, so an equal total means the id was unknown and the file
    // is left alone. A notification already tapped is in neither list and stays available to
    // TakeOpenedFrom.
    if (m_scheduled.size() + m_tray.size() != before) Save();
}

void SandboxNotifications::CancelAll() {
    m_scheduled.clear();
    m_tray.clear();
    Save();
}

NotificationStatus SandboxNotifications::Status(int id) const {
    auto withId = [id](const Entry& entry) { return entry.id == id; };
    // Several entries may share an explicit id. One still scheduled wins over one in the tray, so
    // Delivered means that nothing more is pending under the id.
    if (std::any_of(m_scheduled.begin(), m_scheduled.end(), withId)) return NotificationStatus::Scheduled;
    if (std::any_of(m_tray.begin(), m_tray.end(), withId)) return NotificationStatus::Delivered;
    return NotificationStatus::None;
}

std::optional<ReceivedNotification> SandboxNotifications::TakeOpenedFrom() {
    if (!m_tapped) return std::nullopt;
    // Emptied before the save, so the file no longer holds the tap and the next start does not
    // answer it again.
    auto opened = std::exchange(m_tapped, std::nullopt);
    Save();
    return opened;
}

std::string SandboxNotifications::TapNewest() {
    // Brings in what is due but not yet moved, so that it can be tapped too.
    CheckTray();
    if (m_tray.empty()) return "no notification in the tray";
    // Newest goes by fire time, not by position in the tray. Among equal times, max_element gives
    // the one nearest the front.
    auto newest = std::max_element(m_tray.begin(), m_tray.end(), [](const Entry& a, const Entry& b) {
        return a.notification.fireUtcMs < b.notification.fireUtcMs;
    });
    // Copied out before the erase invalidates the iterator. An earlier tap that was not taken yet
    // is replaced.
    m_tapped = AsReceived(*newest);
    m_tray.erase(newest);
    Save();
    return {};
}

void SandboxNotifications::ClearTray() {
    m_tray.clear();
    Save();
}

void SandboxNotifications::CheckTray() {
    const int64_t now = Clock::Instance().UtcMilliseconds();
    bool moved = false;
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        if (Due(*it, now)) {
            m_tray.push_back(std::move(*it));
            // erase answers the following element, so the iterator advances in the other branch
            // only.
            it = m_scheduled.erase(it);
            moved = true;
        } else {
            ++it;
        }
    }
    if (moved) Save();
}

void SandboxNotifications::SetInFront(bool inFront) {
    // Coming back: what fell due while away is in the tray, not handed to the game.
    if (inFront && !m_inFront) CheckTray();
    m_inFront = inFront;
}

void SandboxNotifications::Tick() {
    if (!m_inFront || m_scheduled.empty()) return;
    const int64_t now = Clock::Instance().UtcMilliseconds();
    std::vector<Entry> due;
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        if (Due(*it, now)) {
            // Due entries are taken out before any listener runs, because a listener may send or
            // cancel and so change m_scheduled during the walk.
            due.push_back(std::move(*it));
            it = m_scheduled.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    Save();
    // Handed over in order of fire time; the stable sort keeps entries with equal times in the
    // order they were scheduled.
    std::stable_sort(due.begin(), due.end(),
                     [](const Entry& a, const Entry& b) { return a.notification.fireUtcMs < b.notification.fireUtcMs; });
    for (const Entry& entry : due) {
        // Copied for each call, so a listener that replaces itself is not destroyed while running,
        // and the next entry goes to the new one. With no listener set, the entry is dropped.
        Received listener = m_listener;
        if (listener) listener(AsReceived(entry));
    }
}

namespace {

struct LocalMinute {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    bool operator==(const LocalMinute&) const = default;
};

std::optional<LocalMinute> ParseLocalMinute(const std::string& text) {
    LocalMinute at;
    char tail = 0;
    // The trailing %c catches leftovers: "2026-01-05T21:46" fills five fields and passes, while
    // "2026-01-05T21:46Z" fills six and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &at.year, &at.month, &at.day, &at.hour, &at.minute, &tail) != 5)
        return std::nullopt;
    return at;
}

} // namespace

void SandboxNotifications::RegisterDrive(DriveRegistry& registry) {
    // Makes the service now, so that its `device notifications` action is declared before a script
    // uses it.
    Instance();
    registry.AddCondition("notifications", [](DriveArgs& args) -> DriveCondition {
        const int count = args.Integer("the number scheduled");
        args.End();
        return [count](DriveContext&) -> DriveCheck {
            const size_t scheduled = Instance().Scheduled().size();
            return {scheduled == static_cast<size_t>(count), std::to_string(scheduled) + " scheduled"};
        };
    });
    registry.AddCondition("notification", [](DriveArgs& args) -> DriveCondition {
        const std::string when = args.Word("a local time, 2026-01-05T21:46");
        const auto at = ParseLocalMinute(when);
        if (!at) args.Fail("'" + when + "' is not a local time like 2026-01-05T21:46");
        const std::string text = args.Word("a text of the title");
        args.End();
        return [at = *at, when, text](DriveContext&) -> DriveCheck {
            std::string seen;
            for (const Entry& entry : Instance().Scheduled()) {
                const LocalDateTime local = Clock::Instance().ToLocal(entry.notification.fireUtcMs);
                const LocalMinute minute{local.year, local.month, local.day, local.hour, local.minute};
                // Seconds play no part: an entry firing at 21:46:30 local time matches 21:46.
                if (minute == at && entry.notification.title.find(text) != std::string::npos) return {true, {}};
                // Remembers a title at the right minute with the wrong text, so the failure
                // message can tell a wrong title from an empty minute.
                if (minute == at) seen = entry.notification.title;
            }
            return {false, seen.empty() ? "nothing scheduled at " + when : "at " + when + " only \"" + seen + "\""};
        };
    });
}

} // namespace brindle
