// The server copy of four design tables, as GET "/configurations" would answer it: one array of
// plain records per table, keyed by the table's name, each record keyed by column names. The
// copy is switched off (the tables always come from their files), so it is read and never put
// in place of a table.
#pragma once

#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRActivityShow.h"
#include "game/tables/rows/DRGamePass.h"
#include "game/tables/rows/DRItemIAP.h"

#include <string_view>
#include <vector>

namespace brindle {

struct RemoteTableData {
    std::vector<DRActivityInfo::RMActivityInfo> ActivityInfo;
    std::vector<DRActivityShow::RMActivityShow> ActivityShow;
    std::vector<DRGamePass::RMGamePass> GamePass;
    std::vector<DRItemIAP::RMItemIAP> ItemIAP;

    // Reads a JSON object with those four keys. A missing key or a key that holds no array gives
    // an empty list, a missing column its empty value; text that is no JSON object gives nothing.
    static RemoteTableData FromJson(std::string_view json);
};

} // namespace brindle
