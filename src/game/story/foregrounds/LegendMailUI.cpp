/*
 * Types a letter or a text card into its labels and turns taps into the end of the speech. Both
 * components take their record from the speech's prefabData in StartPrefab, keep a raw pointer
 * into it and hold the end action until a tap spends it. The letter moves through Body, Signature
 * and Shown, each step started when the typewriter before it reports back; the card needs just one
 * typing flag. EndPrefab then reports completion, for the card after a fade.
 */
#include "game/story/foregrounds/LegendMailUI.h"

#include "game/story/assets/LegendRecords.h"
#include "game/ui/widgets/Typewriter.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <stdexcept>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendMailUI, "LegendMailUI", [](FieldList<LegendMailUI>& f) {
    f.Add("mailContent", &LegendMailUI::mailContent).Add("signName", &LegendMailUI::signName);
});
BRINDLE_REGISTER_COMPONENT(LegendTransitionUI, "LegendTransitionUI", [](FieldList<LegendTransitionUI>& f) {
    f.Add("typewriter", &LegendTransitionUI::typewriter).Add("contentBg", &LegendTransitionUI::contentBg);
});

// ---- Letter ----------------------------------------------------------------------------------

void LegendMailUI::StartPrefab(const LegendSpeech& speech, const LegendSpeech*, std::function<void()> endAction) {
    m_mail = speech.foreground ? dynamic_cast<const LegendMail*>(speech.foreground->prefabData.get()) : nullptr;
    if (!m_mail) throw std::runtime_error("a letter's prefabData must be a LegendMail");
    m_typewriteEndAction = std::move(endAction);
    // The signature is emptied first, since it is typed after the body and its old text would show
    // until then.
    if (Typewriter* sign = signName.TryGet()) sign->ClearText();
    ShowMailContent(true);
}

void LegendMailUI::ShowMailContent(bool anim) {
    isTypewriting = Body;
    Typewriter* body = mailContent.TryGet();
    if (!body) return TypeSignature(anim);
    Ref<LegendMailUI> self(*this);
    // The callback goes on only while the state is still Body, so a body that finishes late cannot
    // start the signature a second time. The Ref covers a letter destroyed in the meantime.
    body->ShowText(m_mail->LocalizationText(), [self, anim] {
        if (LegendMailUI* mail = self.TryGet(); mail && mail->isTypewriting == Body) mail->TypeSignature(anim);
    }, anim);
}

void LegendMailUI::TypeSignature(bool anim) {
    isTypewriting = Signature;
    Typewriter* sign = signName.TryGet();
    if (!sign) {
        isTypewriting = Shown;
        return;
    }
    Ref<LegendMailUI> self(*this);
    sign->ShowText(m_mail->LocalizationSignName(), [self] {
        if (LegendMailUI* mail = self.TryGet()) mail->isTypewriting = Shown;
    }, anim);
}

bool LegendMailUI::OnHandleClickEvent() {
    // In Auto mode a tap during the body is not taken. While the signature types, neither branch
    // matches, so the tap returns false there too.
    if (isTypewriting == Body && m_mail && m_typewriteEndAction && LegendConfig::InteractionMode != LegendInteractionType::Auto) {
        // Both at once: the body, then the signature.
        ShowMailContent(false);
        return true;
    }
    if (isTypewriting == Shown && m_typewriteEndAction) {
        // The action is moved out and the member cleared before the call, so a tap that arrives
        // from within it finds nothing to run again.
        auto end = std::move(m_typewriteEndAction);
        m_typewriteEndAction = nullptr;
        end();
        return true;
    }
    return false;
}

void LegendMailUI::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    if (endCompletedAction) endCompletedAction();
}

// ---- Text card -------------------------------------------------------------------------------

void LegendTransitionUI::StartPrefab(const LegendSpeech& speech, const LegendSpeech*, std::function<void()> endAction) {
    m_endAction = std::move(endAction);
    autoEnd = speech.isAutoEnd;
    // Set before ShowText, whose callback clears the flag once the text has been typed.
    typewriting = true;
    m_transition = speech.foreground ? dynamic_cast<const LegendTransition*>(speech.foreground->prefabData.get()) : nullptr;
    if (!m_transition) throw std::runtime_error("a text card's prefabData must be a LegendTransition");
    if (Node* bg = contentBg.TryGet()) bg->SetActive(m_transition->showContentBg);
    Typewriter* writer = typewriter.TryGet();
    if (!writer) {
        typewriting = false;
        return;
    }
    Ref<LegendTransitionUI> self(*this);
    writer->ShowText(m_transition->LocalizationContent(), [self] {
        if (LegendTransitionUI* card = self.TryGet()) card->typewriting = false;
    }, true);
}

bool LegendTransitionUI::OnHandleClickEvent() {
    if (!m_transition) return false;
    if (typewriting) {
        // The whole text is set without animation and with no callback, so the flag is cleared by
        // hand below.
        if (Typewriter* writer = typewriter.TryGet()) writer->ShowText(m_transition->LocalizationContent(), {}, false);
        typewriting = false;
        return true;
    }
    if (!autoEnd && m_endAction) {
        auto end = std::move(m_endAction);
        m_endAction = nullptr;
        end();
        return true;
    }
    return false;
}

void LegendTransitionUI::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    // The fade works on the label beside the typewriter; without one the speech completes at once.
    Label* label = typewriter.TryGet() ? typewriter.TryGet()->GetNode().GetComponent<Label>() : nullptr;
    if (!label) {
        if (endCompletedAction) endCompletedAction();
        return;
    }
    Tween::Fade(Ref<Graphic>(*label), 0.f, kFadeSeconds).SetOwner(*this).OnComplete([endCompletedAction] {
        if (endCompletedAction) endCompletedAction();
    });
}

} // namespace brindle
