// Feeds arbitrary text to every reader of the game server's answers: the version record in its
// envelope, the device and player record of activation, sign-in's saves, the latest client, the
// rating switch, the server clock, purchase counts, pending server events, the remote table
// copies, the inbox and the server's bundles, the leaderboards, the episode ratings and the game
// pass's answers. Any crash or undefined behaviour is a bug; a refused answer is expected.
#include "FuzzQuiet.h"

#include "game/competitions/rank/RankTypes.h"
#include "game/core/boot/VersionInfo.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/playerdata/LoginRecords.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/ServerEventManager.h"
#include "game/playerdata/ServerRecords.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/story/LegendManager.h"
#include "game/tables/RemoteTableData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)brindle::VersionInfo::ParseEnvelope(text);
    if (brindle::ReqActive player; player.FromJson(text)) (void)player.ToJson();
    if (brindle::LoginUserInfo login; login.FromJson(text)) (void)login.Summary();
    (void)brindle::ClientApplication{}.FromJson(text);
    (void)brindle::ScoreConfigData{}.FromJson(text);
    (void)brindle::CurTimeData{}.FromJson(text);
    std::vector<brindle::PurchasedCount> counts;
    (void)brindle::ReadPurchasedCounts(text, counts);
    std::vector<brindle::ServerEventData> events;
    (void)brindle::ServerEventData::ListFromJson(text, events);
    (void)brindle::RemoteTableData::FromJson(text);
    (void)brindle::OpR21Activity::ReadAnswer(text);
    (void)brindle::OperatingGiftActivity::ReadBundles(text);
    for (int type = 0; type < brindle::kRankTypeCount; ++type)
        (void)brindle::ParseRankList(text, static_cast<brindle::RankType>(type));
    std::vector<brindle::LegendRatingsData> ratings;
    std::string why;
    (void)brindle::LegendManager::ReadRatings(text, ratings, why);
    (void)brindle::GamePassActivity::ReadOngoingId(text);
    (void)brindle::GamePassActivity::ReadStatusAnswerId(text);
    return 0;
}
