// The vibrating phone: a Prefab foreground that shakes twice, lights its screen and shows the
// message bubble, then ends its speech by itself 2 s later. Taps are not used.
#pragma once

#include "game/story/stage/LegendUI.h"

namespace brindle {

class Image;
class Label;
class Node;

class LegendPhoneShakeUI final : public LegendPrefabUI {
public:
    static constexpr float kPause = 0.5f;
    static constexpr float kTilt = 1.5f;
    static constexpr float kTiltSeconds = 0.04f;
    static constexpr float kSwingSeconds = 0.08f;
    static constexpr int kSwings = 8;
    static constexpr float kLightSeconds = 0.3f;
    static constexpr float kBubbleSeconds = 0.3f;
    static constexpr float kEndAfterBubble = 2.f;
    std::string_view TypeName() const override { return "LegendPhoneShakeUI"; }

    Ref<Image> screen;
    Ref<Node> msgBubble;
    Ref<Label> dateText;
    Ref<Label> timeText;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;

private:
    void ShowBubble();
    std::function<void()> m_endAction;
};

} // namespace brindle
