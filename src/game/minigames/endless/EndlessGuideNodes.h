// The endless guide's own steps: one guided drop (the piece, the preview, the holes, the paw and
// the hint of a step, ending when the drop has resolved) and the guide's end, which makes the
// game a normal one.
#pragma once

#include "game/home/tutorial/TutorialTypes.h"

#include "framework/BehaviourTree.h"

#include <memory>

namespace brindle {

class EndlessSwap final : public BtAction {
public:
    std::shared_ptr<EndTuStepData> guideStep = std::make_shared<EndTuStepData>();
    void Describe(BtParams& p) override;
    std::string Label() const override;

protected:
    void OnExecute(BtContext& context) override;
    void OnFrame(BtContext& context) override;
};

class CompleteEndless final : public BtAction {
public:
    std::string Label() const override { return "完成Endless引导"; }

protected:
    void OnExecute(BtContext& context) override;
};

} // namespace brindle
