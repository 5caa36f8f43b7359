// The discover hub's own guide question: whether the home's unlock flow already counts a mode as
// met (played once, or its own lesson done), so the hub's lessons go only to a player who never
// tried the mode.
#pragma once

#include "framework/BehaviourTree.h"

namespace brindle {

class CheckFunctionEnabled final : public BtCondition {
public:
    int activityId = 0;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

} // namespace brindle
