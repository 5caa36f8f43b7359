// The letter of a speech and the text card between scenes: Prefab foregrounds that type their
// words themselves. A tap while they type shows everything at once; a tap once all shows ends the
// speech (unless the speech ends by itself).
#pragma once

#include "game/story/stage/LegendUI.h"

#include "engine/object/Ref.h"

#include <functional>

namespace brindle {

class Node;
class Typewriter;
struct LegendMail;
struct LegendTransition;

class LegendMailUI final : public LegendPrefabUI {
public:
    std::string_view TypeName() const override { return "LegendMailUI"; }
    enum Typing { NotStarted = 0, Body = 1, Signature = 2, Shown = 3 };

    Ref<Typewriter> mailContent;
    Ref<Typewriter> signName;
    int isTypewriting = NotStarted;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;
    bool OnHandleClickEvent() override;

private:
    void ShowMailContent(bool anim);
    void TypeSignature(bool anim);
    const LegendMail* m_mail = nullptr;
    std::function<void()> m_typewriteEndAction;
};

class LegendTransitionUI final : public LegendPrefabUI {
public:
    static constexpr float kFadeSeconds = 0.3f;
    std::string_view TypeName() const override { return "LegendTransitionUI"; }

    Ref<Typewriter> typewriter;
    Ref<Node> contentBg;
    bool typewriting = false;
    bool autoEnd = false;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;
    bool OnHandleClickEvent() override;

private:
    const LegendTransition* m_transition = nullptr;
    std::function<void()> m_endAction;
};

} // namespace brindle
