/*
 * Stands up a sample screen whose four pages show the interface kit at work, with buttons that
 * each set off one feature. The constructor only ties handlers to tags; OnOpen fills the list,
 * builds the captured star picture and shows the first page, and ShowPage replays the widgets
 * page's motions. The capture rig and the blur camera are root nodes outside the form, so OnClose
 * has to remove them itself. A second small form, opened under three ids at once, shows dialogs
 * waiting in a queue.
 */
#include "game/ui/UIGalleryForm.h"

#include "game/home/HomeTopBar.h"
#include "game/home/UITopCoverForm.h"
#include "game/ui/EffectManager.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/widgets/LayoutGroupNew.h"
#include "game/ui/widgets/Typewriter.h"
#include "game/ui/widgets/UIGray.h"
#include "game/ui/widgets/ColorEffects.h"
#include "game/ui/widgets/SpriteOutline.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RawImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/effects/PostProcessingBlur.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

#include <algorithm>

#include <limits>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIGalleryCell, "UIGalleryCell", [](FieldList<UIGalleryCell>& f) {
    f.Add("caption", &UIGalleryCell::caption);
});
BRINDLE_REGISTER_COMPONENT(UIGalleryList, "UIGalleryList", [](FieldList<UIGalleryList>&) {});
BRINDLE_REGISTER_COMPONENT(UIGalleryForm, "UIGalleryForm", [](FieldList<UIGalleryForm>&) {});
BRINDLE_REGISTER_COMPONENT(UIGalleryQueue, "UIGalleryQueue", [](FieldList<UIGalleryQueue>&) {});

namespace {

constexpr int kListItems = 25;
constexpr const char* kTabs[] = {"Kit", "Widgets", "Actions", "Effects"};
// Must match the number of names in kTabs, because the page loops use it to index that array.
constexpr int kTabCount = 4;
// The capture sample draws on a layer no other camera sees.
constexpr int kCaptureLayer = 24;
constexpr int kCapturePixels = 256;

std::string Text(int key) { return GameFramework::Instance().Localization().GetString(std::to_string(key)); }

UIComponent& UI() { return GameFramework::Instance().UI(); }

} // namespace

void UIGalleryCell::SetData(const int& data) {
    // The dictionary text under this key is a format string that takes the item's number.
    if (Label* text = caption.TryGet()) text->SetText(Format(Text(190036), data));
}

UIGalleryForm::UIGalleryForm() {
    // The page index is captured by value, as the loop variable is gone by the time a toggle
    // fires. The toggle's own on/off state is ignored; any change on a tab shows its page.
    for (int page = 0; page < kTabCount; ++page)
        HandleToggle(std::string("Tab") + kTabs[page], [this, page](bool) { ShowPage(page); });
    HandleClick("LimitMinus", [this](Node*) { ChangeVisibleLetters(-1); });
    HandleClick("LimitPlus", [this](Node*) { ChangeVisibleLetters(1); });
    HandleClick("Blur", [this](Node*) { SetBlur(!m_blurred); });
    HandleClick("Again", [this](Node*) { StartTyping(); });

    HandleClick("Toast", [](Node*) { UIManager::Toast(Text(190070)); });
    HandleClick("Booster", [](Node*) { UIManager::Toast2(ToastStyle::Booster, Text(190071)); });
    HandleClick("Dialog", [](Node*) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("Title", Text(190072))
            .AddValue("Desc", Text(190073))
            .AddValue("LeftText", Text(190074))
            .AddValue("RightText", Text(190075))
            .AddValue("leftBtnAltasName", "btn_red_102");
        bag->AddDelegage("LeftBtnCB", [](const std::vector<std::any>&) {});
        bag->AddDelegage("RightBtnCB", [](const std::vector<std::any>&) {});
        UIComponentExtend::OpenUIForm(UI(), UIFormType::CommonActionDialog, GuiParams::AsUserData(bag));
    });
    // An empty scene key: the transition covers and uncovers without a scene change.
    HandleClick("Story", [](Node*) { UIManager::PerformLeagendTransition("", 0.5f, [](const std::string&) {}); });
    HandleClick("Merge", [](Node*) { UIManager::PerformMergeTransition("", 0.5f, [](const std::string&) {}); });
    HandleClick("Activity", [](Node*) { UIManager::PerformActivityTransition("", 0.5f, [](const std::string&) {}); });
    // The three buttons share one handler, so pressing any of them opens the whole queue.
    const char* queue[] = {"QueueA", "QueueB", "QueueC"};
    for (int i = 0; i < 3; ++i)
        HandleClick(queue[i], [](Node*) {
            // All three at once: the first shows, the others wait their turn.
            for (int id : QueueFormIds) UIComponentExtend::OpenUIForm(UI(), id);
        });
    HandleClick("Loading", [](Node*) {
        UIManager::ShowLoading(false, std::numeric_limits<float>::max(), [] { UIManager::Toast(Text(190076)); });
        UIManager::CloseLoading();
    });
    HandleClick("Music", [](Node*) {
        SoundComponent& sound = GameFramework::Instance().Sound();
        // Passes the opposite of the current state, so each press flips the music group.
        SoundExtension::Mute(sound, "Music", !SoundExtension::IsMuted(sound, "Music"));
    });
    HandleClick("Coins", [](Node*) { SoundExtension::PlaySound(GameFramework::Instance().Sound(), 2021); });
    HandleClick("Fly", [this](Node*) { FlyCoins(); });
}

void UIGalleryForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // Cleared first so that opening the same instance again lists 1 to 25 once instead of
    // appending a second run.
    m_items.clear();
    for (int i = 1; i <= kListItems; ++i) m_items.push_back(i);
    if (auto* list = GetRef<UIGalleryList>("List")) {
        // The list gets its cell template before it is given items and initialised.
        if (Node* cell = GetRef("ListCell")) list->tempCell = Ref<Node>(*cell);
        list->UpdateList(m_items, false);
        list->Init();
    }
    if (Node* content = GetNode().Find("Pages/Widgets/Carousel/Content"))
        for (int page = 1; page <= 3; ++page)
            if (Node* caption = content->Find("Page" + std::to_string(page) + "/Caption"))
                if (auto* label = caption->GetComponent<Label>()) label->SetText(Format(Text(190039), page));
    if (Node* grey = GetNode().Find("Pages/Widgets/GiftGrey")) {
        auto* gray = grey->GetComponent<UIGray>();
        // The component is added only when the template lacks one, so reopening never stacks a
        // second.
        if (!gray) gray = &grey->AddComponent<UIGray>();
        gray->SetIsGray(true);
    }
    // Flies land on the top cover: ask for it now, so that it stands when the coins fly.
    UITopCoverForm::Instance();
    BuildCapture();
    ShowPage(0);
}

void UIGalleryForm::OnClose(bool isShutdown, const UserData& userData) {
    // Done while the form is still in place, because SetBlur reaches the canvas through the form's
    // parents. It puts the canvas back to overlay and destroys the blur camera, which would
    // otherwise outlive the form.
    SetBlur(false);
    if (Node* rig = m_captureRig.TryGet()) rig->Destroy();
    // The picture lets go of the texture before m_capture is released, so it is not left pointing
    // at a capture that has ended.
    if (auto* picture = GetRef<RawImage>("Capture")) picture->texture = nullptr;
    m_capture.reset();
    GuiForm::OnClose(isShutdown, userData);
}

void UIGalleryForm::BuildCapture() {
    auto* picture = GetRef<RawImage>("Capture");
    // A live rig means the capture is already built, so a repeated call makes no second camera or
    // texture.
    if (!picture || m_captureRig.TryGet()) return;
    m_capture = RenderTexture::Create(kCapturePixels, kCapturePixels, RenderTexture::kNoDepth, "GalleryCapture");
    Node& rig = World::Instance().Launcher().CreateRoot("GalleryCapture");
    m_captureRig = Ref<Node>(rig);
    Node& camNode = rig.AddChild("Camera");
    camNode.SetLocalPosition({0.f, 0.f, 10.f});
    auto& camera = camNode.AddComponent<Camera>();
    camera.cullingMask = Layer::Mask(kCaptureLayer);
    camera.backgroundColor = Color::FromRgb(0xFFF6EC);
    camera.orthographicSize = 0.85f;
    // The camera gets a bare pointer; m_capture is what keeps the render texture alive, so it must
    // be held for as long as this camera draws.
    camera.targetTexture = m_capture.get();
    Node& sprite = rig.AddChild("Star");
    // Has to be the layer in the camera's mask, or the star would be missing from the captured
    // picture.
    sprite.SetLayer(kCaptureLayer);
    auto& renderer = sprite.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprites::Find("Store/MultiReward/star2"));
    auto& outline = sprite.AddComponent<SpriteOutline>();
    outline.color = Color::FromRgb(0xF25C93);
    outline.outlineSize = 7.f;
    outline.Refresh();
    picture->texture = m_capture->GetTexture();
    picture->SetDirty();
}

void UIGalleryForm::SetBlur(bool on) {
    // Makes the call from OnClose harmless when the blur is already off, and keeps a repeated "on"
    // from setting the canvas up twice.
    if (on == m_blurred) return;
    Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
    // The switch is made on the root canvas, not on a nested one the form may sit in.
    if (canvas) canvas = canvas->RootCanvas();
    if (!canvas) return;
    // Recorded only once a canvas is found, so a failed switch leaves the state as it was and the
    // next press tries again.
    m_blurred = on;
    if (on) {
        if (!m_blurCamera.TryGet()) {
            Node& camNode = World::Instance().Launcher().CreateRoot("GalleryBlurCamera");
            camNode.SetLocalPosition({0.f, 0.f, 10.f});
            auto& camera = camNode.AddComponent<Camera>();
            camera.cullingMask = ~Layer::Mask(kCaptureLayer);   // the interface, whatever layer its nodes are on
            camera.backgroundColor = Color::FromRgb(0xFFD9E4);
            camera.SetDepth(100.f);
            camNode.AddComponent<PostProcessingBlur>();
            m_blurCamera = Ref<Node>(camNode);
        }
        m_blurCamera->SetActive(true);
        canvas->worldCamera = Ref<Camera>(*m_blurCamera->GetComponent<Camera>());
        canvas->mode = CanvasMode::Camera;
        return;
    }
    // The canvas stops drawing through the camera before the camera is destroyed. Resetting the
    // Ref afterwards makes the next "on" build a new one.
    canvas->mode = CanvasMode::Overlay;
    canvas->worldCamera.Reset();
    if (Node* camera = m_blurCamera.TryGet()) camera->Destroy();
    m_blurCamera.Reset();
}

void UIGalleryForm::ChangeVisibleLetters(int by) {
    Node* sample = GetRef("LimitLabel");
    auto* limit = sample ? sample->GetComponent<LimitVisibleCharacters>() : nullptr;
    auto* label = sample ? sample->GetComponent<Label>() : nullptr;
    if (!limit || !label) return;
    // Keeps the count between 0 and the label's length: with 12 characters all shown, plus gives
    // 13 and is cut back to 12, and minus at 0 stays at 0.
    limit->SetVisibleCharacterCount(std::clamp(limit->m_VisibleCharacterCount + by, 0, label->CharacterCount()));
}

// Checked on every update rather than once at opening, because the cover may appear later or have
// its bar shown again. The ActiveSelf test skips the call when the bar is already hidden.
void UIGalleryForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The cover's copy of the home bar marks where home's counters stand; the gallery has its own.
    if (UITopCoverForm* cover = UITopCoverForm::Current())
        if (HomeTopBar* bar = cover->TopBar(); bar && bar->GetNode().ActiveSelf()) bar->GetNode().SetActive(false);
}

void UIGalleryForm::ShowPage(int page) {
    // Each tab has an "off" node, an "on" node and a page. For page 1, TabWidgets is hidden while
    // Tabs/TabWidgetsOn and PageWidgets are shown, and the other tabs get the reverse. Nodes the
    // template lacks are passed over.
    for (int i = 0; i < kTabCount; ++i) {
        const std::string tab = std::string("Tab") + kTabs[i];
        if (Node* off = GetRef(tab)) off->SetActive(i != page);
        if (Node* on = GetNode().Find("Tabs/" + tab + "On")) on->SetActive(i == page);
        if (Node* shown = GetRef(std::string("Page") + kTabs[i])) shown->SetActive(i == page);
    }
    // Page 1 is "Widgets" by its place in kTabs, so reordering the names means changing this test
    // too.
    if (page != 1) return;
    // The widgets page plays its motions each time it is shown.
    if (auto* layout = GetRef<LayoutGroupNew>("Layout")) {
        // The children are handed over only while the layout is empty; doing it at each showing
        // would add them again.
        if (layout->Count() == 0)
            for (const auto& child : layout->GetNode().Children()) layout->AddRectTransform(*child);
        layout->Refresh(true, {});
    }
    StartTyping();
}

void UIGalleryForm::StartTyping() {
    if (auto* typed = GetRef<Typewriter>("Typed")) {
        // Empties the label first, so that pressing "Again" in the middle of a run starts the text
        // over.
        typed->ClearText();
        typed->ShowText(Text(190037), {}, true);
    }
}

void UIGalleryForm::FlyCoins() {
    Node* from = GetRef("Fly");
    Node* counter = GetRef("Wallet");
    if (!from || !counter) return;
    // The callback holds a Ref instead of this, because the form may be closed and destroyed while
    // the coins are still flying.
    const Ref<UIGalleryForm> self(*this);
    EffectManager::Instance().FlySingleElement(3, from, counter, 0, [self] {
        UIGalleryForm* form = self.TryGet();
        if (!form) return;
        // The wallet is raised on arrival, not on the press, so several flights at once each add
        // their own CoinsPerFly as they land.
        form->m_coins += CoinsPerFly;
        if (auto* value = form->GetRef<Label>("WalletValue")) value->SetText(std::to_string(form->m_coins));
        // The "+count" label rises from the counter once the coins are in.
        if (PoolManager* ppm = PoolManager::Check())
            if (auto* label = ppm->Spawn<EffectPool>(31007))
                if (Node* target = form->GetRef("Wallet"))
                    label->AttachFlyElement(3, CoinsPerFly, EffectManager::UIWorldPosToUiLocalPos(target->WorldPosition()) + Vec2(-170.f, -30.f),
                                            50.f);
    }, FlyParams::GetFlyNum(3, CoinsPerFly));
}

UIGalleryQueue::UIGalleryQueue() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("OkBtn", [this](Node*) { Close(); });
}

void UIGalleryQueue::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // All three queue ids use this class, so the position of the form's own id in QueueFormIds
    // picks the title: the second id gives key 190057. An id not in the list falls back to the
    // first title.
    int place = 0;
    for (int i = 0; i < 3; ++i)
        if (UIGalleryForm::QueueFormIds[i] == UIType()) place = i;
    if (auto* title = GetRef<Label>("Title")) title->SetText(Text(190056 + place));
}

} // namespace brindle
