/*
 * Drives the backdrop of a dialog through its life: OnInit records its template colour and wires
 * the tap, OnOpen fades it to its resting strength, and Close fades it to nothing. All strengths
 * are fractions of the recorded alpha. Subclasses hook in through virtual calls made in a fixed
 * order while opening.
 */
#include "game/ui/BaseDialog.h"

#include "game/ui/GuiEventListener.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"

namespace brindle {

namespace {

// Looks at direct children only and stops at the first one named "Mask"; null when there is none
// or it has no Image.
Image* MaskOf(Node& root) {
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i).Name() == "Mask") return root.Child(i).GetComponent<Image>();
    return nullptr;
}

} // namespace

void BaseDialog::OnInit(const UserData& userData) {
    GuiForm::OnInit(userData);
    if (Image* mask = MaskOf(GetNode())) {
        // Taken before any fade has changed the alpha, so reopening starts from the template's
        // colour.
        m_maskColor = mask->GetColor();
        // The listener holds a Ref and not a bare this, so a tap after the dialog is gone does
        // nothing.
        Ref<BaseDialog> self(*this);
        GuiEventListener::Get(mask->GetNode()).onClick = [self](Node& clicked) {
            if (BaseDialog* dialog = self.TryGet()) dialog->OnClickMask(clicked);
        };
    }
}

void BaseDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    BeforeScaleAnimation(userData);
    if (OnOpenAction) OnOpenAction();
    AnimationFinish = false;
    m_Mask = MaskOf(GetNode());
    if (m_Mask) {
        // The backdrop comes in at 0.9 of its resting strength and settles there; the template's
        // own colour sets how dark that strength is.
        Color c = m_maskColor;
        // With a template alpha of 0.8 the backdrop starts at 0.72 and settles at about 0.794.
        c.a = m_maskColor.a * 0.9f;
        m_Mask->SetColor(c);
        Tween::Fade(Ref<Graphic>(*m_Mask), m_maskColor.a * maskBgAlpha, 0.06f);
    }
    // Called directly, so with this base version AnimationFinish is true again when OnOpen
    // returns.
    OnCompleteScale();
}

void BaseDialog::OnCompleteScale() {
    if (Node* panel = m_Panel.TryGet()) panel->SetLocalScale({1.f, 1.f, 1.f});
    AnimationFinish = true;
}

void BaseDialog::Close(bool ignoreFade) {
    GuiForm::Close(ignoreFade);
    if (m_Mask && !m_Mask->IsDestroyed()) {
        Color c = m_Mask->GetColor();
        // Sets the resting strength first, so the fade out starts there even if the dialog closes
        // during its fade in.
        c.a = m_maskColor.a * maskBgAlpha;
        m_Mask->SetColor(c);
        Tween::Fade(Ref<Graphic>(*m_Mask), 0.f, 0.3f);
    }
}

void BaseDialogUpdatePerSec::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseDialog::OnUpdate(elapseSeconds, realElapseSeconds);
    // The sum is tested before time is added, so the call comes on the frame after it passes one
    // second, and the excess is dropped.
    if (_timeTick > 1.f) {
        _timeTick = 0.f;
        UpdatePerSecond();
    } else {
        _timeTick += Clock::Instance().DeltaTime();
    }
}

} // namespace brindle
