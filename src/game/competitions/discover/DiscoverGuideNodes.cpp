/*
 * Registers a behaviour-tree condition that passes when the unlock flow reports the activity as
 * enabled; the activityId it asks about is a node parameter.
 */
#include "game/competitions/discover/DiscoverGuideNodes.h"

#include "game/home/UnlockFlowManager.h"

#include "framework/BehaviourTreeAsset.h"

namespace brindle {

BRINDLE_REGISTER_BT_NODE(CheckFunctionEnabled, "CheckFunctionEnabled");

void CheckFunctionEnabled::Describe(BtParams& p) { p.Int("activityId", activityId); }

bool CheckFunctionEnabled::Check(BtContext&) { return UnlockFlowManager::Instance().HasEnable(activityId); }

} // namespace brindle
