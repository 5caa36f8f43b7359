#include "game/services/ServicesDrive.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"

#include "device/analytics/AnalyticsSink.h"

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

// `grant ID N`: gives the player N of the item through the user save, as a reward would.
DriveTask Grant(DriveArgs& args) {
    const int id = args.Integer("an item id");
    const int count = args.Integer("a count");
    args.End();
    return [id, count](DriveContext&) -> DriveStep {
        UserProxy* user = ProxyManager::userProxy();
        if (!user) return DriveStep::Fail("no user save yet");
        if (!user->AddItem(id, count, true, "drive")) return DriveStep::Fail("item " + std::to_string(id) + " was not granted");
        return DriveStep::Done();
    };
}

} // namespace

void RegisterServicesDriveForms(DriveRegistry& registry) {
    registry.AddCondition("event", EventRecorded);
    registry.AddCondition("item", ItemHeld);
    registry.AddCommand("grant", Grant);
}

} // namespace brindle
