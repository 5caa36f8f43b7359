/*
 * Plays a fixed, timed scene on a phone: two shakes, the screen and its clock fading in, then a
 * message bubble sliding into place. StartPrefab hides those parts and queues the run as one tween
 * sequence whose last step calls ShowBubble. ShowBubble starts a second sequence, which ends by
 * running the m_endAction stored at the start. EndPrefab has nothing to close and reports
 * completion at once.
 */
#include "game/story/foregrounds/LegendPhoneShakeUI.h"

#include "game/story/foregrounds/LegendMsgUI.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"


namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendPhoneShakeUI, "LegendPhoneShakeUI", [](FieldList<LegendPhoneShakeUI>& f) {
    f.Add("screen", &LegendPhoneShakeUI::screen).Add("msgBubble", &LegendPhoneShakeUI::msgBubble)
        .Add("dateText", &LegendPhoneShakeUI::dateText).Add("timeText", &LegendPhoneShakeUI::timeText);
});

// ---- Vibrating phone -------------------------------------------------------------------------

void LegendPhoneShakeUI::StartPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endAction) {
    m_endAction = std::move(endAction);
    Image* face = screen.TryGet();
    if (face) {
        face->GetNode().SetActive(true);
        face->SetColor(Color::White().WithAlpha(0.f));
    }
    if (Node* bubble = msgBubble.TryGet()) {
        std::vector<Label*> labels;
        bubble->GetComponentsInChildren<Label>(labels, true);
        for (Label* label : labels) LegendShowEmoji(label);
        bubble->SetActive(false);
    }
    for (Label* label : {dateText.TryGet(), timeText.TryGet()})
        if (label) label->SetColor(label->GetColor().WithAlpha(0.f));

    const Ref<Node> self(GetNode());
    // One shake lasts 0.5 + 0.04 + 8 x 0.08 + 0.04 = 1.22 s. The swing count is even, so the yoyo
    // comes back to +kTilt and the last short tween just levels the phone.
    auto shake = [&](SequenceHandle& sequence) {
        sequence.AppendInterval(kPause);
        sequence.Append(Tween::Rotate(self, Vec3(0.f, 0.f, kTilt), kTiltSeconds).SetEase(Ease::Linear));
        sequence.Append(Tween::Rotate(self, Vec3(0.f, 0.f, -kTilt), kSwingSeconds).SetEase(Ease::Linear).SetLoops(kSwings, LoopType::Yoyo));
        sequence.Append(Tween::Rotate(self, Vec3(0.f), kTiltSeconds).SetEase(Ease::Linear));
    };
    auto sequence = Tween::Sequence();
    shake(sequence);
    shake(sequence);
    sequence.AppendInterval(kPause);
    // A missing screen still takes its 0.3 s, so the bubble comes 2 x 1.22 + 0.5 + 0.3 + 0.3 =
    // 3.54 s after the start either way.
    if (face) sequence.Append(Tween::Fade(Ref<Graphic>(*face), 1.f, kLightSeconds));
    else sequence.AppendInterval(kLightSeconds);
    for (Label* label : {dateText.TryGet(), timeText.TryGet()})
        if (label) sequence.Join(Tween::Fade(Ref<Graphic>(*label), 1.f, kLightSeconds));
    sequence.AppendInterval(kLightSeconds);
    sequence.AppendCallback([this] { ShowBubble(); });
    sequence.SetOwner(*this);
}

void LegendPhoneShakeUI::ShowBubble() {
    Node* bubble = msgBubble.TryGet();
    auto sequence = Tween::Sequence();
    if (bubble) {
        // The bubble's own position is read before it is moved, because that is where the slide
        // has to end.
        const Vec2 to = bubble->AnchoredPosition();
        bubble->SetActive(true);
        bubble->SetAnchoredPosition({0.f, -208.f});
        sequence.Append(Tween::MoveAnchored(Ref<Node>(*bubble), to, kBubbleSeconds));
        LegendFades::In(*bubble, kBubbleSeconds, *this);
    }
    sequence.AppendInterval(kEndAfterBubble);
    sequence.AppendCallback([this] {
        // The member is emptied before the call, so an end action that stores a new one here does
        // not have it wiped afterwards.
        if (auto end = std::move(m_endAction)) {
            m_endAction = nullptr;
            end();
        }
    });
    sequence.SetOwner(*this);
}

void LegendPhoneShakeUI::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    if (endCompletedAction) endCompletedAction();
}

} // namespace brindle
