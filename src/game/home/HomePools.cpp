#include "game/home/HomePools.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/pool/PoolManager.h"

#include <algorithm>
#include <string>

namespace brindle {

void HomePools::Register() {
    PoolManager* pools = PoolManager::Check();
    auto add = [pools](int assetId, const std::string& name) {
        if (assetId <= 0) return;
        if (std::find(pools->PoolKeys.begin(), pools->PoolKeys.end(), assetId) != pools->PoolKeys.end()) return;
        pools->Configure(assetId, kPoolSize, false, name);
    };
    // PENDING(ui): these move to the home feature's pool file once the pool manager reads one.
    add(kCurrencyBar, "CasualCurrencyGroup");
    if (const auto* table = DataTables::Main().GetDataTable<DRActivityInfo>())
        for (const auto& row : table->GetAllDataRows()) {
            add(row->EntrancePrefab(), "Entrance_" + std::to_string(row->EntrancePrefab()));
            add(row->MergeEntrancePrefab(), "Entrance_" + std::to_string(row->MergeEntrancePrefab()));
        }
}

} // namespace brindle
