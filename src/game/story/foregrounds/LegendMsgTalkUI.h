// A scripted talk: a chat whose messages are laid out in its template, shown one after another
// after their delays; its button ends the speech.
#pragma once

#include "game/story/stage/LegendUI.h"

#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace brindle {

class Node;

class LegendMsgTalkUI final : public LegendPrefabUI {
public:
    static constexpr float kButtonFadeSeconds = 0.3f;
    std::string_view TypeName() const override { return "LegendMsgTalkUI"; }

    Ref<Node> nextSpeechButton;
    // The message objects in order: the children of msgRoot.
    Ref<Node> msgRoot;
    // Written in the template as numbers separated by commas.
    std::string delays;
    std::string scrollDowns;
    std::vector<float> delayList;
    std::vector<float> scrollDownList;
    Ref<Node> ScrollContent;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;

    // The wait before message i (or before the button, at the message count); missing entries wait 0.
    static float DelayAt(const std::vector<float>& delays, size_t index);
    static std::vector<float> ParseList(const std::string& text);

private:
    Routine ShowMessageGradually();
    std::function<void()> m_endAction;
};

} // namespace brindle
