/*
 * Puts the speech player's extra stage views on screen and takes them off again: figures,
 * close-ups, letterbox bars, choices and story or skip buttons. Show methods read a story record,
 * set sizes and sprites at once and then start tweens, while the hiding code mostly runs its
 * callback when the tween ends. Views that can show the player's look reach the rig's texture
 * through LegendPlotManager and its current LegendSpeechUI, and fall back to a sprite when a link
 * in that chain is absent. Object references are fetched with TryGet and tested, so a view may
 * lack optional parts.
 */
#include "game/story/speech/LegendStageViews.h"

#include "game/playerdata/PrefsUtils.h"
#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/speech/LegendSpeechUI.h"
#include "game/story/stage/LegendPlotManager.h"

#include "engine/object/Fields.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"

namespace brindle {

// Only the members listed here go into the engine's field list; running state such as fromPosY is
// left out and starts from its default in the class.
BRINDLE_REGISTER_COMPONENT(LegendHeroUI, "LegendHeroUI", [](FieldList<LegendHeroUI>& f) {
    f.Add("heroImage", &LegendHeroUI::heroImage).Add("inheritObj", &LegendHeroUI::inheritObj).Add("inheritMaskRect", &LegendHeroUI::inheritMaskRect);
});
BRINDLE_REGISTER_COMPONENT(LegendCloseUpUI, "LegendCloseUpUI", [](FieldList<LegendCloseUpUI>& f) {
    f.Add("image", &LegendCloseUpUI::image).Add("mask", &LegendCloseUpUI::mask).Add("undertake", &LegendCloseUpUI::undertake);
});
BRINDLE_REGISTER_COMPONENT(LegendRegionalLookUI, "LegendRegionalLookUI", [](FieldList<LegendRegionalLookUI>& f) {
    f.Add("topMask", &LegendRegionalLookUI::topMask).Add("bottomMask", &LegendRegionalLookUI::bottomMask);
});
BRINDLE_REGISTER_COMPONENT(LegendSelectionUI, "LegendSelectionUI", [](FieldList<LegendSelectionUI>& f) {
    f.Add("button", &LegendSelectionUI::button)
        .Add("text", &LegendSelectionUI::text)
        .Add("skelGuide", &LegendSelectionUI::skelGuide)
        .Add("vipFx", &LegendSelectionUI::vipFx)
        .Add("vipLine", &LegendSelectionUI::vipLine)
        .Add("bgSprite", &LegendSelectionUI::bgSprite)
        .Add("vipBgSprite", &LegendSelectionUI::vipBgSprite);
});
BRINDLE_REGISTER_COMPONENT(LegendBtnUI, "LegendBtnUI", [](FieldList<LegendBtnUI>& f) {
    f.Add("button", &LegendBtnUI::button).Add("text", &LegendBtnUI::text);
});
BRINDLE_REGISTER_COMPONENT(LegendSkipBtn, "LegendSkipBtn", [](FieldList<LegendSkipBtn>& f) { f.Add("btn", &LegendSkipBtn::btn); });
BRINDLE_REGISTER_COMPONENT(LegendSkipBtn2, "LegendSkipBtn2", [](FieldList<LegendSkipBtn2>& f) {
    f.Add("btn", &LegendSkipBtn2::btn).Add("goText", &LegendSkipBtn2::goText).Add("goArrow", &LegendSkipBtn2::goArrow);
});

namespace {

// Climbs the parents to the topmost node, whose size the views use as the size of the whole stage.
// A node without a parent is its own root.
Node& RootOf(Node& node) {
    Node* root = &node;
    while (root->Parent()) root = root->Parent();
    return *root;
}

// Keeps the colour and changes only its alpha. A null graphic is accepted, so callers can pass
// optional parts straight in.
void SetAlpha(Graphic* graphic, float alpha) {
    if (graphic) graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
}
} // namespace

// ---- Hero ------------------------------------------------------------------------------------

void LegendHeroUI::OnCreate() { GetNode().SetActive(false); }

// Measured from the centre, this is where the stage's side edge lies; Show and Hide add
// FROM_POS_X_OFFSET to it to place the figure off stage.
float LegendHeroUI::HalfWidth() const { return RootOf(GetNode()).Size().x * 0.5f; }

// The second version's hero is used only when the running line is version 2 and the foreground has
// one; otherwise the first hero is returned. The result can be null, and the pointer is borrowed
// from the foreground.
const LegendHero* LegendHeroUI::GetForegroundHero(const LegendForeground& foreground) {
    const LegendPlotManager* manager = LegendPlotManager::Instance();
    if (manager && manager->LegendLineVersion == 2 && foreground.heroV2) return foreground.heroV2.get();
    return foreground.hero.get();
}

// Worked example: a figure of 820 by 1410 with horizontal (100, -50) and vertical (200, -300) has
// corners moved by (100, 200) and (-50, -300). The size delta is (-150, -500), so the window is
// 670 by 910, and its centre sits at (25, -50).
void LegendHeroUI::PlaceRigWindow(Node& window, Node& rigView, Vec2 figureSize, Vec2 horizontal, Vec2 vertical) {
    // The window stretches over the figure; its lower-left corner moves by (h.x, v.x), its
    // upper-right one by (h.y, v.y).
    const Vec2 lowerLeft(horizontal.x, vertical.x);
    const Vec2 upperRight(horizontal.y, vertical.y);
    window.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    window.SetPivot({0.5f, 0.5f});
    window.SetSizeDelta(upperRight - lowerLeft);
    window.SetAnchoredPosition((lowerLeft + upperRight) * 0.5f);
    // The rig's view keeps the figure's size and place, so the window only cuts it.
    rigView.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rigView.SetPivot({0.5f, 0.5f});
    rigView.SetSizeDelta(figureSize);
    // The opposite of the window's own offset, so the two cancel out: with the window at (25, -50)
    // the view sits at (-25, 50) inside it and stays centred on the figure.
    rigView.SetAnchoredPosition(-(lowerLeft + upperRight) * 0.5f);
}

// The callback belongs to the slide: it runs when the sequence completes. A call without animation
// only dresses and sizes the figure, leaves its position and scale alone and does not call
// endAction.
void LegendHeroUI::Show(const LegendForeground& foreground, LegendSpeechPosition position, std::function<void()> endAction,
                        bool withAnimation) {
    GetNode().SetActive(true);
    Image* image = heroImage.TryGet();
    if (!image) return;
    Node& figure = image->GetNode();
    // A character who wears the player's look is her rig, drawn live; the others their pictures.
    LegendPlotManager* manager = LegendPlotManager::Instance();
    LegendSpeechUI* player = manager ? manager->CurrentSpeechUI() : nullptr;
    LegendInherit* rigs = player ? player->GetLegendInherit() : nullptr;
    RawImage* rigView = inheritObj.TryGet();
    // The live rig needs the foreground to ask for it, a texture to exist and a view to draw it
    // in. If one of these is absent, the picture branch below is taken.
    const bool wornLook = foreground.useInherit() && rigs && rigs->RigTexture() && rigView;
    Node* window = inheritMaskRect.TryGet();
    // The outermost rig node available is the one switched on and off. The figure is only a
    // placeholder for the case without a rig view, and the test on the next line keeps it from
    // being switched.
    Node& shown = window ? *window : (rigView ? rigView->GetNode() : figure);
    if (rigView) shown.SetActive(wornLook);
    if (wornLook) {
        rigView->texture = rigs->RigTexture();
        image->SetSprite(nullptr);
        // The image component is disabled rather than its node, because that same node is still
        // sized here and moved by the slide.
        image->SetEnabled(false);
        const LegendHero* hero = GetForegroundHero(foreground);
        // The hero's own mask size counts only when both sides are positive; a missing hero or a
        // zero side gives kRigViewSize.
        const Vec2 mask = hero ? hero->inheritMaskSize : Vec2(0.f);
        const Vec2 size = mask.x > 0.f && mask.y > 0.f ? mask : kRigViewSize;
        figure.SetSizeDelta(size);
        if (window) {
            rigView->GetNode().SetActive(true);
            PlaceRigWindow(*window, rigView->GetNode(), size, foreground.inheritMaskHorizontal, foreground.inheritMaskVertical);
        }
    } else {
        const std::string sprite = foreground.GetHeroSprite();
        image->SetSprite(sprite.empty() ? nullptr : Sprites::Find(sprite));
        image->SetEnabled(true);
        // Converts the sprite's size to layout units at 100 per unit: a native width of 600 at 200
        // pixels per unit becomes 300. Without a sprite the whole view is switched off.
        if (const SpritePtr& picture = image->GetSprite()) figure.SetSizeDelta(picture->NativeSize() * 100.f / picture->pixelsPerUnit);
        else GetNode().SetActive(false);
    }
    figure.SetPivot({0.5f, 0.5f});
    if (!withAnimation) return;

    const float w = HalfWidth();
    const float startY = foreground.positionVerticalOffset + FROM_POS_Y;
    const float endY = foreground.positionVerticalOffset + TO_POS_Y;
    // Kept for Hide, which slides the figure out at the height it came in at.
    fromPosY = startY;
    const bool right = position == LegendSpeechPosition::Right;
    // One sign mirrors both the path and the picture. With a half width of 960 the right figure
    // starts at x = 1260 and the left one at -1260; a horizontal offset of 40 ends them at 40 and
    // -40.
    const float side = right ? 1.f : -1.f;
    const Vec3 scale(side, 1.f, 1.f);
    figure.SetLocalPosition({side * (w + FROM_POS_X_OFFSET), startY, 0.f});
    figure.SetLocalScale(scale);
    // An earlier slide must stop first, or two sequences would move the same node at once.
    m_sequence.Kill();
    m_sequence = Tween::Sequence();
    m_sequence.Join(Tween::MoveLocal(Ref<Node>(figure), Vec3(side * (foreground.positionHorizontalOffset + TO_POS_X), endY, 0.f),
                                     LegendHero::HERO_SHOW_TIME));
    m_sequence.SetEase(Ease::InOutCubic).SetOwner(*this);
    m_sequence.OnComplete([endAction = std::move(endAction)] {
        if (endAction) endAction();
    });
}

// The figure leaves on the side given by position, so the caller should pass the side it was shown
// on. Without an image there is nothing to slide and endAction runs at once.
void LegendHeroUI::Hide(LegendSpeechPosition position, std::function<void()> endAction) {
    Image* image = heroImage.TryGet();
    if (!image) {
        if (endAction) endAction();
        return;
    }
    Node& figure = image->GetNode();
    const float side = position == LegendSpeechPosition::Right ? 1.f : -1.f;
    figure.SetLocalScale({side, 1.f, 1.f});
    m_sequence.Kill();
    m_sequence = Tween::Sequence();
    m_sequence.Join(Tween::MoveLocal(Ref<Node>(figure), Vec3(side * (HalfWidth() + FROM_POS_X_OFFSET), fromPosY, 0.f),
                                     LegendHero::HERO_HIDE_TIME));
    m_sequence.SetEase(Ease::InOutCubic).SetOwner(*this);
    // The view may be gone when the slide ends, so the callback holds a Ref and tests it before
    // hiding the node. endAction runs in either case.
    Ref<LegendHeroUI> self(*this);
    m_sequence.OnComplete([self, endAction = std::move(endAction)] {
        if (LegendHeroUI* view = self.TryGet()) view->GetNode().SetActive(false);
        if (endAction) endAction();
    });
}

// ---- Close-up --------------------------------------------------------------------------------

void LegendCloseUpUI::OnCreate() { GetNode().SetActive(false); }

void LegendCloseUpUI::SetOrder(int order) {
    // With a Canvas of its own the view takes the exact order. Without one the order is reduced to
    // two cases: 10 and above passes sibling index -1, anything lower passes 0.
    if (Canvas* canvas = GetNode().GetComponent<Canvas>()) canvas->sortingOrder = order;
    else GetNode().SetSiblingIndex(order >= 10 ? -1 : 0);
}

float LegendCloseUpUI::GetCloseUpScale() {
    // A negative value means not yet worked out. Setting closeUpScale back to -1 makes the next
    // call measure again.
    if (closeUpScale >= 0.f) return closeUpScale;
    const CanvasScaler* scaler = nullptr;
    // Takes the nearest scaler, starting at this node and going up. Without one, or with a
    // reference height that is not positive, the design height is used. A root 1440 high over a
    // reference of 1080 gives about 1.33.
    for (Node* n = &GetNode(); n && !scaler; n = n->Parent()) scaler = n->GetComponent<CanvasScaler>();
    const float reference = scaler && scaler->ReferenceSize().y > 0.f ? scaler->ReferenceSize().y : CanvasScaler::kDesignSize.y;
    closeUpScale = RootOf(GetNode()).Size().y / reference;
    return closeUpScale;
}

// Depends on m_rig, so Show must settle that flag before calling this or Fader. Hide then gets the
// same pair that the last Show used.
Node* LegendCloseUpUI::Mover() const {
    if (m_rig) return mask.TryGet();
    Image* picture = image.TryGet();
    return picture ? &picture->GetNode() : nullptr;
}

Graphic* LegendCloseUpUI::Fader() const {
    if (m_rig) return undertake.TryGet();
    return image.TryGet();
}

void LegendCloseUpUI::Show(const LegendForeground& foreground, bool animation) {
    // Only the address is kept, and Hide reads the exit settings through it, so the foreground
    // must stay alive until Hide has been called.
    plotForeground = &foreground;
    GetNode().SetActive(true);
    Image* picture = image.TryGet();
    // A character who wears the player's look is her rig's picture, seen through a window.
    LegendPlotManager* manager = LegendPlotManager::Instance();
    LegendSpeechUI* player = manager ? manager->CurrentSpeechUI() : nullptr;
    LegendInherit* rigs = player ? player->GetLegendInherit() : nullptr;
    Node* window = mask.TryGet();
    RawImage* rigView = undertake.TryGet();
    m_rig = foreground.useInherit() && rigs && rigs->RigTexture() && window && rigView;
    if (window) window->SetActive(m_rig);
    // closeUpWidth carries three meanings: its size is the width before scaling, a negative sign
    // mirrors the view, and a value within 0.001 of zero keeps the native size. For example, -300
    // at a scale of 1.5 gives a mirrored view 450 wide.
    const float s = GetCloseUpScale() * std::abs(foreground.closeUpWidth);
    const bool ownSize = std::abs(foreground.closeUpWidth) < 1e-3f;
    if (m_rig) {
        if (picture) picture->SetEnabled(false);
        rigView->texture = rigs->RigTexture();
        if (!ownSize) {
            if (foreground.closeUpWidth < 0.f) window->SetLocalScale({-1.f, 1.f, 1.f});
            const float tall = static_cast<float>(LegendInherit::kTextureHeight) / LegendInherit::kTextureWidth;
            // The window shows half the rig view's width and three quarters of its height. With s
            // = 600 the view is 600 wide and the window 300, while the view's height follows the
            // texture's proportions.
            window->SetSizeDelta({s * 0.5f, s * tall * 0.75f});
            rigView->GetNode().SetSizeDelta({s, s * tall});
        }
    } else if (picture) {
        picture->SetEnabled(true);
        picture->SetSprite(Sprites::Find(foreground.closeUp));
        Node& node = picture->GetNode();
        if (const SpritePtr& sprite = picture->GetSprite()) {
            const Vec2 native = sprite->NativeSize() * 100.f / sprite->pixelsPerUnit;
            if (ownSize) node.SetSizeDelta(native);
            else {
                // The height follows the sprite's proportions: a native 800 by 1200 at s = 400
                // becomes 400 by 600.
                node.SetSizeDelta({s, s * native.y / native.x});
                if (foreground.closeUpWidth < 0.f) node.SetLocalScale({-1.f, 1.f, 1.f});
            }
        }
    }
    Node* mover = Mover();
    Graphic* fader = Fader();
    if (!mover) return;
    if (!animation) {
        SetAlpha(fader, 1.f);
        mover->SetAnchoredPosition(foreground.closeUpOffset);
        return;
    }
    // The foreground's own time replaces the default even when it is zero, because the flag
    // decides and not the value.
    const float d = foreground.hasCustomEnterTime ? foreground.customCloseUpEnterTime : LegendHero::CLOSEUP_SHOW_TIME;
    const float delay = foreground.closeUpEnterDelay;
    switch (foreground.closeUpEnterType) {
    case LegendCloseUpEnterType::FadeIn:
        mover->SetAnchoredPosition(foreground.closeUpOffset);
        // The start state is set before the delayed tween is made, so the close-up is already in
        // place but invisible while the delay runs.
        SetAlpha(fader, 0.f);
        if (fader) Tween::Fade(Ref<Graphic>(*fader), 1.f, d).SetDelay(delay).SetOwner(*this);
        break;
    case LegendCloseUpEnterType::MoveIn:
        SetAlpha(fader, 1.f);
        mover->SetAnchoredPosition(foreground.closeUpStartOffset);
        Tween::MoveAnchored(Ref<Node>(*mover), foreground.closeUpOffset, d).SetDelay(delay).SetEase(Ease::InOutCubic).SetOwner(*this);
        break;
    case LegendCloseUpEnterType::ScaleIn:
        mover->SetAnchoredPosition(foreground.closeUpStartOffset);
        SetAlpha(fader, 1.f);
        mover->SetLocalScale({foreground.closeUpStartScale, foreground.closeUpStartScale, 1.f});
        // Scale and movement share duration, delay and linear easing, so they keep step and arrive
        // together.
        Tween::Scale(Ref<Node>(*mover), Vec3(1.f, 1.f, 1.f), d).SetDelay(delay).SetEase(Ease::Linear).SetOwner(*this);
        Tween::MoveAnchored(Ref<Node>(*mover), foreground.closeUpOffset, d).SetDelay(delay).SetEase(Ease::Linear).SetOwner(*this);
        break;
    }
}

void LegendCloseUpUI::Hide(std::function<void()> endAction) {
    Ref<LegendCloseUpUI> self(*this);
    // Shared by the immediate and the animated exits. It empties the picture and window, switches
    // the view off and then calls endAction; if the view is gone, only endAction runs.
    auto finish = [self, endAction] {
        if (LegendCloseUpUI* view = self.TryGet()) {
            if (Image* picture = view->image.TryGet()) {
                picture->SetSprite(nullptr);
                picture->GetNode().SetSizeDelta({0.f, 0.f});
            }
            if (Node* window = view->mask.TryGet()) window->SetSizeDelta({0.f, 0.f});
            view->GetNode().SetActive(false);
        }
        if (endAction) endAction();
    };
    Node* mover = Mover();
    Graphic* fader = Fader();
    if (!mover || !fader || !plotForeground || !plotForeground->closeUpExitAnim) {
        finish();
        return;
    }
    // A close-up that moved in goes back to its start offset; the other enter types, ScaleIn
    // included, fade out.
    if (plotForeground->closeUpEnterType == LegendCloseUpEnterType::MoveIn)
        Tween::MoveAnchored(Ref<Node>(*mover), plotForeground->closeUpStartOffset, LegendHero::CLOSEUP_HIDE_TIME)
            .SetEase(Ease::InOutCubic).SetOwner(*this).OnComplete(finish);
    else
        Tween::Fade(Ref<Graphic>(*fader), 0.f, LegendHero::CLOSEUP_HIDE_TIME).SetOwner(*this).OnComplete(finish);
}

// ---- Regional look ---------------------------------------------------------------------------

void LegendRegionalLookUI::OnCreate() { GetNode().SetActive(false); }

// Changes the heights only, keeps each bar's width and skips a bar that is not set.
void LegendRegionalLookUI::SetHeights(float top, float bottom) {
    if (Node* bar = topMask.TryGet()) bar->SetSizeDelta({bar->SizeDelta().x, top});
    if (Node* bar = bottomMask.TryGet()) bar->SetSizeDelta({bar->SizeDelta().x, bottom});
}

void LegendRegionalLookUI::Show(const LegendSpeech& current, const LegendSpeech* next, const LegendScene* nextScene) {
    endFlag = false;
    // An Exit still waiting from an earlier speech would otherwise switch off the bars this speech
    // is about to show.
    StopAllRoutines();
    if (!current.hasRegionalLook || !current.regionalLook.showRegionalLook) {
        GetNode().SetActive(false);
        return;
    }
    const LegendRegionalLook& look = current.regionalLook;
    const float h = RootOf(GetNode()).Size().y;
    // The bars share what the band leaves free, and the offset shifts it between them. With h =
    // 1080, a height of 600 and an offset of 100, top is 190 and bottom 290, so the band stays 600
    // high and moves up by 50.
    const float top = (h - look.height - look.verticalOffset) / 2.f;
    const float bottom = (h - look.height + look.verticalOffset) / 2.f;
    GetNode().SetActive(true);
    if (look.enterType == LegendRegionalEnterExitType::ExpandShrink) {
        SetHeights(0.f, 0.f);
        if (Node* bar = topMask.TryGet()) Tween::Size(Ref<Node>(*bar), Vec2(bar->SizeDelta().x, top), LegendRegionalLook::ENTER_TIME).SetOwner(*this);
        if (Node* bar = bottomMask.TryGet())
            Tween::Size(Ref<Node>(*bar), Vec2(bar->SizeDelta().x, bottom), LegendRegionalLook::ENTER_TIME).SetOwner(*this);
    } else {
        SetHeights(top, bottom);
    }
    // When the next speech has a regional look of its own, no exit is started and the bars stay up
    // for it.
    const bool nextShows = next && next->hasRegionalLook && next->regionalLook.showRegionalLook;
    if (current.isAutoEnd && !nextShows) {
        // Set only at the last speech of a scene, when a black or white fade leads to the next
        // one.
        const bool fades = !next && nextScene &&
                           (nextScene->transition == LegendTransitionType::BlackFade || nextScene->transition == LegendTransitionType::WhiteFade);
        StartRoutine(Exit(current.autoEndTime, look.exitType, fades));
    }
}

Routine LegendRegionalLookUI::Exit(float autoEndTime, LegendRegionalEnterExitType exitType, bool fadeAfter) {
    if (exitType == LegendRegionalEnterExitType::ExpandShrink) {
        // The wait is shortened by the shrink's own length, so the bars reach zero when
        // autoEndTime is up.
        co_await Wait(autoEndTime - LegendRegionalLook::EXIT_TIME);
        if (Node* bar = topMask.TryGet()) Tween::Size(Ref<Node>(*bar), Vec2(bar->SizeDelta().x, 0.f), LegendRegionalLook::EXIT_TIME).SetOwner(*this);
        if (Node* bar = bottomMask.TryGet()) Tween::Size(Ref<Node>(*bar), Vec2(bar->SizeDelta().x, 0.f), LegendRegionalLook::EXIT_TIME).SetOwner(*this);
        co_await Wait(LegendRegionalLook::EXIT_TIME);
    } else {
        // Here the time is not used: the bars wait for OnEndAction to raise endFlag, then stay for
        // the length of the fade if one follows, so they do not vanish before the stage is
        // covered.
        co_await Until([this] { return endFlag; });
        if (fadeAfter) co_await Wait(LegendSpeechUI::kFadeSeconds);
    }
    GetNode().SetActive(false);
}

// ---- Choices ---------------------------------------------------------------------------------

void LegendSelectionUI::SetSelection(const LegendSelection& selection, std::function<void(const LegendSelection&)> clickAction) {
    // The address is kept and handed to the click action on a press, so the selection must outlive
    // its use by this button.
    m_selection = &selection;
    m_clickAction = std::move(clickAction);
    if (Label* label = text.TryGet()) label->SetText(selection.LocalizationText());
    // A width of zero means the button keeps the width it already has.
    if (selection.width != 0.f) GetNode().SetSizeDelta({selection.width, GetNode().SizeDelta().y});
    if (Image* bg = GetNode().GetComponent<Image>()) {
        const std::string& sprite = selection.forVip ? vipBgSprite : bgSprite;
        if (!sprite.empty()) bg->SetSprite(Sprites::Find(sprite));
    }
    if (Node* fx = vipFx.TryGet()) fx->SetActive(false);
    if (Node* line = vipLine.TryGet()) line->SetActive(false);
    if (Node* guide = skelGuide.TryGet()) guide->SetActive(false);
    free = false;
    if (Button* b = button.TryGet()) b->onClick.Add(*this, [this] { OnPress(); });
    // Two flags guard the hint. The static one is shared by every choice button, so of several
    // buttons set up together only the first starts the wait; the stored one keeps the hint from
    // coming back in later runs.
    if (!PrefsUtils::GetBool(HasLegendSelectionGuided, false) && !hasGuidedTriggered) {
        hasGuidedTriggered = true;
        m_guide = StartRoutine(Guide());
    }
}

Routine LegendSelectionUI::Guide() {
    co_await Wait(kGuideDelay);
    // The wait is over, so the handle is dropped and a later press has no pending routine to stop.
    m_guide = {};
    if (Node* guide = skelGuide.TryGet()) guide->SetActive(true);
    // Stored only once the wait has passed. A press within the three seconds stops the routine
    // first, and the preference stays unset.
    PrefsUtils::SetBool(HasLegendSelectionGuided, true);
}

void LegendSelectionUI::OnPress() {
    m_guide.Stop();
    if (!m_selection) return;
    if (m_clickAction) m_clickAction(*m_selection);
}

void LegendSelectionUI::Show() {
    Image* bg = GetNode().GetComponent<Image>();
    Label* label = text.TryGet();
    // Both parts start from zero alpha, so the fade begins invisible whatever an earlier Hide or
    // Show left behind.
    SetAlpha(bg, 0.f);
    SetAlpha(label, 0.f);
    m_sequence.Kill();
    m_sequence = Tween::Sequence();
    if (bg) m_sequence.Join(Tween::Fade(Ref<Graphic>(*bg), 1.f, kFadeSeconds));
    if (label) m_sequence.Join(Tween::Fade(Ref<Graphic>(*label), 1.f, kFadeSeconds));
    m_sequence.SetEase(Ease::InOutCubic).SetOwner(*this);
}

// Fades from the current alpha, so it can cut into a running Show. The node itself stays active
// afterwards.
void LegendSelectionUI::Hide() {
    m_sequence.Kill();
    m_sequence = Tween::Sequence();
    if (Image* bg = GetNode().GetComponent<Image>()) m_sequence.Join(Tween::Fade(Ref<Graphic>(*bg), 0.f, kFadeSeconds));
    if (Label* label = text.TryGet()) m_sequence.Join(Tween::Fade(Ref<Graphic>(*label), 0.f, kFadeSeconds));
    m_sequence.SetEase(Ease::InOutCubic).SetOwner(*this);
}

void LegendSelectionUI::ShowVipGuide(std::function<void()> complete) {
    // Stops the delayed hint, since this one appears at once. complete is called before this
    // method returns, not after an animation.
    m_guide.Stop();
    if (Node* line = vipLine.TryGet()) line->SetActive(true);
    free = true;
    if (Node* guide = skelGuide.TryGet()) guide->SetActive(true);
    if (complete) complete();
}

// ---- Story button ----------------------------------------------------------------------------

void LegendBtnUI::OnCreate() {
    if (Button* b = button.TryGet()) {
        b->onClick.Clear();
        b->onClick.Add(*this, [this] { OnClick(); });
        // Only the button's node is switched off; Show switches that same node on again.
        b->GetNode().SetActive(false);
    }
}

void LegendBtnUI::Show(const LegendBtn& legendButton, std::function<void()> clickAction) {
    m_clickAction = std::move(clickAction);
    // Presses count from here on, even while the button is still fading in.
    clickable = true;
    Button* b = button.TryGet();
    if (!b) return;
    Node& node = b->GetNode();
    if (Label* label = text.TryGet()) {
        label->SetText(legendButton.ButtonLocalizationText());
        label->SetFontSize(static_cast<float>(legendButton.buttonTextSize));
    }
    // The record sets the width and the vertical place; the height and the horizontal place keep
    // their present values.
    node.SetSizeDelta({legendButton.buttonWidth, node.SizeDelta().y});
    node.SetAnchoredPosition({node.AnchoredPosition().x, legendButton.buttonOffsetY});
    node.SetActive(true);
    Image* image = node.GetComponent<Image>();
    SetAlpha(image, 0.f);
    SetAlpha(text.TryGet(), 0.f);
    m_sequence.Kill();
    m_sequence = Tween::Sequence();
    if (image) m_sequence.Join(Tween::Fade(Ref<Graphic>(*image), 1.f, kFadeSeconds));
    if (Label* label = text.TryGet()) m_sequence.Join(Tween::Fade(Ref<Graphic>(*label), 1.f, kFadeSeconds));
    m_sequence.SetEase(Ease::InOutCubic).SetOwner(*this);
}

void LegendBtnUI::HideNow() {
    clickable = false;
    m_sequence.Kill();
    // The action is dropped without being called, and the button goes at once with no fade.
    m_clickAction = nullptr;
    if (Button* b = button.TryGet()) b->GetNode().SetActive(false);
}

void LegendBtnUI::OnClick() {
    if (!clickable) return;
    // Cleared before the fade starts, so a second press during it is ignored and the action cannot
    // run twice.
    clickable = false;
    Button* b = button.TryGet();
    if (!b) return;
    m_sequence.Kill();
    m_sequence = Tween::Sequence();
    if (Image* image = b->GetNode().GetComponent<Image>()) m_sequence.Join(Tween::Fade(Ref<Graphic>(*image), 0.f, kFadeSeconds));
    if (Label* label = text.TryGet()) m_sequence.Join(Tween::Fade(Ref<Graphic>(*label), 0.f, kFadeSeconds));
    m_sequence.SetEase(Ease::InOutCubic).SetOwner(*this);
    Ref<LegendBtnUI> self(*this);
    m_sequence.OnComplete([self] {
        LegendBtnUI* view = self.TryGet();
        if (!view) return;
        if (Button* pressed = view->button.TryGet()) pressed->GetNode().SetActive(false);
        // The action is moved out and the member cleared before the call. The action may call Show
        // again and store a new one, which clearing afterwards would wipe out.
        auto action = std::move(view->m_clickAction);
        view->m_clickAction = nullptr;
        if (action) action();
    });
}

// ---- Skips -----------------------------------------------------------------------------------

void LegendSkipBtn::OnCreate() {
    Show(false);
    if (Button* b = btn.TryGet()) b->onClick.Add(*this, [this] { OnClickButton(); });
}

void LegendSkipBtn::Show(bool show) { GetNode().SetActive(show); }

// Holds no skip logic itself: the current speech player decides what the press does, and without a
// manager or player nothing happens.
void LegendSkipBtn::OnClickButton() {
    if (LegendPlotManager* manager = LegendPlotManager::Instance())
        if (LegendSpeechUI* player = manager->CurrentSpeechUI()) player->OnSkipButtonClick();
}

void LegendSkipBtn2::OnEnable() {
    // A size tween still running from before would go on changing the button after it has been
    // folded, so it is killed first. Each activation thus starts folded.
    Tweens::KillTarget(GetNode());
    ShowExpand(false, false);
}

// The text's own active flag is the state; no separate one is kept. Without goText the button
// never counts as unfolded, and a press cannot reach the action.
bool LegendSkipBtn2::IsExpand() const {
    const Node* text = goText.TryGet();
    return text && text->ActiveSelf();
}

void LegendSkipBtn2::ShowExpand(bool expand, bool anim) {
    // Text and arrow swap at once in both modes, so IsExpand gives the new state even while the
    // width is still growing from 134 to 154.
    if (Node* text = goText.TryGet()) text->SetActive(expand);
    if (Node* arrow = goArrow.TryGet()) arrow->SetActive(!expand);
    const Vec2 size = expand ? kUnfolded : kFolded;
    if (anim) Tween::Size(Ref<Node>(GetNode()), size, kUnfoldSeconds).SetOwner(*this);
    else GetNode().SetSizeDelta(size);
}

void LegendSkipBtn2::SetOnClickListener(std::function<void()> onClick) {
    m_onClick = std::move(onClick);
    Button* b = btn.TryGet();
    // The handler is added once, on the first call that finds a button. Later calls only replace
    // m_onClick, which the handler reads at the moment of the press, so one press never sets off
    // several listeners.
    if (!b || m_wired) return;
    m_wired = true;
    b->onClick.Add(*this, [this] {
        if (!IsExpand()) ShowExpand(true, true);
        else if (m_onClick) {
            // The second press acts once: the action is taken before it runs.
            auto action = std::move(m_onClick);
            // Cleared before the call, so an action that sets a new listener keeps it. Until one
            // is set, further presses on the unfolded button do nothing.
            m_onClick = nullptr;
            action();
        }
    });
}

} // namespace brindle
