/*
 * Builds a stage with a hero rig, shows it through a render texture and plays makeover tasks on
 * it. ShowTaskUI either runs a task on the rig at once or opens the skin bar, where a tap previews
 * a skin, ConfirmChoice plays it and ConfirmPaid spends before confirming. The showTask callbacks
 * and curSectionModel hold the running task; the finish handlers take the completion out before
 * clearing the callbacks. Redoing a task uses the same bar with a redo flag. With isNpcHero set,
 * file and progress come from the NPC gift event instead of TaskManager.
 */
#include "game/makeover/HeroHomeUI.h"

#include "game/competitions/SkillManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/CoroutineHelper.h"
#include "game/core/EventManager.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UIHomeForm.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/makeover/rig/HeroAutoDress.h"
#include "game/makeover/rig/HeroHelper.h"
#include "game/makeover/rig/HeroManager.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/VibrateManager.h"
#include "game/store/StoreUtils.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRChangeSets.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <filesystem>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HeroHomeUI, "HeroHomeUI", [](FieldList<HeroHomeUI>& f) {
    f.Add("isNpcHero", &HeroHomeUI::isNpcHero)
        .Add("useOutfitCoin", &HeroHomeUI::useOutfitCoin)
        .Add("heroView", &HeroHomeUI::heroView)
        .Add("skinCellTemplate", &HeroHomeUI::skinCellTemplate)
        .Add("bottomBarGo", &HeroHomeUI::bottomBarGo)
        .Add("selectBarTF", &HeroHomeUI::selectBarTF)
        .Add("closeBtn", &HeroHomeUI::closeBtn)
        .Add("confirmBtn", &HeroHomeUI::confirmBtn)
        .Add("reChangeBar", &HeroHomeUI::reChangeBar)
        .Add("reChangeBarParent", &HeroHomeUI::reChangeBarParent)
        .Add("reChangeCellTemplate", &HeroHomeUI::reChangeCellTemplate)
        .Add("heroForeground", &HeroHomeUI::heroForeground)
        .Add("holdArea", &HeroHomeUI::holdArea)
        .Add("tipsGo", &HeroHomeUI::tipsGo)
        .Add("autoDressGo", &HeroHomeUI::autoDressGo);
});
BRINDLE_REGISTER_COMPONENT(HeroHomeSkinContent, "HeroHomeSkinContent", [](FieldList<HeroHomeSkinContent>& f) {
    f.Add("skinImg", &HeroHomeSkinContent::skinImg)
        .Add("skinBg", &HeroHomeSkinContent::skinBg)
        .Add("skinBg1", &HeroHomeSkinContent::skinBg1)
        .Add("skinBg2", &HeroHomeSkinContent::skinBg2)
        .Add("medalImg", &HeroHomeSkinContent::medalImg)
        .Add("btn", &HeroHomeSkinContent::btn)
        .Add("btnDiamond", &HeroHomeSkinContent::btnDiamond)
        .Add("txtDiamond", &HeroHomeSkinContent::txtDiamond)
        .Add("txtReduceDiamond", &HeroHomeSkinContent::txtReduceDiamond)
        .Add("lockGo", &HeroHomeSkinContent::lockGo)
        .Add("diamondGo", &HeroHomeSkinContent::diamondGo)
        .Add("medalGo", &HeroHomeSkinContent::medalGo)
        .Add("effect", &HeroHomeSkinContent::effect);
});
BRINDLE_REGISTER_COMPONENT(ReChangeItemCell, "ReChangeItemCell", [](FieldList<ReChangeItemCell>& f) {
    f.Add("btn", &ReChangeItemCell::btn).Add("icon", &ReChangeItemCell::icon);
});

namespace {
// Task types as the rows carry them. ShowTaskUI plays 2, 4, 5, 6 and 7 straight away; 0, 1 and any
// other value open the skin bar.
constexpr int kTypeNormal = 0;
constexpr int kTypeUserAction = 1;
constexpr int kTypeOneTime = 2;
constexpr int kTypeUserActionOneTime = 4;
constexpr int kTypeUserActionReplace = 5;
constexpr int kTypeOneTimeReplace = 6;
constexpr int kTypeOneTimeWithSkinFx = 7;
constexpr int kEpicGrade = 2;
constexpr int kHeroTextureWidth = 750;
constexpr int kHeroTextureHeight = 1624;
constexpr const char* kNotEnoughCashKey = "902";
constexpr const char* kNotEnoughGemsKey = "159";
constexpr const char* kSkinIconFolder = "ChapterSkinIcon/";

// Returns null while the proxy is not registered, so callers have to check before using it.
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }

void Feedback() {
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), HeroHomeUI::kClickSound);
    VibrateManager::Instance().PlayOnce();
}

// Replaces the button's listeners instead of adding to them, so it can run again on the same node,
// as UpdateBtns does on each selection, without one tap firing several times. A node without a
// Button gets one, and a null node is ignored.
void Bind(Node* node, const Object& owner, std::function<void()> action) {
    if (!node) return;
    Button* button = node->GetComponent<Button>();
    if (!button) button = &node->AddComponent<Button>();
    button->onClick.Clear();
    button->onClick.Add(owner, std::move(action));
}

// Null when no such sprite exists; ShowSkin then keeps the picture the cell already has.
SpritePtr SkinIcon(const DRSkinInfo& skin) {
    const std::string name = std::string(kSkinIconFolder) + skin.SpriteName();
    return Sprites::Exists(name) ? Sprites::Find(name) : nullptr;
}

// The task row again by id: the row a bought task was built from may have been reloaded since.
std::shared_ptr<const DRTaskInfo> FreshRow(const DRTaskInfo& task) {
    auto row = TaskHelper::GetTaskInfo(task.Id());
    return row ? row : nullptr;
}
} // namespace

// ---- HeroHomeSkinContent -----------------------------------------------------------------------------

void HeroHomeSkinContent::OnCreate() {
    // Reads OnTapped at the moment of the tap, because FillBar assigns it only after the cell has
    // been instantiated.
    Bind(&GetNode(), *this, [this] {
        if (OnTapped) OnTapped();
    });
}

// Puts the cell into its unselected state: plain background, no confirm buttons. ShowSelected
// changes that later. The skin must not be null, as it is dereferenced here.
void HeroHomeSkinContent::ShowSkin(std::shared_ptr<const DRSkinInfo> skinInfo, std::function<void()> onChooseClick,
                                   std::function<void(std::vector<ItemData>, Node*)> onChooseDiamondClick) {
    info = std::move(skinInfo);
    OnChooseClick = std::move(onChooseClick);
    OnChooseDiamondClick = std::move(onChooseDiamondClick);
    if (Image* bg = skinBg.TryGet()) bg->GetNode().SetActive(true);
    for (Image* bg : {skinBg1.TryGet(), skinBg2.TryGet()})
        if (bg) bg->GetNode().SetActive(false);
    for (Node* b : {btn.TryGet(), btnDiamond.TryGet()})
        if (b) b->SetActive(false);
    if (Image* img = skinImg.TryGet())
        if (SpritePtr icon = SkinIcon(*info)) img->SetSprite(std::move(icon));
    // A skin is paid when it has a cost and the player does not own it yet. Without a user proxy
    // nothing counts as owned, so any skin with a cost shows its price.
    const bool paid = DRExcelExtend::IsNeedCost(*info) && !(User() && User()->HasHeroSkin(info->Id(), false, false));
    if (Node* lock = lockGo.TryGet()) lock->SetActive(paid);
    if (Node* d = diamondGo.TryGet()) d->SetActive(paid);
    if (paid) UpdateDiamond(*info);
}

// Writes the adjusted price back into costItems, the same list btnDiamond later hands to
// ConfirmPaid, so the price shown is the price charged. If 100 gems are adjusted to 80, the labels
// read 80 and -20 and the medal appears; with no change they read 100 and 0 and it stays hidden.
void HeroHomeSkinContent::UpdateDiamond(const DRSkinInfo& skinInfo) {
    costItems = StoreUtils::GetItems(skinInfo.Cost());
    int before = 0, after = 0;
    for (auto& item : costItems) {
        // Costs in any other item keep their table amount and do not reach the labels.
        if (item.id != HeroHomeUI::kGems && item.id != HeroHomeUI::kOutfitCoin) continue;
        before = item.num;
        item.num = SkillManager::Instance().GetCostDiamond(item.num, SceneType::CHANGE);
        after = item.num;
    }
    if (Label* text = txtDiamond.TryGet()) text->SetText(std::to_string(after));
    if (Label* text = txtReduceDiamond.TryGet()) text->SetText(std::to_string(after - before));
    if (Node* medal = medalGo.TryGet()) medal->SetActive(after != before);
}

// Called on each cell with the skin that was tapped; the cell compares ids to find out whether it
// is the chosen one. One of the three backgrounds is shown: skinBg when not chosen, skinBg2 when
// chosen and its set has the epic grade, skinBg1 when chosen otherwise. A skin without a set
// counts as not epic.
void HeroHomeSkinContent::ShowSelected(const DRSkinInfo& skinInfo) {
    const bool selected = info && info->Id() == skinInfo.Id();
    if (Image* bg = skinBg.TryGet()) bg->GetNode().SetActive(!selected);
    const auto set = info ? DRExcelExtend::GetChangeSet(*info) : nullptr;
    const bool epic = set && set->Grade() == kEpicGrade;
    if (Image* bg = skinBg1.TryGet()) bg->GetNode().SetActive(selected && !epic);
    if (Image* bg = skinBg2.TryGet()) bg->GetNode().SetActive(selected && epic);
    if (selected) ShowSelectedFx();
    UpdateBtns(skinInfo, selected);
}

void HeroHomeSkinContent::UpdateBtns(const DRSkinInfo& skinInfo, bool selected) {
    // Ownership is asked again rather than remembered from ShowSkin, so a skin bought in the
    // meantime gets the free button on the next selection.
    const bool paid = info && DRExcelExtend::IsNeedCost(*info) && !(User() && User()->HasHeroSkin(info->Id(), false, false));
    if (Node* b = btn.TryGet()) b->SetActive(selected && !paid);
    if (Node* b = btnDiamond.TryGet()) b->SetActive(selected && paid);
    Bind(btn.TryGet(), *this, [this] {
        if (OnChooseClick) OnChooseClick();
    });
    Bind(btnDiamond.TryGet(), *this, [this] {
        if (OnChooseDiamondClick) OnChooseDiamondClick(costItems, diamondGo.TryGet());
    });
}

void HeroHomeSkinContent::ShowSelectedFx() {
    Node* fx = effect.TryGet();
    if (!fx) return;
    // Switching on an effect that is already active would change nothing; turning it off first
    // makes it start again on each selection.
    fx->SetActive(false);
    fx->SetActive(true);
}

// Without a button of its own the whole cell becomes the tap target. The icon stays as the
// template has it when the row names no redo sprite or the sprite does not exist.
void ReChangeItemCell::SetData(std::shared_ptr<const DRTaskInfo> info, std::function<void()> onClicked) {
    Bind(btn.TryGet() ? btn.TryGet() : &GetNode(), *this, std::move(onClicked));
    Image* image = icon.TryGet();
    if (!image || !info || DRExcelExtend::IsTableEmpty(info->ReDoSprite())) return;
    const std::string name = "ChapterTaskReDo/" + info->ReDoSprite();
    if (Sprites::Exists(name)) image->SetSprite(Sprites::Find(name));
}

// ---- HeroHomeUI: building ------------------------------------------------------------------------------

HeroHomeUI* HeroHomeUI::Current() { return s_current.TryGet(); }

// The order matters: the stage has to exist before InitHeroWithCamera, because the rig it loads
// into is found while building. The NPC copy skips that load, since its hero comes from
// InitNpcHero.
void HeroHomeUI::OnCreate() {
    // The NPC copy must not register, or Current() would hand it out in place of the chapter
    // screen.
    if (!isNpcHero) s_current = Ref<HeroHomeUI>(*this);
    if (Node* t = skinCellTemplate.TryGet()) t->SetActive(false);
    if (Node* t = reChangeCellTemplate.TryGet()) t->SetActive(false);
    BuildStage();
    if (!isNpcHero) InitHeroWithCamera(false);
    HideBottomBar();
    InitReChangeBar();
}

void HeroHomeUI::OnDestroy() {
    // The stage hangs under a root made by HeroManager and is not built as a child of this node,
    // so it is destroyed explicitly.
    if (Node* stage = m_stage.TryGet()) stage->Destroy();
    // The picture lets go of the texture before the texture itself is released.
    if (RawImage* view = heroView.TryGet()) view->texture = nullptr;
    m_heroTexture.reset();
    DestroyOutfitTopBar();
}

// If the template is missing or carries no HeroHelper, heroHelper stays empty. The other methods
// check it and do without a rig, so the screen still opens.
void HeroHomeUI::BuildStage() {
    const auto stageTemplate = AssetUtility::LoadGameobjecSync(kStageAssetId);
    if (!stageTemplate) {
        Log::Warning("makeover stage {} is missing: the heroine cannot be shown", kStageAssetId);
        return;
    }
    Node& root = HeroManager::Instance().NewStageRoot("MakeoverStage");
    m_stage = Ref<Node>(root);
    Node& stage = stageTemplate->Instantiate(&root);
    HeroHelper* hero = stage.GetComponent<HeroHelper>();
    if (!hero) return;
    heroHelper = Ref<HeroHelper>(*hero);
    // The rig's actions show the screen's hold area, tip and switch; each stays hidden until then.
    hero->longPressTrigger = holdArea;
    hero->tipsHelper = tipsGo;
    if (Node* sw = autoDressGo.TryGet())
        if (HeroAutoDress* autoDress = sw->GetComponent<HeroAutoDress>()) hero->autoDress = Ref<HeroAutoDress>(*autoDress);
    for (Node* part : {holdArea.TryGet(), tipsGo.TryGet(), autoDressGo.TryGet()})
        if (part) part->SetActive(false);
    m_heroTexture = RenderTexture::Create(kHeroTextureWidth, kHeroTextureHeight, RenderTexture::kDepth24, "makeover hero");
    if (CameraHelper* cameraHelper = hero->cameraHelper.TryGet())
        if (Camera* camera = cameraHelper->MainCamera.TryGet()) {
            // The camera draws only the rig's layer, and into the texture instead of the screen;
            // heroView then shows that texture as an ordinary picture in the UI.
            camera->cullingMask = Layer::Mask(hero->heroLayerId);
            camera->targetTexture = Ref<RenderTexture>(*m_heroTexture);
        }
    if (RawImage* view = heroView.TryGet()) {
        view->texture = m_heroTexture->GetTexture();
        view->SetColor(Color::White());
    }
    // A finger on the screen points into the stage through the picture the stage draws into.
    Ref<RawImage> view = heroView;
    Ref<CameraHelper> camera = hero->cameraHelper;
    // Converts screen to picture-local, then to a 0 to 1 position inside the picture, then through
    // the stage camera to a world point on the z = 0 plane. With a rect x of -375 and a width of
    // 750, local x 0 becomes 0.5, the middle of the view. Both references are looked up on each
    // call, because the rig may still ask after the picture or camera is gone.
    hero->screenToWorld = [view, camera](Vec2 screen) -> std::optional<Vec3> {
        RawImage* image = view.TryGet();
        CameraHelper* helper = camera.TryGet();
        Camera* cam = helper ? helper->MainCamera.TryGet() : nullptr;
        if (!image || !cam) return std::nullopt;
        Vec2 local(0.f);
        if (!Canvas::ScreenPointToLocalPoint(image->GetNode(), screen, nullptr, local)) return std::nullopt;
        const Rect rect = image->GetNode().GetRect();
        // Guards the division below: a picture with no size has no position to map.
        if (rect.width <= 0.f || rect.height <= 0.f) return std::nullopt;
        const Vec2 uv((local.x - rect.x) / rect.width, (local.y - rect.y) / rect.height);
        Vec3 world = cam->ViewportToWorldPoint(Vec3(uv, 0.f));
        world.z = 0.f;
        return world;
    };
}

// OnDisable must remove the same three bindings. It builds new delegates for that, so removal
// relies on two delegates for one object and method comparing equal. A listener added here needs
// its counterpart there.
void HeroHomeUI::OnEnable() {
    auto& events = EventManager::Instance();
    events.AddEventListener(Constant::Event::SwitchNextPart, EventDelegate::Bind(*this, &HeroHomeUI::OnSwitchLegendPart));
    events.AddEventListener(Constant::Event::SwitchNextPart4Npc, EventDelegate::Bind(*this, &HeroHomeUI::OnSwitchLegendPart4Npc));
    events.AddEventListener(Constant::Event::UpdateHero, EventDelegate::Bind(*this, &HeroHomeUI::OnUpdateHero));
}

void HeroHomeUI::OnDisable() {
    auto& events = EventManager::Instance();
    events.RemoveEventListener(Constant::Event::SwitchNextPart, EventDelegate::Bind(*this, &HeroHomeUI::OnSwitchLegendPart));
    events.RemoveEventListener(Constant::Event::SwitchNextPart4Npc, EventDelegate::Bind(*this, &HeroHomeUI::OnSwitchLegendPart4Npc));
    events.RemoveEventListener(Constant::Event::UpdateHero, EventDelegate::Bind(*this, &HeroHomeUI::OnUpdateHero));
}

void HeroHomeUI::FrameForDressing() {
    HeroHelper* hero = heroHelper.TryGet();
    if (CameraHelper* camera = hero ? hero->cameraHelper.TryGet() : nullptr)
        camera->ChangeCamera(CameraChangeType::CameraChangeDressUp, nullptr, Vec3(0.f), 0.f, kFirstFramingSeconds);
}

// The rig's completion may run after this screen has been destroyed, so the callback holds a Ref
// and looks the screen up again instead of capturing this.
void HeroHomeUI::InitHeroWithCamera(bool forceInit) {
    Ref<HeroHomeUI> self(*this);
    InitHero([self] {
        if (HeroHomeUI* screen = self.TryGet()) screen->FrameForDressing();
    }, forceInit);
}

void HeroHomeUI::InitNpcHeroWithCamera(bool forceInit) {
    Ref<HeroHomeUI> self(*this);
    InitNpcHero([self] {
        if (HeroHomeUI* screen = self.TryGet()) screen->FrameForDressing();
    }, forceInit);
}

// Returns without calling complete when the rig, the event or its task file is absent, so callers
// cannot count on the callback. The completion captures the file, which ties the background to the
// hero that was loaded even if the event moves to another file meanwhile.
void HeroHomeUI::InitNpcHero(std::function<void()> complete, bool forceInit) {
    HeroHelper* hero = heroHelper.TryGet();
    const NPCGiftActivity* gift = ActivityManager::HasInstance() ? ActivityManager::NPCGift() : nullptr;
    const auto file = gift ? gift->curJsonModel : nullptr;
    if (!hero || !file) return;
    Ref<HeroHomeUI> self(*this);
    hero->Init(file->heroAssetId, file->heroPoseId, file->heroInheritId, file->defaultSkin, file->extraSkins, file->replaceSkin,
               [self, complete, file] {
                   HeroHomeUI* screen = self.TryGet();
                   if (!screen) return;
                   screen->InitNpcHeroBackground(*file);
                   if (complete) complete();
               },
               true, forceInit, true, false);
}

void HeroHomeUI::InitNpcHeroBackground(const ChangeJsonConfigModel& curJsonModel) { InitBackgroundOf(curJsonModel); }

// The chapter counterpart of InitNpcHero, with the same silent return when there is no rig or
// file. Background and foreground wait for the rig's completion, and the background is then taken
// from whatever file TaskManager holds at that moment.
void HeroHomeUI::InitHero(std::function<void()> complete, bool forceInit) {
    HeroHelper* hero = heroHelper.TryGet();
    const auto file = TaskManager::Instance().curJsonModel;
    if (!hero || !file) return;
    Ref<HeroHomeUI> self(*this);
    hero->Init(file->heroAssetId, file->heroPoseId, file->heroInheritId, file->defaultSkin, file->extraSkins, file->replaceSkin,
               [self, complete, forceInit] {
                   HeroHomeUI* screen = self.TryGet();
                   if (!screen) return;
                   screen->InitHeroBackground();
                   screen->InitHeroForeground(forceInit);
                   if (complete) complete();
               },
               true, forceInit, true, false);
}

void HeroHomeUI::InitHeroBackground() {
    if (const auto file = TaskManager::Instance().curJsonModel) InitBackgroundOf(*file);
}

// A picture saved on the device wins over the built-in background. A homeBgAssetId of 12 looks for
// final_12.png; if the id is below 1, the file is absent or the rig has no background renderer,
// homeBg is used instead.
void HeroHomeUI::InitBackgroundOf(const ChangeJsonConfigModel& file) {
    HeroHelper* hero = heroHelper.TryGet();
    if (!hero) return;
    if (file.homeBgAssetId >= 1) {
        const std::string path = CameraHelper::GetPngFilePath("final_" + std::to_string(file.homeBgAssetId) + ".png");
        std::error_code ec;
        // The overload with an error code does not throw on a file system error; such an error
        // simply counts as no file.
        if (std::filesystem::exists(path, ec))
            if (SpriteRenderer* bg = hero->heroBg.TryGet()) {
                AsyncImage::Instance().LoadLocalImage("file://" + path, *bg, true);
                return;
            }
    }
    hero->InitBackground(file.homeBg);
}

// Decides from the rig whether a second heroine stands in front of the scene. If the current step
// is no decoration, the picture is hidden and its stage destroyed; otherwise showHeroFg is set,
// which is what makes the task methods hide and restore it.
void HeroHomeUI::InitHeroForeground(bool forceInit) {
    HeroHelper* hero = heroHelper.TryGet();
    if (!hero || !hero->IsDecoration()) {
        showHeroFg = false;
        if (RawImage* fg = heroForeground.TryGet()) fg->GetNode().SetActive(false);
        DestroyHeroForeground();
        return;
    }
    // A room step shows the heroine of the part's first step in front of it.
    showHeroFg = true;
    if (RawImage* fg = heroForeground.TryGet()) fg->GetNode().SetActive(true);
    const auto& part = LegendManager::Instance().CurPartInfo;
    if (!part) return;
    // Parts with four or more tasks take the hero from step 2 and shorter ones from step 1: five
    // tasks give 2, three give 1.
    const int step = DRExcelExtend::GetLegendTaskCount(*part) >= 4 ? 2 : 1;
    const auto file = ChangeJsonConfigModel::Load(part->GetTaskPath(step));
    if (!file) return;
    // The second stage is built once and kept; later calls only load another hero into it.
    if (!heroHelper4Dec.IsValid()) {
        const auto stageTemplate = AssetUtility::LoadGameobjecSync(kStageAssetId);
        if (!stageTemplate) return;
        Node& root = HeroManager::Instance().NewStageRoot("MakeoverForeground");
        Node& stage = stageTemplate->Instantiate(&root);
        HeroHelper* fgHero = stage.GetComponent<HeroHelper>();
        if (!fgHero) return;
        heroHelper4Dec = Ref<HeroHelper>(*fgHero);
        RawImage* fg = heroForeground.TryGet();
        if (CameraHelper* cameraHelper = fgHero->cameraHelper.TryGet())
            if (Camera* camera = cameraHelper->MainCamera.TryGet(); camera && fg) {
                camera->cullingMask = Layer::Mask(fgHero->heroLayerId);
                if (!fg->texture) {
                    static RenderTexturePtr foregroundTexture;
                    foregroundTexture = RenderTexture::Create(kHeroTextureWidth, kHeroTextureHeight, RenderTexture::kDepth24, "makeover foreground");
                    fg->texture = foregroundTexture->GetTexture();
                    camera->targetTexture = Ref<RenderTexture>(*foregroundTexture);
                }
            }
    }
    heroHelper4Dec->Init(file->heroAssetId, file->heroPoseId, file->heroInheritId, file->defaultSkin, file->extraSkins,
                         file->replaceSkin, nullptr, true, forceInit, true, false);
}

void HeroHomeUI::HideHeroForeground() {
    RawImage* fg = heroForeground.TryGet();
    if (!fg || !fg->GetNode().ActiveInHierarchy()) return;
    // Leaves the picture fully transparent, so the fade in ShowHeroForeground starts from nothing
    // rather than from an opaque picture.
    fg->SetColor(Color(1.f, 1.f, 1.f, 0.f));
    fg->GetNode().SetActive(false);
}

void HeroHomeUI::ShowHeroForeground() {
    RawImage* fg = heroForeground.TryGet();
    if (!fg) return;
    fg->GetNode().SetActive(true);
    Tween::Fade(Ref<Graphic>(*fg), 1.f, 0.2f).SetOwner(*this);
}

void HeroHomeUI::PreHideHeroForeground() {
    if (showHeroFg) HideHeroForeground();
}

void HeroHomeUI::DestroyHeroForeground() {
    // The helper sits on the instantiated stage, whose parent is the MakeoverForeground root.
    // Destroying the parent removes both; destroying only the helper's node would leave an empty
    // root behind.
    if (HeroHelper* fg = heroHelper4Dec.TryGet()) fg->GetNode().Parent()->Destroy();
    // With the reference emptied, the next decoration step builds a new stage.
    heroHelper4Dec = Ref<HeroHelper>();
}

// ---- Playing a chapter task -----------------------------------------------------------------------------

void HeroHomeUI::ForgetCallbacks() {
    // All three go together, so a finished or cancelled task cannot report a second time or leak
    // into the next one.
    showTaskCompleteAction = nullptr;
    showTaskCancelAction = nullptr;
    showTaskSelectedAction = nullptr;
}

void HeroHomeUI::RemoveTask(std::shared_ptr<ChangeSectionData> task) {
    // The NPC gift event keeps its own task progress; that copy of the screen marks it there.
    if (isNpcHero) {
        if (NPCGiftActivity* gift = ActivityManager::HasInstance() ? ActivityManager::NPCGift() : nullptr) gift->RemoveTask(task);
        return;
    }
    TaskManager::Instance().RemoveTask(std::move(task));
}

// Starts one chapter or event task. Without a model, a task or a rig, cancel is called at once and
// nothing is stored. Otherwise the callbacks are kept: selected runs when the task begins to play,
// complete when it has finished, cancel when the player closes the bar or the task's row can no
// longer be found.
void HeroHomeUI::ShowTaskUI(std::shared_ptr<ChangeSectionData> model, std::function<void()> complete,
                            std::function<void()> cancel, std::function<void()> selected, ChangeTaskState changeTaskState) {
    HeroHelper* hero = heroHelper.TryGet();
    if (!model || !model->task || !hero) {
        if (cancel) cancel();
        return;
    }
    curSectionModel = model;
    // Stored before the task is dispatched, because both select and finish read them from the
    // fields.
    showTaskCompleteAction = std::move(complete);
    showTaskCancelAction = std::move(cancel);
    showTaskSelectedAction = std::move(selected);
    if (showHeroFg) HideHeroForeground();
    const auto task = FreshRow(*model->task);
    if (!task) {
        if (auto c = std::move(showTaskCancelAction)) c();
        ForgetCallbacks();
        return;
    }
    hero->PreTask(*task);
    Ref<HeroHomeUI> self(*this);
    // Captures the task by value: the open list may change before the task has played.
    auto finish = [self, model, task] {
        HeroHomeUI* screen = self.TryGet();
        if (!screen) return;
        // Progress is recorded before the completion runs, so a caller that asks for the next task
        // no longer finds this one open.
        screen->RemoveTask(model);
        if (screen->showHeroFg) screen->ShowHeroForeground();
        // Moved out before the fields are cleared and called only afterwards. The completion may
        // start the next task through ShowTaskUI, and clearing later would wipe the callbacks that
        // call had just stored.
        auto done = std::move(screen->showTaskCompleteAction);
        screen->ForgetCallbacks();
        if (done) done();
        GLog::makeover_task(task->Id(), "complete", 0);
    };
    // These tasks offer no choice, so the selection is reported as soon as they start. Capturing
    // this is fine here, because select is only called inside this method.
    auto select = [this] {
        if (showTaskSelectedAction) showTaskSelectedAction();
        HideBottomBar();
    };
    switch (task->TaskType()) {
    case kTypeOneTime:
    case kTypeOneTimeWithSkinFx:
        select();
        // Types 2 and 7 run the same way; the last argument is true only for 7.
        hero->DoTaskOneTime(task, true, true, finish, nullptr, task->TaskType() == kTypeOneTimeWithSkinFx);
        break;
    case kTypeUserActionOneTime:
        select();
        hero->DoTaskUserActionOneTime(task, DRExcelExtend::GetPaintAction(*task), true, true, finish);
        break;
    case kTypeUserActionReplace:
        select();
        hero->DoTaskUserActionReplace(task, true, true, finish);
        break;
    case kTypeOneTimeReplace:
        select();
        hero->DoTaskOneTimeReplace(task, true, true, finish);
        break;
    default: ShowBottomBar(task, changeTaskState);
    }
}

// ---- The skin choice bar ------------------------------------------------------------------------------------

void HeroHomeUI::ShowBarButtons(ChangeTaskState state) {
    // Only free change uses the shared close and confirm buttons. In the two chapter states they
    // are hidden and the player confirms with the button on the chosen cell. Any other state is
    // remembered but leaves the buttons as they were.
    m_barState = state;
    if (state == ChangeTaskState::FreeChange || state == ChangeTaskState::Chapter || state == ChangeTaskState::ChapterSelected) {
        const bool show = state == ChangeTaskState::FreeChange;
        if (Node* b = closeBtn.TryGet()) b->SetActive(show);
        if (Node* b = confirmBtn.TryGet()) b->SetActive(show);
    }
}

// Rebuilds the bar for one task, for first play and redo alike. The selection is emptied first, so
// ConfirmChoice does nothing until a cell has been tapped.
void HeroHomeUI::FillBar(const DRTaskInfo& task, ChangeTaskState state, bool redo) {
    selectedTaskInfo = nullptr;
    selectedSkinInfo = nullptr;
    selectedSkinIdx = 0;
    if (Node* bar = bottomBarGo.TryGet(); bar && !bar->ActiveSelf()) bar->SetActive(true);
    // The hub's bar has slid away: the coin bar stands in while a choice is on screen.
    ShowOutfitTopBar(true);
    ShowBarButtons(state);
    // Only cells listed in m_cells are destroyed, so the template survives wherever it sits.
    for (auto& cell : m_cells)
        if (HeroHomeSkinContent* c = cell.TryGet()) c->GetNode().Destroy();
    m_cells.clear();
    Node* parent = selectBarTF.TryGet();
    Node* cellTemplate = skinCellTemplate.TryGet();
    if (!parent || !cellTemplate) return;
    // Fetched again by id so the tap handlers can share ownership of the row. If it is gone the
    // cells still appear, but OnCellTapped ignores them.
    const auto row = TaskHelper::GetTaskInfo(task.Id());
    const auto skins = DRExcelExtend::GetDRSkinInfos(task);
    Ref<HeroHomeUI> self(*this);
    for (size_t i = 0; i < skins.size(); ++i) {
        Node& node = Instantiate(*cellTemplate, parent);
        node.SetActive(true);
        HeroHomeSkinContent* cell = node.GetComponent<HeroHomeSkinContent>();
        if (!cell) continue;
        const auto skin = skins[i];
        // The position in the task's skin list; it ends up as the skin index in the completion
        // log.
        const int index = static_cast<int>(i);
        // The redo flag is fixed in each cell's handlers when the bar is filled, so one set of
        // cells cannot mix the two paths.
        cell->ShowSkin(skin, [self, redo] {
            if (HeroHomeUI* s = self.TryGet()) s->ConfirmChoice(redo);
        }, [self, redo](std::vector<ItemData> costs, Node* target) {
            if (HeroHomeUI* s = self.TryGet()) s->ConfirmPaid(std::move(costs), target, redo);
        });
        cell->OnTapped = [self, row, skin, index] {
            if (HeroHomeUI* s = self.TryGet()) s->OnCellTapped(row, skin, index);
        };
        m_cells.emplace_back(*cell);
    }
}

void HeroHomeUI::OnCellTapped(std::shared_ptr<const DRTaskInfo> task, std::shared_ptr<const DRSkinInfo> skin, int index) {
    // Once a choice is confirmed, hasConfirmClick stays set while the task plays, and a tap in
    // that time must not swap the selection or preview another skin.
    if (!task || !skin || hasConfirmClick) return;
    // The first tap moves a chapter bar from Chapter to ChapterSelected; free change keeps its
    // state and with it the shared buttons.
    if (m_barState != ChangeTaskState::FreeChange) ShowBarButtons(ChangeTaskState::ChapterSelected);
    selectedTaskInfo = task;
    selectedSkinInfo = skin;
    selectedSkinIdx = index;
    // This only previews the skin on the rig; OnCloseClick can still drop it, and the task is
    // played when the choice is confirmed.
    if (HeroHelper* hero = heroHelper.TryGet()) hero->TryTask(task, skin->Id(), false, nullptr);
    // Each cell is told, not just the tapped one, so that the previous choice loses its highlight
    // and buttons.
    for (auto& cell : m_cells)
        if (HeroHomeSkinContent* c = cell.TryGet()) c->ShowSelected(*skin);
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kSelectSound);
}

void HeroHomeUI::ShowBottomBar(std::shared_ptr<const DRTaskInfo> taskInfo, ChangeTaskState changeTaskState) {
    if (taskInfo) FillBar(*taskInfo, changeTaskState, false);
}

// Removes the cells and hides the coin bar along with the skin bar. The selection fields keep
// their values until FillBar resets them.
void HeroHomeUI::HideBottomBar() {
    if (Node* bar = bottomBarGo.TryGet()) bar->SetActive(false);
    ShowOutfitTopBar(false);
    for (auto& cell : m_cells)
        if (HeroHomeSkinContent* c = cell.TryGet()) c->GetNode().Destroy();
    m_cells.clear();
}

bool HeroHomeUI::BottomBarShowing() const {
    const Node* bar = bottomBarGo.TryGet();
    // A bar that is switched on inside a hidden parent counts as not showing.
    return bar && bar->ActiveInHierarchy();
}

void HeroHomeUI::OnConfirmClick() { ConfirmChoice(false); }
void HeroHomeUI::OnConfirmClick4ReChange() { ConfirmChoice(true); }
void HeroHomeUI::OnConfirmDiamondClick(std::vector<ItemData> costItems, Node* diamondTf) { ConfirmPaid(std::move(costItems), diamondTf, false); }
void HeroHomeUI::OnConfirmDiamondClick4ReChange(std::vector<ItemData> costItems, Node* diamondTf) {
    ConfirmPaid(std::move(costItems), diamondTf, true);
}

// Plays the chosen skin on the rig. A skin that costs something and is not owned opens the buy
// form instead, whose callback comes back here with the same redo flag; the second pass finds the
// skin owned and goes on. The finish handler then records progress, reports completion and unlocks
// the bar.
void HeroHomeUI::ConfirmChoice(bool redo) {
    if (!selectedTaskInfo || !selectedSkinInfo || hasConfirmClick) return;
    // Stays set until the task has finished, so a second press during the animation cannot play or
    // complete the task twice.
    hasConfirmClick = true;
    // Copies, because the fields can be reset by another FillBar before the animation ends, while
    // the finish handler still needs the values of this choice.
    const auto task = selectedTaskInfo;
    const auto skin = selectedSkinInfo;
    const int skinIdx = selectedSkinIdx;
    Ref<HeroHomeUI> self(*this);
    UserProxy* user = User();
    if (DRExcelExtend::IsNeedCost(*skin) && !(user && user->HasHeroSkin(skin->Id(), false, false))) {
        auto bag = GuiParams::Create();
        bag->AddValue("SkinId", skin->Id());
        bag->AddDelegage("BuyCB", [self, redo](const std::vector<std::any>&) {
            if (HeroHomeUI* s = self.TryGet()) s->ConfirmChoice(redo);
        });
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kBuySkinForm, GuiParams::AsUserData(bag), true, false);
        Feedback();
        // Released before the form's callback can come; with the flag still set, the repeated
        // ConfirmChoice would return at its first line.
        hasConfirmClick = false;
        return;
    }
    // Reported only after the ownership check, so merely opening the buy form does not count as a
    // selection.
    if (showTaskSelectedAction) showTaskSelectedAction();
    HideBottomBar();
    HeroHelper* hero = heroHelper.TryGet();
    if (!hero) return;
    const auto model = curSectionModel;
    auto finish = [self, model, task, skinIdx, redo] {
        HeroHomeUI* screen = self.TryGet();
        if (!screen) return;
        // A redone task was already completed, so its progress is not touched again.
        if (!redo) {
            screen->RemoveTask(model);
            // The redo bar is the chapter's; the event's tasks are not redone.
            if (!screen->isNpcHero) TaskManager::Instance().ShowReChangeBtn();
        }
        if (screen->showHeroFg) screen->ShowHeroForeground();
        auto done = std::move(screen->showTaskCompleteAction);
        screen->ForgetCallbacks();
        // Unlocked before the completion runs: that callback may open the next task's bar, whose
        // cells ignore taps while the flag is set.
        screen->hasConfirmClick = false;
        if (done) done();
        GLog::makeover_task(task->Id(), redo ? "switch_complete" : "complete", skinIdx);
    };
    // Type 1 goes through DoTaskUserAction on its first play only; when redone it is applied with
    // DoTask like the other types.
    if (!redo && task->TaskType() == kTypeUserAction) hero->DoTaskUserAction(task, skin, true, true, finish);
    else hero->DoTask(task, skin->Id(), true, true, true, finish, nullptr);
}

// Has three outcomes. With enough items it spends, records the skin and confirms once the coins
// have flown. Short of outfit coins it opens the exchange form, which can call back here to try
// again. Short of gems it shows a message and then the shortage prompt. costItems must already
// hold the adjusted price, since nothing is recalculated here.
void HeroHomeUI::ConfirmPaid(std::vector<ItemData> costItems, Node* diamondTf, bool redo) {
    if (hasConfirmDiamondClick) return;
    hasConfirmDiamondClick = true;
    UserProxy* user = User();
    const auto skin = selectedSkinInfo;
    const int taskId = selectedTaskInfo ? selectedTaskInfo->Id() : 0;
    Ref<HeroHomeUI> self(*this);
    if (user && skin && user->HasEnoughItems4Cost(costItems)) {
        // The piece is the player's in the same commit as the spend; the fly only shows it.
        user->CostItems(costItems, "", 0);
        // This has to precede the fly: when the fly ends, ConfirmChoice asks whether the skin is
        // owned and would open the buy form if it were not recorded.
        user->AddBuyExSkin(skin->Id());
        const int flyItem = useOutfitCoin ? kOutfitCoin : kGems;
        // The home form may be absent; the fly is then started with a null currency group.
        UIHomeForm* home = UIHomeForm::Current();
        EffectManager::Instance().ShowConsumeFly(flyItem, home ? static_cast<CurrencyGroup*>(home->m_TopBar()) : nullptr, diamondTf,
                                                 [self, redo] {
            HeroHomeUI* s = self.TryGet();
            if (!s) return;
            // Released before confirming, so a later paid choice is not refused.
            s->hasConfirmDiamondClick = false;
            s->ConfirmChoice(redo);
        }, 60.f);
    } else if (useOutfitCoin) {
        // Picks the outfit coin entry out of the costs for the exchange form. If the costs hold
        // none, or no skin is selected, there is nothing to exchange and only the message appears.
        const auto owed = UserProxy::GetCostItemByType(costItems, static_cast<ItemType>(kOutfitCoin));
        if (owed && skin) {
            auto bag = GuiParams::Create();
            bag->AddValue("ItemData", *owed);
            bag->AddValue("SkinId", skin->Id());
            bag->AddDelegage("BuyCB", [self, costItems, diamondTf, redo](const std::vector<std::any>&) {
                if (HeroHomeUI* s = self.TryGet()) s->ConfirmPaid(costItems, diamondTf, redo);
            });
            UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kExchangeForm, GuiParams::AsUserData(bag), true, false);
        } else {
            UIManager::Toast(LocalizationUtils::GetString(kNotEnoughCashKey, "Not enough Cash"));
        }
        // Released at once, because the exchange form's callback enters ConfirmPaid again and
        // would otherwise be turned away.
        hasConfirmDiamondClick = false;
        GLog::makeover_task(taskId, "jump_store", -1);
    } else {
        UIManager::Toast(LocalizationUtils::GetString(kNotEnoughGemsKey, ""));
        // The flag stays set through the delay, so repeated taps cannot queue several prompts. The
        // prompt itself appears even if this screen has gone by then.
        CoroutineHelper::Instance().DoActionDelay(kGemShortageDelay, [self] {
            UIManager::LackOfGems(true, 0.f);
            if (HeroHomeUI* s = self.TryGet()) s->hasConfirmDiamondClick = false;
        });
        GLog::makeover_task(taskId, "jump_store", -1);
    }
    Feedback();
}

// Cancels the running choice. The callback is taken out, the fields and the confirm flag are
// reset, and only then is it called, so a cancel handler that opens another task starts from a
// clean state.
void HeroHomeUI::OnCloseClick() {
    // The saved look comes back whole: the preview is dropped, not merged under it.
    if (HeroHelper* hero = heroHelper.TryGet()) hero->ResetSkins();
    HideBottomBar();
    auto cancel = std::move(showTaskCancelAction);
    ForgetCallbacks();
    hasConfirmClick = false;
    if (cancel) cancel();
    Feedback();
}

// ---- The redo bar ------------------------------------------------------------------------------------------

void HeroHomeUI::InitReChangeBar() {
    if (Node* bar = reChangeBar.TryGet()) bar->SetActive(false);
}

// Lists the tasks that can be redone, one cell each. Each handler owns its task row, so it stays
// valid even if TaskManager's list changes while the bar is open.
void HeroHomeUI::UpdateReChangeBar(std::function<void(std::shared_ptr<const DRTaskInfo>)> onCellClicked) {
    Node* parent = reChangeBarParent.TryGet();
    Node* cellTemplate = reChangeCellTemplate.TryGet();
    if (!parent || !cellTemplate) return;
    // Counts down so that removing a child cannot shift the ones still to visit. The template may
    // live under the same parent and must be kept, as the new cells are cloned from it.
    for (size_t i = parent->ChildCount(); i-- > 0;)
        if (&parent->Child(i) != cellTemplate) parent->Child(i).Destroy();
    for (const auto& task : TaskManager::Instance().GetTaskList4ReChange()) {
        Node& node = Instantiate(*cellTemplate, parent);
        node.SetActive(true);
        if (ReChangeItemCell* cell = node.GetComponent<ReChangeItemCell>())
            cell->SetData(task, [onCellClicked, task] {
                if (onCellClicked) onCellClicked(task);
            });
    }
}

// The redo counterpart of ShowTaskUI. It plays nothing by itself: types 0 and 1, which have skins
// to choose from, open the bar with the redo flag, and for other types it stops after PreTask.
// Completion later comes from ConfirmChoice, which leaves the task's progress alone.
void HeroHomeUI::ShowTaskUI4ReChange(std::shared_ptr<const DRTaskInfo> taskInfo, std::function<void()> complete,
                                     std::function<void()> cancel, std::function<void()> selected, ChangeTaskState changeTaskState) {
    showTaskCompleteAction = std::move(complete);
    showTaskCancelAction = std::move(cancel);
    showTaskSelectedAction = std::move(selected);
    HeroHelper* hero = heroHelper.TryGet();
    if (!hero || !taskInfo) return;
    hero->PreTask(*taskInfo);
    if (taskInfo->TaskType() == kTypeNormal || taskInfo->TaskType() == kTypeUserAction) ShowBottomBar4ReChange(taskInfo, changeTaskState);
}

void HeroHomeUI::ShowBottomBar4ReChange(std::shared_ptr<const DRTaskInfo> taskInfo, ChangeTaskState changeTaskState) {
    if (taskInfo) FillBar(*taskInfo, changeTaskState, true);
}

// Without a rig there is no camera to move back, so complete runs at once and the caller's
// sequence continues.
void HeroHomeUI::OnBackFromReChange(std::function<void()> complete) {
    if (HeroHelper* hero = heroHelper.TryGet()) hero->ResetCameraView(std::move(complete));
    else if (complete) complete();
}

// ---- The coin bar ------------------------------------------------------------------------------------------

void HeroHomeUI::InitOutfitTopBar() {
    PoolManager* pools = PoolManager::Instance();
    // Calling this again while the bar exists does nothing, so a second bar is never taken from
    // the pool.
    if (!pools || m_OutfitTopbar.IsValid()) return;
    CasualCurrencyGroup* bar = pools->Spawn<CasualCurrencyGroup>(kOutfitBarPool);
    if (!bar) return;
    m_OutfitTopbar = Ref<CasualCurrencyGroup>(*bar);
    bar->InitialCurrency(&GetNode(), std::vector<int>{kCoins}, true);
    bar->GetNode().SetName("OutfitTopBar");
    // Starts hidden; FillBar shows it with the choices and HideBottomBar puts it away again.
    bar->GetNode().SetActive(false);
    if (CasualCurrencyCell* coins = bar->GetCurrencyCell(kCoins)) {
        const auto openCashStore = [] {
            // Opens the store only when a row for that form is found; otherwise the tap has no
            // effect.
            if (UIComponentExtend::Row(kCashStoreForm))
                UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kCashStoreForm, GuiParams::AsUserData(GuiParams::Create()), true, false);
        };
        // The counter taps as a whole: its plus leads to the same store as the rest of it.
        Bind(&coins->GetNode(), *this, openCashStore);
        // Bound only if it already is a button, since Bind would add one to a plain picture. A
        // plus with its own Button needs the same action, or a tap on it might not reach the one
        // on the counter.
        if (Node* plus = coins->GetNode().Find("Counter/Plus"); plus && plus->GetComponent<Button>()) Bind(plus, *this, openCashStore);
    }
}

void HeroHomeUI::ShowOutfitTopBar(bool show) {
    if (CasualCurrencyGroup* bar = m_OutfitTopbar.TryGet()) bar->GetNode().SetActive(show);
}

void HeroHomeUI::DestroyOutfitTopBar() {
    CasualCurrencyGroup* bar = m_OutfitTopbar.TryGet();
    // Forgotten before it goes back to the pool, so later show or hide calls cannot reach a bar
    // that someone else may have taken. Being pooled, it is despawned and not destroyed.
    m_OutfitTopbar = Ref<CasualCurrencyGroup>();
    if (bar)
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
}

// ---- Events ------------------------------------------------------------------------------------------------

bool HeroHomeUI::CheckAndClearHeroData(const std::vector<std::any>& args) {
    if (args.empty()) return false;
    // The pointer form of any_cast gives null for another type instead of throwing, so an event
    // without a bool as its first argument counts as no part change.
    const bool* partChanged = std::any_cast<bool>(&args.front());
    if (!partChanged || !*partChanged) return false;
    if (UserProxy* user = User()) user->ClearHeroData(TaskManager::Instance().GetCurHeroAssetId());
    // The result is passed on as forceInit: after the saved look is cleared the rig has to be
    // loaded again, even if the hero is the same.
    return true;
}

// Follows the same argument rules as CheckAndClearHeroData, but clears the hero named in the
// event's current file. It returns true for a part change even when there was nothing to clear.
bool HeroHomeUI::CheckAndClearNpcHeroData(const std::vector<std::any>& args) {
    if (args.empty()) return false;
    const bool* partChanged = std::any_cast<bool>(&args.front());
    if (!partChanged || !*partChanged) return false;
    const NPCGiftActivity* gift = ActivityManager::HasInstance() ? ActivityManager::NPCGift() : nullptr;
    if (UserProxy* user = User(); user && gift && gift->curJsonModel) user->ClearHeroData(gift->curJsonModel->heroAssetId);
    return true;
}

void HeroHomeUI::SwitchNpcPart(const std::vector<std::any>& args) {
    NPCGiftActivity* gift = ActivityManager::HasInstance() ? ActivityManager::NPCGift() : nullptr;
    if (!gift) return;
    // Switches before clearing, so the hero id used for the clear is read from the file that is
    // current after the switch.
    gift->SwitchPartOrTask(true, gift->IsLastPart(nullptr));
    InitNpcHeroWithCamera(CheckAndClearNpcHeroData(args));
}

// Both kinds of screen listen to this event. The NPC copy advances the gift event; the chapter
// screen advances TaskManager and then loads the hero of the new step, clearing saved data only
// when the event says the part changed.
void HeroHomeUI::OnSwitchLegendPart(const std::vector<std::any>& args) {
    if (isNpcHero) {
        SwitchNpcPart(args);
        return;
    }
    TaskManager::Instance().SwitchPartOrTask(true);
    InitHeroWithCamera(CheckAndClearHeroData(args));
}

void HeroHomeUI::OnSwitchLegendPart4Npc(const std::vector<std::any>& args) {
    // The chapter screen receives this event as well and must ignore it, or its own story would be
    // reloaded by the gift event.
    if (isNpcHero) SwitchNpcPart(args);
}

void HeroHomeUI::OnUpdateHero(const std::vector<std::any>&) {
    // Forces a reload of the chapter hero with the current file. It goes through InitHero without
    // a completion, so the camera is not framed anew.
    if (!isNpcHero) InitHero(nullptr, true);
}

} // namespace brindle
