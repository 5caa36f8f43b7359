/*
 * Plays a chat whose messages already stand in the template. StartPrefab parses the two comma
 * lists, hides the button and the children of msgRoot, then starts a routine that reveals the
 * children in order, each after its own delay. The button fades in last, and pressing it runs the
 * stored end action once.
 */
#include "game/story/foregrounds/LegendMsgTalkUI.h"

#include "game/story/foregrounds/LegendMsgUI.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <cstdlib>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendMsgTalkUI, "LegendMsgTalkUI", [](FieldList<LegendMsgTalkUI>& f) {
    f.Add("nextSpeechButton", &LegendMsgTalkUI::nextSpeechButton).Add("msgRoot", &LegendMsgTalkUI::msgRoot)
        .Add("delays", &LegendMsgTalkUI::delays).Add("scrollDowns", &LegendMsgTalkUI::scrollDowns)
        .Add("ScrollContent", &LegendMsgTalkUI::ScrollContent);
});

// Blank items are dropped, not read as 0, so later ones move up: "0.5,,2," gives {0.5, 2}. An item
// that does not start with a number reads as 0.
std::vector<float> LegendMsgTalkUI::ParseList(const std::string& text) {
    std::vector<float> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        if (item.find_first_not_of(" ") != std::string::npos) out.push_back(std::strtof(item.c_str(), nullptr));
        start = end + 1;
    }
    return out;
}

float LegendMsgTalkUI::DelayAt(const std::vector<float>& delays, size_t index) { return index < delays.size() ? delays[index] : 0.f; }

void LegendMsgTalkUI::StartPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endAction) {
    m_endAction = std::move(endAction);
    delayList = ParseList(delays);
    scrollDownList = ParseList(scrollDowns);
    if (Node* button = nextSpeechButton.TryGet()) {
        button->SetActive(false);
        if (Button* press = button->GetComponent<Button>()) {
            // Cleared first, so starting the prefab again does not leave two handlers on the
            // button.
            press->onClick.Clear();
            press->onClick.Add(*this, [this] {
                // One press ends the talk; a second comes too late.
                if (auto end = std::move(m_endAction)) {
                    m_endAction = nullptr;
                    end();
                }
            });
        }
    }
    if (Node* root = msgRoot.TryGet()) {
        std::vector<Label*> labels;
        root->GetComponentsInChildren<Label>(labels, true);
        for (Label* label : labels) LegendShowEmoji(label);
        for (size_t i = 0; i < root->ChildCount(); ++i) root->Child(i).SetActive(false);
    }
    StartRoutine(ShowMessageGradually());
}

Routine LegendMsgTalkUI::ShowMessageGradually() {
    Node* root = msgRoot.TryGet();
    const size_t count = root ? root->ChildCount() : 0;
    // With three messages and delays 1, 2, 1, 0.5 the messages appear at 1, 3 and 4 seconds and
    // the button at 4.5.
    for (size_t i = 0; i < count; ++i) {
        co_await Wait(DelayAt(delayList, i));
        // Looked up again after the wait, during which the root or some of its children may have
        // gone.
        root = msgRoot.TryGet();
        if (!root || i >= root->ChildCount()) co_return;
        root->Child(i).SetActive(true);
        // The entry is an absolute vertical position, not a step; messages past the end of the
        // list leave the scroll where it is.
        if (Node* content = ScrollContent.TryGet(); content && i < scrollDownList.size())
            content->SetAnchoredPosition({content->AnchoredPosition().x, scrollDownList[i]});
    }
    co_await Wait(DelayAt(delayList, count));
    if (Node* button = nextSpeechButton.TryGet()) {
        button->SetActive(true);
        LegendFades::In(*button, kButtonFadeSeconds, *this);
    }
}

void LegendMsgTalkUI::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    if (endCompletedAction) endCompletedAction();
}

} // namespace brindle
