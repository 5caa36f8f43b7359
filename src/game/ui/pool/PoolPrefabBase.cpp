/*
 * Gives pooled objects their default hooks, which tie the node's active state to its use: inactive
 * once made, active while handed out, inactive again when returned.
 */
#include "game/ui/pool/PoolPrefabBase.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ActivatablePoolPrefabBase, "ActivatablePoolPrefabBase", [](FieldList<ActivatablePoolPrefabBase>& f) {
    f.Add("AssetId", &ActivatablePoolPrefabBase::AssetId)
        .Add("PoolCount", &ActivatablePoolPrefabBase::PoolCount)
        .Add("Resident", &ActivatablePoolPrefabBase::Resident);
});

// PrefabPool calls this once for each new copy, before the copy enters Free or is handed out.
void ActivatablePoolPrefabBase::OnInit(PoolManager&) { GetNode().SetActive(false); }
void ActivatablePoolPrefabBase::OnSpawn(PoolManager&) { GetNode().SetActive(true); }
void ActivatablePoolPrefabBase::OnDeSpawn(PoolManager&) { GetNode().SetActive(false); }

} // namespace brindle
