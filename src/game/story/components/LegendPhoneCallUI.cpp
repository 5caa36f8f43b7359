/*
 * Runs a phone call over several speeches, using the number of speeches entered as its clock.
 * OnInit sets up the ringing bar or the dialling screen, fully transparent. OnEnterSpeech counts,
 * fades the view in at one, connects at two and brings up the hang-up button from speechNum on;
 * OnLeaveSpeech tests the same count to decide on removal. currentStatus goes from Receiving or
 * Sending to Speeching, and decides whether a tap is used here. The group call changes only how
 * the pictures are loaded.
 */
#include "game/story/components/LegendPhoneCallUI.h"

#include "game/story/speech/LegendSpeechUI.h"
#include "game/tables/config/LocalizationUtils.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigSkin.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LoadingTextExt, "LoadingTextExt", [](FieldList<LoadingTextExt>& f) {
    f.Add("txt", &LoadingTextExt::txt).Add("desc", &LoadingTextExt::desc).Add("interval", &LoadingTextExt::interval);
});

namespace {
constexpr int kOnTheLineKey = 16032;

template <class C> void AddCallFields(FieldList<C>& f) {
    f.Add("notiBar", &C::notiBar).Add("callContent", &C::callContent).Add("avatarImg", &C::avatarImg).Add("npcSkel", &C::npcSkel)
        .Add("nameTxt", &C::nameTxt).Add("nameTxt4Call", &C::nameTxt4Call).Add("leftIcon", &C::leftIcon).Add("rightIcon", &C::rightIcon)
        .Add("leftRejectImg", &C::leftRejectImg).Add("rightRejectImg", &C::rightRejectImg).Add("rightReceiveImg", &C::rightReceiveImg)
        .Add("canvasGroup", &C::canvasGroup).Add("callStatus", &C::callStatus).Add("rejectBtn", &C::rejectBtn);
}

void SetAlpha(Image* image, float alpha) {
    if (image) image->SetColor(image->GetColor().WithAlpha(alpha));
}
} // namespace

BRINDLE_REGISTER_COMPONENT(LegendPhoneCallUI, "LegendPhoneCallUI", [](FieldList<LegendPhoneCallUI>& f) { AddCallFields(f); });
BRINDLE_REGISTER_COMPONENT(LegendPhoneCallUI4Group, "LegendPhoneCallUI4Group", [](FieldList<LegendPhoneCallUI4Group>& f) {
    AddCallFields(f);
    f.Add("AvatarGroup3", &LegendPhoneCallUI4Group::AvatarGroup3).Add("AvatarGroup4", &LegendPhoneCallUI4Group::AvatarGroup4)
        .Add("AvatarParent", &LegendPhoneCallUI4Group::AvatarParent).Add("AvatarPrefab", &LegendPhoneCallUI4Group::AvatarPrefab);
});

// ---- Animated caption ------------------------------------------------------------------------

void LoadingTextExt::OnStart() {
    // Update writes desc plus dots back into this same label, so its text is the bare caption only
    // until the first step.
    if (desc.empty())
        if (Label* label = txt.TryGet()) desc = label->Text();
}

void LoadingTextExt::Update() {
    // The sum is tested before it grows and restarts from zero, dropping any excess: at 0.4 s a
    // frame with an interval of 1 it goes 0.4, 0.8, 1.2, and the fourth frame steps. A changed
    // desc therefore shows at the next step, not at once.
    if (_timeTick > interval) {
        _timeTick = 0.f;
        static constexpr const char* kDots[] = {".", "..", "..."};
        if (Label* label = txt.TryGet()) label->SetText(desc + kDots[idx % 3]);
        ++idx;
    } else {
        _timeTick += Clock::Instance().DeltaTime();
    }
}

// ---- Call ------------------------------------------------------------------------------------

void LegendPhoneCallUI::OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) {
    // The base goes first: Data() reads m_ComponentData, and component is given away by this call.
    LegendComponentUI::OnInit(std::move(component), speechUI);
    // A plain pointer into the record, valid while m_ComponentData shares its ownership. It is
    // null for a record of another kind; the view then uses no taps and removes itself when the
    // first speech is left.
    phoneCallData = Data<LegendPhoneCall>();
    if (!phoneCallData) {
        Log::Error("story: a phone call component's record is no phone call; check the story file");
        return;
    }
    LoadCallAvatar(*phoneCallData);
    if (Label* label = nameTxt.TryGet()) label->SetText(phoneCallData->heroName);
    if (Label* label = nameTxt4Call.TryGet()) label->SetText(phoneCallData->heroName);
    const bool giving = phoneCallData->phoneCallType == LegendPhoneCall::PhoneCallType::GiveCall;
    currentStatus = giving ? Status::Sending : Status::Receiving;
    if (LoadingTextExt* status = callStatus.TryGet())
        if (Label* label = status->txt.TryGet()) label->SetFontSize(giving ? kSendingFontSize : kReceivingFontSize);
    currentSpeechIndex = 0;
    if (Node* bar = notiBar.TryGet()) bar->SetActive(!giving);
    if (Node* call = callContent.TryGet()) call->SetActive(giving);
    if (!giving) {
        if (Node* icon = leftIcon.TryGet()) icon->SetActive(true);
        if (Node* icon = rightIcon.TryGet()) icon->SetActive(true);
        SetAlpha(leftRejectImg.TryGet(), 1.f);
        SetAlpha(rightReceiveImg.TryGet(), 1.f);
        SetAlpha(rightRejectImg.TryGet(), 0.f);
    }
    if (CanvasGroup* group = canvasGroup.TryGet()) {
        group->alpha = 0.f;
        group->blocksRaycasts = phoneCallData->firstSpeechClickable;
    }
    if (Node* reject = rejectBtn.TryGet()) {
        reject->SetActive(false);
        // Our hang-up button ends the speech on show (the call's last).
        if (Button* button = reject->GetComponent<Button>()) {
            button->onClick.Clear();
            button->onClick.Add(*this, [this] {
                if (LegendSpeechUI* player = m_SpeechUI.TryGet()) player->EndCurrentSpeech();
            });
        }
    }
}

void LegendPhoneCallUI::LoadCallAvatar(const LegendPhoneCall& call) {
    if (Image* image = avatarImg.TryGet(); image && !call.heroHead.empty()) image->SetSprite(Sprites::Find(call.heroHead));
}

// With speechNum 3, speech 1 fades the view in, speech 2 connects, speech 3 brings the hang-up
// button, and leaving that one removes the view.
void LegendPhoneCallUI::OnEnterSpeech(const LegendSpeech&) {
    ++currentSpeechIndex;
    if (!phoneCallData) return;
    if (currentSpeechIndex == 1) {
        if (CanvasGroup* group = canvasGroup.TryGet()) Tween::Fade(Ref<CanvasGroup>(*group), 1.f, kFadeInSeconds).SetOwner(*this);
    } else if (currentSpeechIndex == 2 && currentStatus != Status::Speeching) {
        Connect();
    }
    if (Node* reject = rejectBtn.TryGet()) {
        reject->SetActive(false);
        // Shown from the next frame: the tap that left the speech before must not land on it.
        if (currentSpeechIndex >= phoneCallData->speechNum) StartRoutine(ShowRejectNextFrame());
    }
}

Routine LegendPhoneCallUI::ShowRejectNextFrame() {
    co_await NextFrame();
    if (Node* reject = rejectBtn.TryGet()) reject->SetActive(true);
}

// Runs once a call: the status set here keeps OnEnterSpeech from calling it again and makes
// OnHandleClickEvent pass taps on.
void LegendPhoneCallUI::Connect() {
    const Status from = currentStatus;
    currentStatus = Status::Speeching;
    if (CanvasGroup* group = canvasGroup.TryGet()) group->blocksRaycasts = false;
    if (LoadingTextExt* status = callStatus.TryGet()) status->desc = LocalizationUtils::GetString(kOnTheLineKey, "On the line");
    // A dialled call has had callContent on show since OnInit, so only the rig is missing. A
    // ringing one must first play its bar out.
    if (from == Status::Sending) {
        LoadCallNpcSkel();
        return;
    }
    if (Image* image = leftRejectImg.TryGet()) {
        Ref<Node> icon = leftIcon;
        Tween::Fade(Ref<Graphic>(*image), 0.f, kFadeInSeconds).SetOwner(*this).OnComplete([icon] {
            if (Node* node = icon.TryGet()) node->SetActive(false);
        });
    }
    // The interval holds the first 0.5 s, the icon tweens inserted at 0 run beside it, and the
    // appended bar moves from 0.5 to 0.7 s; then the call screen opens. Without the interval, a
    // view with no icons would lift its bar at once.
    auto sequence = Tween::Sequence();
    sequence.AppendInterval(kIconSeconds);
    if (Node* icon = rightIcon.TryGet()) sequence.Insert(0.f, Tween::Rotate(Ref<Node>(*icon), Vec3(0.f), kIconSeconds).SetEase(Ease::Linear));
    if (Image* image = rightReceiveImg.TryGet()) sequence.Insert(0.f, Tween::Fade(Ref<Graphic>(*image), 0.f, kIconSeconds).SetEase(Ease::Linear));
    if (Image* image = rightRejectImg.TryGet()) sequence.Insert(0.f, Tween::Fade(Ref<Graphic>(*image), 1.f, kIconSeconds).SetEase(Ease::Linear));
    if (Node* bar = notiBar.TryGet()) {
        sequence.Append(Tween::MoveAnchored(Ref<Node>(*bar), Vec2(bar->AnchoredPosition().x, kBarUpY), kBarUpSeconds));
    }
    sequence.SetOwner(*this);
    // The lambda holds a plain this, so it must not run once the view is gone.
    sequence.OnComplete([this] {
        if (Node* bar = notiBar.TryGet()) bar->SetActive(false);
        if (Node* call = callContent.TryGet()) call->SetActive(true);
        LoadCallNpcSkel();
    });
}

// With no rig data or no renderer it returns before hiding anything, so the caller's pictures
// stay.
void LegendPhoneCallUI::LoadCallNpcSkel() {
    RigRenderer* rig = npcSkel.TryGet();
    if (!phoneCallData || phoneCallData->npcSkelData.empty() || !rig) return;
    // Zero keeps the template's x; y is kept either way.
    if (phoneCallData->npcOffsetX != 0.f) {
        Node& node = rig->GetNode();
        node.SetAnchoredPosition({phoneCallData->npcOffsetX, node.AnchoredPosition().y});
    }
    rig->SetData(RigLibrary::Get(phoneCallData->npcSkelData));
    // The caller herself takes the place of her pictures.
    if (Node* window = rig->GetNode().Parent())
        for (size_t i = 0; i < window->ChildCount(); ++i)
            if (&window->Child(i) != &rig->GetNode()) window->Child(i).SetActive(false);
    Rig* skeleton = rig->GetRig();
    // With no skin names the work ends here: no skin is set and "wink" is not started.
    if (!skeleton || phoneCallData->npcSkinData.empty()) return;
    // SetSkin takes a single skin, so the named ones are merged into one; a name the rig lacks is
    // passed over.
    RigSkin base("base");
    for (const std::string& name : phoneCallData->npcSkinData)
        if (const RigSkin* skin = rig->Data()->FindSkin(name)) base.AddSkin(*skin);
    skeleton->SetSkin(base);
    skeleton->SetSlotsToSetupPose();
    rig->Play("wink", true);
}

// The test is "at least", so a speechNum of 0 or 1 removes the view after its first speech, before
// it ever connects.
void LegendPhoneCallUI::OnLeaveSpeech(const LegendSpeech&) {
    if (!phoneCallData || currentSpeechIndex >= phoneCallData->speechNum) DelayDestroySelf();
}

bool LegendPhoneCallUI::OnHandleClickEvent() {
    if (!phoneCallData || currentStatus == Status::Speeching) return false;
    // Ringing or dialling: a tap takes the call on (the next speech connects it).
    if (LegendSpeechUI* player = m_SpeechUI.TryGet()) player->EndCurrentSpeech();
    return true;
}

// ---- Group call ------------------------------------------------------------------------------

void LegendPhoneCallUI4Group::LoadCallAvatar(const LegendPhoneCall& call) {
    const auto* group = dynamic_cast<const LegendPhoneCall4Group*>(&call);
    std::vector<std::string> pictures;
    if (!call.heroHead.empty()) pictures.push_back(call.heroHead);
    if (group) pictures.insert(pictures.end(), group->otherHeroHead.begin(), group->otherHeroHead.end());
    AvatarList.clear();
    // Three pictures or fewer use the three-picture group. Five or more still use the four-picture
    // one, and the limit below cuts the rest.
    const bool four = pictures.size() >= 4;
    Node* shown = four ? AvatarGroup4.TryGet() : AvatarGroup3.TryGet();
    if (Node* three = AvatarGroup3.TryGet()) three->SetActive(!four);
    if (Node* fourGroup = AvatarGroup4.TryGet()) fourGroup->SetActive(four);
    if (!shown) return;
    std::vector<Image*> images;
    for (size_t i = 0; i < shown->ChildCount(); ++i)
        if (Image* image = shown->Child(i).GetComponentInChildren<Image>(true)) images.push_back(image);
    const size_t limit = four ? 4 : 3;
    // The smallest of the three bounds wins: with two pictures and three images, the third image
    // keeps the sprite it already had.
    for (size_t i = 0; i < images.size() && i < limit && i < pictures.size(); ++i) images[i]->SetSprite(Sprites::Find(pictures[i]));
    // Read back from the images, not from pictures, so the row below gets an entry for every image
    // found in the shown group, unfilled ones included.
    for (Image* image : images) AvatarList.push_back(image->GetSprite());
    Node* row = AvatarParent.TryGet();
    if (!row) return;
    row->DestroyChildren(true);
    auto prototype = TemplateLibrary::Instance().Load(AvatarPrefab);
    if (!prototype) return;
    for (const SpritePtr& picture : AvatarList) {
        Node& entry = prototype->Instantiate(row);
        if (Image* image = entry.GetComponentInChildren<Image>(true)) {
            // The entry's own frame is its first image; the picture sits in "Head" when it has one.
            Image* head = image;
            for (size_t i = 0; i < entry.ChildCount(); ++i)
                if (entry.Child(i).Name() == "Head")
                    if (Image* h = entry.Child(i).GetComponent<Image>()) head = h;
            head->SetSprite(picture);
        }
    }
}

} // namespace brindle
