// Feeds arbitrary text to every reader of the game server's answers: the version record in its
// envelope, the device and player record of activation, sign-in's saves, the latest client, the
// rating switch, the server clock, purchase counts, pending server events and the remote table
// copies. Any crash or undefined behaviour is a bug; a refused answer is expected.
#include "FuzzQuiet.h"

#include "game/core/boot/VersionInfo.h"
#include "game/playerdata/LoginRecords.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/ServerEventManager.h"
#include "game/playerdata/ServerRecords.h"
#include "game/tables/RemoteTableData.h"

#include <cstddef>
#include <cstdint>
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
    return 0;
}
