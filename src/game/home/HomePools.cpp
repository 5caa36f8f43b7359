#include "game/home/HomePools.h"

#include "game/core/AssetTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <string>

namespace brindle {

namespace {
// A pooled template by its asset-table entry ("home/HomeEntrance#12010"); ids the table lacks
// fall back to the kit's effects folder, as the pool manager does on its own.
std::unique_ptr<Node> LoadByAssetTable(int assetId) {
    std::string path = "ui/effects/" + std::to_string(assetId);
    if (const auto info = AssetTable::AssetInfoByAssetID(assetId))
        path = info->ResourceDir().empty() ? info->NameWithoutExtension() : info->ResourceDir() + "/" + info->NameWithoutExtension();
    std::vector<TemplateError> errors;
    const auto loaded = TemplateLibrary::Instance().Load(path, errors);
    for (const TemplateError& error : errors) Log::Error("pool template {}: {}", assetId, error.Text());
    return loaded ? CloneDetached(loaded->Prototype()) : nullptr;
}
} // namespace

void HomePools::InstallTemplateLoader() { PoolManager::SetTemplateLoader(&LoadByAssetTable); }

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
