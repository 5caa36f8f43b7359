/*
 * Draws a group for an experiment key, stores it in the preferences and records it as a usage
 * event. The stored number is the only state kept between calls, so a later call for the same key
 * draws again only if that number is absent, 0 or -1.
 */
#include "game/services/ABTest.h"

#include "game/services/LumoSDK.h"
#include "game/services/Usage.h"

#include "game/playerdata/PrefsUtils.h"

#include "engine/core/Log.h"
#include "engine/random/Random.h"

namespace brindle {

bool ABTest::BelongsToExperiment(std::string_view diversion) const {
    const int group = GetParamValue(diversion, -1);
    return group != -1 && group != 0;
}

int ABTest::GetParamValue(std::string_view diversion, int defaultValue) const {
    return PrefsUtils::IsExist(diversion) ? PrefsUtils::GetInt(diversion, defaultValue) : defaultValue;
}

void ABTest::triggerDiversion(std::string_view diversion, int totalExpNum, int flowPercent) {
    if (!diversion.empty() && BelongsToExperiment(diversion)) {
        Log::Info("abtest has trigger : {}", diversion);
        return;
    }
    if (diversion.empty()) return Log::Error("abtest invalid diversion : {}", diversion);
    if (totalExpNum < 2) return Log::Error("abtest invalid exp num : {}", totalExpNum);
    if (flowPercent < 0 || flowPercent > 100) return Log::Error("abtest invalid flow percent : {}", flowPercent);

    RandomStream& random = Random::Stream(kStream);
    const int r = random.Range(0, 100);
    // With flowPercent 30 a first draw of 29 takes part and 30 gets group 0; at 0 percent nobody
    // takes part. The second draw is made only for those taking part, so the stream advances by
    // one or two steps.
    const int group = r < flowPercent ? random.Range(1, totalExpNum + 1) : 0;
    PrefsUtils::SetInt(diversion, group);
    Log::Info("abtest trigger : {}", group);

    AnalyticsParams params;
    params.Set("exp_name", std::string(diversion));
    params.Set("exp_id", group);
    LumoSDK::Usage().record(kEvent, params);
}

} // namespace brindle
