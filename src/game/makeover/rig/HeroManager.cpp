/*
 * Loads the base hero template once, keeps an inactive instance of it under the manager's node,
 * and hands out its skeleton data from there. Init has to run first, and the load is asynchronous,
 * so GetSkeletonData answers null until the renderer has arrived. Stage roots and hero rows don't
 * depend on that load.
 */
#include "game/makeover/rig/HeroManager.h"

#include "game/core/AssetTable.h"
#include "game/core/AssetUtility.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRHeroInfo.h"

#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/object/Fields.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HeroManager, "HeroManager", [](FieldList<HeroManager>&) {});

void HeroManager::Init() {
    if (hasInited) return;
    // Set before the load, so a repeated Init neither starts a second one nor tries again after a
    // missing asset.
    hasInited = true;
    Log::Info("{} Init...", TAG);
    if (!AssetTable::AssetInfoByAssetID(kBaseHeroAssetId)) {
        // A package without the heroine: rigs find only their own skins.
        Log::Warning("{}: no base hero skeleton {}", TAG, kBaseHeroAssetId);
        return;
    }
    Ref<HeroManager> self(*this);
    AssetUtility::LoadGameObjectAsync(kBaseHeroAssetId, [self](AssetUtility::TemplatePtr asset) {
        HeroManager* manager = self.TryGet();
        if (!manager || !asset) return;
        Node& instance = asset->Instantiate(&manager->GetNode());
        if (RigRenderer* renderer = instance.GetComponentInChildren<RigRenderer>(true)) manager->baseSkeletonAnim = Ref<RigRenderer>(*renderer);
        instance.SetActive(false);
    }, {});
}

RigDataPtr HeroManager::GetSkeletonData() const {
    const RigRenderer* renderer = baseSkeletonAnim.TryGet();
    return renderer ? renderer->Data() : nullptr;
}

std::shared_ptr<const DRHeroInfo> HeroManager::GetHeroInfo(int heroId) { return DataTables::Main().GetDataRow<DRHeroInfo>(heroId); }

Node& HeroManager::NewStageRoot(std::string_view name) {
    Node& root = GetNode().AddChild(std::string(name));
    // Counted up before use, so the first stage stands at x 20000 and the second at 40000.
    ++m_stageCount;
    root.SetLocalPosition(Vec3(kStageSpacing * static_cast<float>(m_stageCount), 0.f, 0.f));
    return root;
}

} // namespace brindle
