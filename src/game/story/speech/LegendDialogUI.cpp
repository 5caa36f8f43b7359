/*
 * Shows and hides the story's dialogue boxes and types their text. In the shared box, ShowContent
 * dresses, measures and places the box, optionally animates it open, then ShowDialogContent starts
 * the typewriter; WhenRevealed runs the caller's end action and brings up the tap tip. A tap
 * during typing cuts the reveal short, and HideContent fades and shrinks the box. The speaking,
 * thinking and narration boxes differ here in how Face turns them. The phone-call box goes its own
 * way: it types into one of two texts and neither resizes nor moves.
 */
#include "game/story/speech/LegendDialogUI.h"

#include "game/playerdata/PrefsUtils.h"
#include "game/ui/widgets/Typewriter.h"

#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace brindle {

namespace {

// The three box types register the same inherited fields, so one generic function serves their
// differently typed field lists. A field added to the shared box needs its entry here once.
void DescribeBox(auto& f) {
    f.Add("bgRT", &LegendDialogBox::bgRT)
        .Add("bgImg", &LegendDialogBox::bgImg)
        .Add("bgDialogSprite", &LegendDialogBox::bgDialogSprite)
        .Add("content", &LegendDialogBox::content)
        .Add("SkipIconBtn", &LegendDialogBox::SkipIconBtn)
        .Add("SkipTextBtn", &LegendDialogBox::SkipTextBtn)
        .Add("arrowImg", &LegendDialogBox::arrowImg)
        .Add("heroName", &LegendDialogBox::heroName)
        .Add("nameBg", &LegendDialogBox::nameBg)
        .Add("nameBgSprite", &LegendDialogBox::nameBgSprite)
        .Add("guideGo", &LegendDialogBox::guideGo);
}

constexpr float kTipBob = 5.f;
constexpr float kNameRise = 30.f;   // the name tag sits across the bubble's top edge
constexpr float kTipBobSeconds = 0.5f;
constexpr float kCloseSeconds = 0.3f;
constexpr float kCloseFadeSeconds = 0.2f;
// The text starts fading first and the frame follows 0.1 s later: the background is gone at 0.1 +
// 0.2 = 0.3 s and the box has shrunk at 0.1 + 0.3 = 0.4 s.
constexpr float kCloseDelay = 0.1f;


void SetAlpha(Graphic* graphic, float alpha) {
    if (graphic) graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
}

} // namespace

BRINDLE_REGISTER_COMPONENT(LegendDialogUI, "LegendDialogUI", [](FieldList<LegendDialogUI>& f) { DescribeBox(f); });
BRINDLE_REGISTER_COMPONENT(LegendDialogUI4Think, "LegendDialogUI4Think", [](FieldList<LegendDialogUI4Think>& f) { DescribeBox(f); });
BRINDLE_REGISTER_COMPONENT(LegendDialogUI4Narration, "LegendDialogUI4Narration",
                           [](FieldList<LegendDialogUI4Narration>& f) { DescribeBox(f); });

BRINDLE_REGISTER_COMPONENT(LegendDialogUI4PhoneCall, "LegendDialogUI4PhoneCall", [](FieldList<LegendDialogUI4PhoneCall>& f) {
    f.Add("content4LeadingRole", &LegendDialogUI4PhoneCall::content4LeadingRole)
        .Add("content4OtherRole", &LegendDialogUI4PhoneCall::content4OtherRole)
        .Add("heroImg", &LegendDialogUI4PhoneCall::heroImg)
        .Add("heroBgImg", &LegendDialogUI4PhoneCall::heroBgImg);
});

// Measures by writing the text into the real label in a fully transparent colour, counting the
// lines it wraps to and putting the old text back. The result therefore depends on the label's
// present width and font. An empty text counts as one line, so the box never collapses: 3 lines at
// 40 give 120, none give 40.
float LegendDialogUIBase::GetTextPreferedHeight(Label& content, const std::string& contentText, float lineHeight) {
    const std::string saved = content.Text();
    content.SetText("<color=#00000000>" + Typewriter::TrimTag(contentText) + "</color>");
    const int lines = content.LineCount();
    content.SetText(saved);
    return static_cast<float>(std::max(1, lines)) * lineHeight;
}

void LegendDialogUIBase::AdjustWorldPos(Node& rect, int idx) {
    // The box keeps its corner inside the story canvas: moved up or down, never sideways.
    Node* root = &rect;
    while (root->Parent()) root = root->Parent();
    Vec3 corners[4];
    rect.WorldCorners(corners);
    // The corner is compared in the root's own space, and the shift found there is added to the
    // box's anchored position as it is, which fits while no node between them is scaled or turned.
    // With the root's top at 640 and the corner at 700, the box moves by -60.
    const Vec3 local = root->InverseTransformPoint(corners[std::clamp(idx, 0, 3)]);
    const Rect area = root->GetRect();
    float shift = 0.f;
    if (local.y > area.y + area.height) shift = area.y + area.height - local.y;
    else if (local.y < area.y) shift = area.y - local.y;
    if (shift != 0.f) rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0.f, shift));
}

void LegendDialogBox::OnCreate() {
    GetNode().SetActive(false);
    if (Node* guide = guideGo.TryGet()) guide->SetActive(false);
}

void LegendDialogBox::ShowContent(const LegendSpeech& speech, const std::string& characterName, LegendSpeechPosition position,
                                  bool withShowingAnimation, bool selections, std::function<void()> endAction) {
    hasSelections = selections;
    GetNode().SetActive(true);
    if (Node* guide = guideGo.TryGet()) guide->SetActive(false);
    ShowTapToContinue(false, LegendTapTipsType::TapToContinueTipsTypeIcon);
    // This is a plain pointer into the speech, read again when the reveal ends and on taps, so the
    // speech has to outlive the line's time on screen.
    currentContentText = speech.dialog.get();
    if (!currentContentText) return;
    const LegendDialog& dialog = *currentContentText;
    m_text = dialog.LocalizationText();
    const Layout layout = BoxLayout();

    Node& box = GetNode();
    // The position is set afresh for each line, which also takes back the shift AdjustWorldPos
    // gave the box for the line before.
    box.SetAnchoredPosition({0.f, dialog.positionVerticalOffset + kDefaultPosY});
    if (Image* bg = bgImg.TryGet()) {
        // The dialog's own background counts if it is both switched on and named; otherwise the
        // box's default is used. If that is empty too, the present picture stays. The name tag's
        // background below follows the same rule.
        const std::string& sprite = dialog.changeDialogBackground && !dialog.dialogBackgroundSprite.empty() ? dialog.dialogBackgroundSprite : bgDialogSprite;
        if (!sprite.empty()) bg->SetSprite(Sprites::Find(sprite));
        // A narration box without words shows no caption.
        bg->GetNode().SetActive(HasName() || !m_text.empty() || dynamic_cast<LegendDialogUI4Think*>(this));
    }
    if (HasName()) {
        if (Image* arrow = arrowImg.TryGet()) arrow->GetNode().SetActive(!dialog.hideArrow);
        if (Node* tag = nameBg.TryGet()) {
            tag->SetActive(!dialog.hideName);
            const std::string& sprite = dialog.changeDialogBackground && !dialog.dialogNameBgSprite.empty() ? dialog.dialogNameBgSprite : nameBgSprite;
            if (Image* image = tag->GetComponent<Image>(); image && !sprite.empty()) image->SetSprite(Sprites::Find(sprite));
        }
        const std::string name = dialog.LocalizationHeroName();
        // A name written in the dialog wins over the character's name handed in by the caller.
        if (Label* label = heroName.TryGet()) label->SetText(name.empty() ? characterName : name);
    }
    if (Typewriter* writer = content.TryGet()) {
        writer->ClearText();
        // HideContent leaves the label faded to zero, so without this the next line would be typed
        // invisibly.
        if (Label* label = writer->GetNode().GetComponent<Label>()) SetAlpha(label, 1.f);
    }
    // Has to come after the arrow was switched on or off above, because the speaking box's Face
    // places the arrow only while it is active.
    Face(position);

    // No room is kept where the tap tip will not appear: beside selections, or when the story
    // advances by itself.
    const bool roomForTip = !hasSelections && LegendConfig::InteractionMode != LegendInteractionType::Auto;
    float textHeight = kLineHeight;
    if (Typewriter* writer = content.TryGet())
        if (Label* label = writer->GetNode().GetComponent<Label>()) textHeight = GetTextPreferedHeight(*label, m_text, kLineHeight);
    // Two lines of 40 with 60 of padding and 30 for the tip, for example, make a box 170 high.
    const float h = textHeight + layout.contentVerticalPadding + (roomForTip ? layout.tapToContinuePadding : 0.f);
    // The final height is applied even if the box is about to open from its small size, since
    // AdjustWorldPos must judge the corner where it will end up.
    box.SetSizeWithCurrentAnchors(1, h);
    AdjustWorldPos(box, layout.keepInViewCorner);

    Ref<LegendDialogBox> self(*this);
    // Holds a Ref rather than this, because it may run after the opening animation, when the box
    // could be gone; the text is then not started.
    auto start = [self, endAction] {
        if (LegendDialogBox* b = self.TryGet()) b->ShowDialogContent(endAction);
    };
    if (!withShowingAnimation) {
        start();
        return;
    }
    box.SetSizeWithCurrentAnchors(1, layout.noContentHeight);
    if (Node* bgNode = bgRT.TryGet()) bgNode->SetActive(true);
    Image* bg = bgImg.TryGet();
    SetAlpha(bg, 0.f);
    CanvasGroup* nameGroup = nameBg.TryGet() ? nameBg.TryGet()->GetComponent<CanvasGroup>() : nullptr;
    if (nameGroup) nameGroup->alpha = 0.f;
    Image* arrow = arrowImg.TryGet();
    SetAlpha(arrow, 0.f);
    // An opening or closing still under way is ended first, or two sequences would pull at the
    // same alphas and size.
    m_sequence.Kill();
    m_sequence = Tween::Sequence();
    if (bg) m_sequence.Join(Tween::Fade(Ref<Graphic>(*bg), 1.f, kOpenSeconds).SetEase(Ease::OutCubic));
    if (arrow) m_sequence.Join(Tween::Fade(Ref<Graphic>(*arrow), 1.f, kOpenSeconds).SetEase(Ease::InOutCubic));
    if (nameGroup) m_sequence.Join(Tween::Fade(Ref<CanvasGroup>(*nameGroup), 1.f, kOpenSeconds).SetEase(Ease::InOutCubic));
    m_sequence.Join(Tween::Size(Ref<Node>(box), Vec2(box.SizeDelta().x, h), kGrowSeconds).SetEase(Ease::InOutCubic));
    m_sequence.SetOwner(*this);
    // Typing waits for the longest of the joined tweens, so no text appears in a box that is still
    // growing.
    m_sequence.OnComplete(start);
}

void LegendDialogBox::ShowDialogContent(std::function<void()> endAction) {
    // The action and the flag are set before the typewriter is asked, since a reveal that finishes
    // at once calls WhenRevealed straight away, and it needs both.
    m_typewriteEndAction = std::move(endAction);
    isTypewriting = true;
    Typewriter* writer = content.TryGet();
    if (!writer) {
        WhenRevealed();
        return;
    }
    Ref<LegendDialogBox> self(*this);
    writer->ShowText(m_text, [self] {
        if (LegendDialogBox* b = self.TryGet()) b->WhenRevealed();
    }, true, false);
}

// Reached from the typewriter's callback and directly from a tap. The action is taken out of the
// member before it runs, so a second arrival finds none and cannot end the speech twice. The tip
// follows the action and reads currentContentText afresh; a narration box without words gets no
// tip.
void LegendDialogBox::WhenRevealed() {
    isTypewriting = false;
    if (auto end = std::move(m_typewriteEndAction)) {
        m_typewriteEndAction = nullptr;
        end();
    }
    if (!currentContentText) return;
    const bool show = LegendConfig::InteractionMode != LegendInteractionType::Auto && (HasName() || !m_text.empty());
    ShowTapToContinue(show, currentContentText->tapToContinueTipsType);
}

// Answers whether the tap was used. While a line is being typed the tap speeds it up and is used;
// in automatic mode, or once the line is out, it is not.
bool LegendDialogBox::OnHandleClickEvent() {
    if (isTypewriting && currentContentText && m_typewriteEndAction && LegendConfig::InteractionMode != LegendInteractionType::Auto) {
        const bool toNextLine = HasName() && currentContentText->tapToContinue2NextLine;
        if (Typewriter* writer = content.TryGet()) {
            Ref<LegendDialogBox> self(*this);
            // With toNextLine the reveal stays animated, so isTypewriting holds until the callback
            // and another tap can come back here. Without it the text comes out whole, and the
            // check after the call covers the case where the callback has not already run
            // WhenRevealed.
            writer->ShowText(m_text, [self] {
                if (LegendDialogBox* b = self.TryGet()) b->WhenRevealed();
            }, toNextLine, toNextLine);
            // A whole reveal calls back at once only when it is not animated.
            if (!toNextLine && isTypewriting) WhenRevealed();
        } else {
            WhenRevealed();
        }
        return true;
    }
    // Stops a guide that is still waiting. The preference is written only when the guide appears,
    // so a guide stopped early does not count as seen. One already on screen stays until the next
    // ShowContent hides it.
    m_guide.Stop();
    return false;
}

void LegendDialogBox::ShowTapToContinue(bool show, LegendTapTipsType type) {
    Node* icon = SkipIconBtn.TryGet();
    Node* text = SkipTextBtn.TryGet();
    if (!show || hasSelections) {
        if (icon) icon->SetActive(false);
        if (text) text->SetActive(false);
    } else {
        if (icon) icon->SetActive(type == LegendTapTipsType::TapToContinueTipsTypeIcon);
        if (text) text->SetActive(type == LegendTapTipsType::TapToContinueTipsTypeText);
        // The bobbing loops without end, so the old tween has to go before a new one starts on the
        // same icon. The icon is also put back at its low point, or the new swing would start from
        // wherever the old one stopped.
        m_tip.Kill();
        if (icon && type == LegendTapTipsType::TapToContinueTipsTypeIcon) {
            const float low = BoxLayout().tipLowY;
            icon->SetAnchoredPosition({icon->AnchoredPosition().x, low});
            m_tip = Tween::MoveAnchored(Ref<Node>(*icon), Vec2(icon->AnchoredPosition().x, low + kTipBob), kTipBobSeconds)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetOwner(*this);
        }
    }
    // The tap guide, once a device, for the first speaking box of a run.
    if (HasName() && !PrefsUtils::GetBool(kGuidedKey, false) && !hasClickGuidedTriggered) {
        // Set before the wait begins: this method runs several times per line, also for hiding,
        // and the preference is not written until kGuideDelay has passed. Without the flag each
        // call in between would start another guide.
        hasClickGuidedTriggered = true;
        m_guide = StartRoutine(IShowGuide());
    }
}

Routine LegendDialogBox::IShowGuide() {
    co_await Wait(kGuideDelay);
    if (Node* guide = guideGo.TryGet()) guide->SetActive(true);
    PrefsUtils::SetBool(kGuidedKey, true);
}

void LegendDialogBox::HideContent(std::function<void()> endAction) {
    // Typing is stopped first, so no new letters come out while the text fades.
    if (Typewriter* writer = content.TryGet()) writer->StopRoutines("reveal");
    ShowTapToContinue(false, LegendTapTipsType::TapToContinueTipsTypeIcon);
    m_sequence.Kill();
    m_sequence = Tween::Sequence();
    Label* label = content.TryGet() ? content.TryGet()->GetNode().GetComponent<Label>() : nullptr;
    if (label) m_sequence.Join(Tween::Fade(Ref<Graphic>(*label), 0.f, kCloseSeconds).SetEase(Ease::InOutCubic));
    Node& box = GetNode();
    m_sequence.Insert(kCloseDelay, Tween::Size(Ref<Node>(box), Vec2(box.SizeDelta().x, BoxLayout().noContentHeight), kCloseSeconds));
    if (Image* bg = bgImg.TryGet())
        m_sequence.Insert(kCloseDelay, Tween::Fade(Ref<Graphic>(*bg), 0.f, kCloseFadeSeconds).SetEase(Ease::InOutCubic));
    if (Image* arrow = arrowImg.TryGet()) m_sequence.Join(Tween::Fade(Ref<Graphic>(*arrow), 0.f, kCloseFadeSeconds).SetEase(Ease::InOutCubic));
    if (Node* tag = nameBg.TryGet())
        if (CanvasGroup* group = tag->GetComponent<CanvasGroup>())
            m_sequence.Join(Tween::Fade(Ref<CanvasGroup>(*group), 0.f, kCloseFadeSeconds).SetEase(Ease::InOutCubic));
    m_sequence.SetOwner(*this);
    Ref<LegendDialogBox> self(*this);
    // The text is cleared before endAction runs; the other way round, a line that endAction starts
    // in this box would be wiped.
    m_sequence.OnComplete([self, endAction = std::move(endAction)] {
        if (LegendDialogBox* b = self.TryGet())
            if (Typewriter* writer = b->content.TryGet()) writer->ClearText();
        if (endAction) endAction();
    });
}

// Left is the special case and any other position gets the unmirrored box. The name tag and the
// arrow take opposite top corners: for Left the tag hangs on the right and the arrow on the left.
// The tag's pivot equals its anchor, so its own corner sits 44 inside the box's edge and 30 above
// the top.
void LegendDialogUI::Face(LegendSpeechPosition position) {
    const bool left = position == LegendSpeechPosition::Left;
    if (Image* bg = bgImg.TryGet()) bg->GetNode().SetLocalScale({left ? -1.f : 1.f, 1.f, 1.f});
    if (Node* tag = nameBg.TryGet()) {
        const Vec2 corner = left ? Vec2(1.f, 1.f) : Vec2(0.f, 1.f);
        tag->SetAnchors(corner, corner);
        tag->SetPivot(corner);
        tag->SetAnchoredPosition(left ? Vec2(-44.f, kNameRise) : Vec2(44.f, kNameRise));
    }
    if (Image* arrow = arrowImg.TryGet(); arrow && arrow->GetNode().ActiveSelf()) {
        Node& node = arrow->GetNode();
        // The pointer stands on the box's top edge, its foot tucked under the bubble.
        const Vec2 corner = left ? Vec2(0.f, 1.f) : Vec2(1.f, 1.f);
        node.SetAnchors(corner, corner);
        node.SetPivot({corner.x, 0.f});
        // The two offsets are not mirror images because the flip turns about the pivot: for Left
        // the arrow has a left pivot and negative scale, so it reaches leftwards from x = 140;
        // otherwise it reaches leftwards from 66 inside the right edge. Its foot is 14 below the
        // top in both cases.
        node.SetAnchoredPosition(left ? Vec2(140.f, -14.f) : Vec2(-66.f, -14.f));
        node.SetLocalScale({left ? -1.f : 1.f, 1.f, 1.f});
    }
}

void LegendDialogUI4Think::Face(LegendSpeechPosition position) {
    // This picture is flipped for Right, while the narration box's is flipped for Left, so the two
    // cannot share one rule.
    if (Image* bg = bgImg.TryGet()) bg->GetNode().SetLocalScale({position == LegendSpeechPosition::Right ? -1.f : 1.f, 1.f, 1.f});
}

void LegendDialogUI4Narration::Face(LegendSpeechPosition position) {
    if (Image* bg = bgImg.TryGet()) bg->GetNode().SetLocalScale({position == LegendSpeechPosition::Left ? -1.f : 1.f, 1.f, 1.f});
}

// ---- Phone-call box --------------------------------------------------------------------------

void LegendDialogUI4PhoneCall::OnEnable() {
    // ShowHero switches the pictures on but not off again, so a call starts without them here and
    // they stay from the first line that shows them.
    for (Image* image : {heroImg.TryGet(), heroBgImg.TryGet()})
        if (image) image->GetNode().SetActive(false);
    if (Image* image = heroImg.TryGet()) image->GetNode().SetLocalScale(Vec3(1.f));
}


// Picks the text that the rest of the box works on through curContent, so it has to run before the
// typewriter is fetched. A speech without a dialog counts as the other role's. An empty sprite
// name leaves the picture as it was.
void LegendDialogUI4PhoneCall::ShowHero(const LegendSpeech& speech) {
    const bool lead = speech.dialog && speech.dialog->showAvatar;
    if (Typewriter* writer = content4LeadingRole.TryGet()) writer->GetNode().SetActive(lead);
    if (Typewriter* writer = content4OtherRole.TryGet()) writer->GetNode().SetActive(!lead);
    curContent = lead ? content4LeadingRole : content4OtherRole;
    if (!lead || !speech.foreground) return;
    Image* avatar = heroImg.TryGet();
    Image* avatarBg = heroBgImg.TryGet();
    if (avatar) avatar->GetNode().SetActive(true);
    if (avatarBg) avatarBg->GetNode().SetActive(true);
    if (const std::string sprite = speech.foreground->GetHeroSprite(); avatar && !sprite.empty()) avatar->SetSprite(Sprites::Find(sprite));
    if (const std::string bg = speech.foreground->GetHeroAvatarBg(); avatarBg && !bg.empty()) avatarBg->SetSprite(Sprites::Find(bg));
}

void LegendDialogUI4PhoneCall::ShowContent(const LegendSpeech& speech, const std::string&, LegendSpeechPosition, bool, bool,
                                           std::function<void()> endAction) {
    GetNode().SetActive(true);
    curContentText = speech.dialog.get();
    ShowHero(speech);
    Typewriter* writer = curContent.TryGet();
    typewriteEndAction = std::move(endAction);
    // With nothing to type into or no dialog, the end action runs at once, so the story does not
    // wait for a reveal that cannot come.
    if (!writer || !curContentText) {
        if (auto end = std::move(typewriteEndAction)) end();
        return;
    }
    // Set before ShowText, so that a callback arriving during the call leaves it false rather than
    // being overwritten.
    isTypewriting = true;
    Ref<LegendDialogUI4PhoneCall> self(*this);
    writer->ShowText(curContentText->LocalizationText(), [self] {
        LegendDialogUI4PhoneCall* box = self.TryGet();
        if (!box) return;
        box->isTypewriting = false;
        if (auto end = std::move(box->typewriteEndAction)) {
            box->typewriteEndAction = nullptr;
            end();
        }
    }, true);
}

bool LegendDialogUI4PhoneCall::OnHandleClickEvent() {
    if (!isTypewriting || LegendConfig::InteractionMode == LegendInteractionType::Auto || !curContentText) return false;
    // The whole line at once; the typewriter's end then runs the end action.
    if (Typewriter* writer = curContent.TryGet()) writer->ShowText(curContentText->LocalizationText(), {}, false);
    // The reveal started by the tap was given an empty callback, so the flag and the end action
    // are settled here, once, instead of by the typewriter.
    isTypewriting = false;
    if (auto end = std::move(typewriteEndAction)) {
        typewriteEndAction = nullptr;
        end();
    }
    return true;
}

void LegendDialogUI4PhoneCall::HideContent(std::function<void()> endAction) {
    isTypewriting = false;
    // The line's own end action is dropped, so a reveal still running cannot end a speech that is
    // being closed; what follows is left to the endAction passed in here.
    typewriteEndAction = nullptr;
    Typewriter* writer = curContent.TryGet();
    Label* label = writer ? writer->GetNode().GetComponent<Label>() : nullptr;
    if (!label) {
        if (endAction) endAction();
        return;
    }
    Tween::Fade(Ref<Graphic>(*label), 0.f, kHideSeconds).SetOwner(*this).OnComplete([endAction] {
        if (endAction) endAction();
    });
}

} // namespace brindle
