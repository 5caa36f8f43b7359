#include "game/services/ServicesDrive.h"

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

} // namespace

void RegisterServicesDriveForms(DriveRegistry& registry) { registry.AddCondition("event", EventRecorded); }

} // namespace brindle
