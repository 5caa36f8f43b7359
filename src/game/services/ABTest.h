// Diverts the player into an A/B experiment: a share of players take part and are spread evenly
// over its groups, the rest get group 0. The group is kept in the local preferences under the
// experiment's diversion key and reported once to usage analytics. Draws come from the seeded
// "abtest" stream, so a run with a given seed diverts alike.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class ABTest {
public:
    static constexpr std::string_view kEvent = "game_exp";
    static constexpr const char* kStream = "abtest";

    void triggerDiversion(std::string_view diversion, int totalExpNum, int flowPercent);
    // A stored group other than 0 (a player once left out is diverted again).
    bool BelongsToExperiment(std::string_view diversion) const;
    int GetParamValue(std::string_view diversion, int defaultValue) const;
};

} // namespace brindle
