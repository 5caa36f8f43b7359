// The race's ranking toast: a strip with a rival's podium place, name, avatar and score slides
// across the merge screen and closes itself after three seconds.
#pragma once

#include "game/competitions/MatchModel.h"
#include "game/ui/BaseDialog.h"

#include "engine/tween/Tween.h"

#include <functional>

namespace brindle {

class UIActivityToast : public BaseDialog {
public:
    static constexpr int FormId = 11007;
    static constexpr float kShowSeconds = 3.f;
    static constexpr float kBadgeSeconds = 0.3f;
    static constexpr float kSlideSeconds = 1.5f;
    static constexpr float kCountSeconds = 0.3f;
    std::string_view TypeName() const override { return "UIActivityToast"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    SequenceHandle sequence;
    std::function<void()> releaseAction;
    int m_finishCount = 0;
    TusslePlayer m_TusslePlayer;
    float times = 0.f;
    bool update = false;
};

} // namespace brindle
