#include "game/services/ServicesDrive.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"

#include "device/ads/SandboxAds.h"
#include "device/notifications/SandboxNotifications.h"
#include "device/webview/SandboxWebView.h"

#include "game/playerdata/RequestManager.h"

#include "engine/platform/WebLink.h"
#include "device/analytics/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveRegistry.h"

#include <utility>
#include <vector>

namespace brindle {

namespace {

DriveCondition EventRecorded(DriveArgs& args) {
    const std::string name = args.Word("an event name");
    std::vector<std::pair<std::string, std::string>> wanted;
    while (!args.AtEnd()) {
        const std::string pair = args.Word("KEY=VALUE");
        const size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) args.Fail("'" + pair + "' is not KEY=VALUE");
        wanted.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    }
    return [name, wanted](DriveContext&) -> DriveCheck {
        std::string seen;
        int sameName = 0;
        for (const auto& entry : AnalyticsSink::Instance().Recent()) {
            if (entry.service != AnalyticsSink::Service::Usage || entry.name != name) continue;
            ++sameName;
            bool all = true;
            for (const auto& [key, value] : wanted) {
                const AnalyticsValue* got = entry.params.Find(key);
                if (!got || AnalyticsText::Of(*got) != value) all = false;
            }
            if (all) return {true, {}};
        }
        if (sameName) return {false, std::to_string(sameName) + " \"" + name + "\" event(s) without those values"};
        const auto& recent = AnalyticsSink::Instance().Recent();
        for (size_t i = recent.size() > 8 ? recent.size() - 8 : 0; i < recent.size(); ++i)
            if (recent[i].service == AnalyticsSink::Service::Usage) seen += (seen.empty() ? "" : ", ") + recent[i].name;
        return {false, "no such event; last seen: " + (seen.empty() ? std::string("none") : seen)};
    };
}

// `no-event NAME [KEY=VALUE...]`: no such event was recorded (the failure names the one that was).
DriveCondition NoEventRecorded(DriveArgs& args) {
    DriveCondition recorded = EventRecorded(args);
    return [recorded](DriveContext& context) -> DriveCheck {
        const DriveCheck check = recorded(context);
        return {!check.holds, check.holds ? "such an event was recorded" : std::string()};
    };
}

// `item ID N`: the user save holds N of that item.
DriveCondition ItemHeld(DriveArgs& args) {
    const int id = args.Integer("an item id");
    const int count = args.Integer("a count");
    args.End();
    return [id, count](DriveContext&) -> DriveCheck {
        const UserProxy* user = ProxyManager::userProxy();
        if (!user) return {false, "no user save yet"};
        const int held = user->ItemCount(id);
        return {held == count, "item " + std::to_string(id) + " is " + std::to_string(held)};
    };
}

// `grant ID N`: gives the player N of the item through the user save, as a reward would. Right
// after a start it waits (up to a minute of frames) for the save to be loaded.
DriveTask Grant(DriveArgs& args) {
    const int id = args.Integer("an item id");
    const int count = args.Integer("a count");
    args.End();
    constexpr int kMaxFramesWaiting = 3600;
    return [id, count, waited = 0](DriveContext&) mutable -> DriveStep {
        UserProxy* user = ProxyManager::userProxy();
        if (!user) return ++waited < kMaxFramesWaiting ? DriveStep::Running() : DriveStep::Fail("no user save after a minute");
        if (!user->AddItem(id, count, true, "drive")) return DriveStep::Fail("item " + std::to_string(id) + " was not granted");
        return DriveStep::Done();
    };
}

// `allow error "TEXT"`: from now on an error line holding TEXT is expected and fails nothing
// (a script that takes the game server away expects the failed calls' lines); `allow error off`
// expects none again.
DriveTask AllowError(DriveArgs& args) {
    const std::string text = args.Word("the text of the errors to expect, or off");
    args.End();
    return [text](DriveContext&) -> DriveStep {
        static std::vector<std::string> allowed;
        static const int listening = Log::AddCallback([](LogLevel level, std::string_view message, std::string_view) {
            if (level != LogLevel::Error) return;
            for (const std::string& part : allowed)
                if (message.find(part) != std::string_view::npos) return Log::ExpectErrors(1);
        });
        (void)listening;
        if (text == "off") allowed.clear();
        else allowed.push_back(text);
        return DriveStep::Done();
    };
}

} // namespace

void RegisterServicesDriveForms(DriveRegistry& registry) {
    // The advert stand-in is made now, so that its knobs answer from a script's first line.
    SandboxAds::Instance();
    SandboxNotifications::RegisterDrive(registry);
    SandboxWebView::RegisterDrive(registry);
    // A scripted run never starts the desktop's browser; the links it opens are logged.
    WebLink::SetTestMode(true);
    registry.AddCondition("token-unlogged", [](DriveArgs& args) -> DriveCondition {
        args.End();
        return [](DriveContext& context) -> DriveCheck {
            const std::string token = RequestManager::GetToken();
            if (token.empty()) return {false, "no token yet"};
            return {!context.LogContains(token), "a log line holds the token"};
        };
    });
    registry.AddCommand("allow", [](DriveArgs& args) {
        if (args.Word("error") != "error") args.Fail("allow error \"TEXT\" or allow error off");
        return AllowError(args);
    });
    registry.AddCondition("event", EventRecorded);
    registry.AddCondition("no-event", NoEventRecorded);
    registry.AddCondition("item", ItemHeld);
    registry.AddCommand("grant", Grant);
}

} // namespace brindle
