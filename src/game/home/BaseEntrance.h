// The pooled button of one live-ops activity on a bar of the home or merge screen: bound to one
// activity row, it shows the activity's title or countdown, icon, tag, badge and now and then a
// bubble. The base binds nothing and shows nothing; the home entrance and the features' own
// entrances fill the slots below.
#pragma once

#include "game/home/RedDotType.h"
#include "game/ui/pool/PoolPrefabBase.h"

#include <functional>
#include <memory>

namespace brindle {

class DRActivityInfo;

class BaseEntrance : public ActivatablePoolPrefabBase {
public:
    std::string_view TypeName() const override { return "BaseEntrance"; }

    void OnSpawn(PoolManager& ppm) override;

    // Where flies to this entrance aim.
    virtual Node* FlyPoint() { return &GetNode(); }
    virtual void SetData(std::shared_ptr<const DRActivityInfo> info, bool isLeft, bool isCopyComponent,
                         RedDotType redDotType);
    // Refreshes the countdown and state; onComplete, when given, runs after the progress animation.
    virtual void OnOneMinuteEvent(std::function<void()> onComplete);
    virtual void PlayBubbleAni() {}

    const DRActivityInfo* activityInfo() const { return m_info.get(); }
    const std::shared_ptr<const DRActivityInfo>& SharedInfo() const { return m_info; }
    int actId() const { return m_actId; }
    RedDotType redDotType() const { return m_redDotType; }

protected:
    std::shared_ptr<const DRActivityInfo> m_info;
    RedDotType m_redDotType = RedDotType::HomeEntrance;
    int m_actId = -1;
};

} // namespace brindle
