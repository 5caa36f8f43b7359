/*
 * Puts a spawned entrance's whole node tree on the base UI layer and ignores activity data and
 * minute ticks.
 */
#include "game/home/BaseEntrance.h"

#include "game/core/CUtility.h"
#include "game/tables/Constant.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(BaseEntrance, "BaseEntrance", [](FieldList<BaseEntrance>& f) {
    f.Add("AssetId", &PoolPrefabBase::AssetId);
});

void BaseEntrance::OnSpawn(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnSpawn(ppm);
    GetNode().SetLayerRecursively(Constant::Layer::BaseUILayerId());
}

void BaseEntrance::SetData(std::shared_ptr<const DRActivityInfo>, bool, bool, RedDotType) {}

// The callback is dropped uncalled, so nothing may wait on it unless an override runs it.
void BaseEntrance::OnOneMinuteEvent(std::function<void()>) {}

} // namespace brindle
