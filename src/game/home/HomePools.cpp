#include "game/home/HomePools.h"

#include "game/core/AssetTable.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"

#include <string>

namespace brindle {

namespace {
// A pooled template by its asset-table entry ("home/HomeEntrance#12010"); ids the table lacks
// fall back to the kit's effects folder, as the pool manager does on its own.
std::unique_ptr<Node> LoadByAssetTable(int assetId) {
    const auto info = AssetTable::AssetInfoByAssetID(assetId);
    const std::string path = !info ? "ui/effects/" + std::to_string(assetId)
                             : info->ResourceDir().empty() ? info->NameWithoutExtension()
                                                           : info->ResourceDir() + "/" + info->NameWithoutExtension();
    std::vector<TemplateError> errors;
    const auto loaded = TemplateLibrary::Instance().Load(path, errors);
    // A template the asset table names must load; a missing kit effect is the pool's to report.
    if (info)
        for (const TemplateError& error : errors) Log::Error("pool template {}: {}", assetId, error.Text());
    return loaded ? CloneDetached(loaded->Prototype()) : nullptr;
}
} // namespace

void HomePools::InstallTemplateLoader() { PoolManager::SetTemplateLoader(&LoadByAssetTable); }

} // namespace brindle
