#include "game/minigames/slot/ZidorSlotDialog.h"

#include "game/competitions/MatchActivity.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/minigames/common/MiniGameEntry.h"
#include "game/minigames/slot/ZidorSlotRules.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRZidorSlot.h"
#include "game/tables/rows/DRZidorSlotGuide.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormType.h"
#include "game/ui/widgets/Typewriter.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/routine/Timer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <any>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ZidorSlotCell, "ZidorSlotCell", [](FieldList<ZidorSlotCell>& f) {
    f.Add("icon", &ZidorSlotCell::icon).Add("lightImg", &ZidorSlotCell::lightImg).Add("bg", &ZidorSlotCell::bg)
        .Add("num", &ZidorSlotCell::num).Add("fxFocus", &ZidorSlotCell::fxFocus).Add("fxTarget", &ZidorSlotCell::fxTarget);
});
BRINDLE_REGISTER_COMPONENT(ZidorSlotLight, "ZidorSlotLight", [](FieldList<ZidorSlotLight>& f) {
    f.Add("L1", &ZidorSlotLight::L1).Add("L2", &ZidorSlotLight::L2).Add("imgL1", &ZidorSlotLight::imgL1);
});
BRINDLE_REGISTER_COMPONENT(ZidorSlotLevel, "ZidorSlotLevel", [](FieldList<ZidorSlotLevel>& f) {
    f.Add("star", &ZidorSlotLevel::star).Add("bgLight", &ZidorSlotLevel::bgLight).Add("imgB", &ZidorSlotLevel::imgB)
        .Add("bg", &ZidorSlotLevel::bg).Add("badge", &ZidorSlotLevel::badge).Add("txtLevel", &ZidorSlotLevel::txtLevel)
        .Add("txtDouble", &ZidorSlotLevel::txtDouble);
});
BRINDLE_REGISTER_COMPONENT(ZidorSlotLadder, "ZidorSlotLadder", [](FieldList<ZidorSlotLadder>&) {});
BRINDLE_REGISTER_COMPONENT(ZidorSlotDialog, "ZidorSlotDialog", [](FieldList<ZidorSlotDialog>&) {});
BRINDLE_REGISTER_COMPONENT(ZidorSlotEventDialog, "ZidorSlotEventDialog", [](FieldList<ZidorSlotEventDialog>&) {});
BRINDLE_REGISTER_COMPONENT(ZidorSlotExplain, "ZidorSlotExplain", [](FieldList<ZidorSlotExplain>&) {});

namespace {

constexpr const char* kAtlas = "ZidorSlot/";
constexpr int kSoundTickA = 2026, kSoundTickB = 2025, kSoundTarget = 2027, kSoundCoins = 2028;
constexpr float kCellFadeSeconds = 0.2f;
constexpr float kFastStep = 0.08f;
constexpr int kFastLaps = 3;
constexpr float kTargetHold = 1.f;
constexpr float kCoinGap = 0.1f;
constexpr float kGoHandDelay = 2.f, kCloseHandDelay = 3.f;
constexpr float kBarSeconds = 0.3f, kBarWait = 0.5f, kBarSame = 0.1f;
constexpr float kContinueDelay = 1.f, kFirstRowDelay = 2.f, kDemoRepeat = 2.f;
constexpr int kGuideRowsFirst = 1, kGuideRowsLater = 2, kGuideRowsFail = 4, kGuideRowsSuccess = 5;
constexpr int kStyleSilent = 1;
constexpr int kNormalWheel = 1, kFinalWheel = 2;
constexpr const char* kTimePattern = "{0}d {1}h";

MatchActivity* Match() { return ActivityManager::Match(); }
UserProxy* User() { return ProxyManager::userProxy(); }
int Coins() { return User() ? User()->ItemCount(ZidorSlotDialog::kSlotCoin) : 0; }
int CurrentLevel() {
    const MatchProxy* match = ProxyManager::matchProxy();
    return match ? match->Model().CurrentLevel : 0;
}
int Offset() {
    const MatchActivity* event = Match();
    const auto slot = event ? event->SlotModel() : nullptr;
    return slot ? CurrentLevel() - slot->StartStage : 0;
}
void PlaySound(int id) { SoundExtension::PlaySound(GameFramework::Instance().Sound(), id); }

std::vector<std::shared_ptr<const DRZidorSlot>> SlotRows() {
    std::vector<std::shared_ptr<const DRZidorSlot>> rows;
    if (const auto* table = DataTables::Main().GetDataTable<DRZidorSlot>())
        for (const auto& row : table->GetAllDataRows()) rows.push_back(row);
    return rows;
}

std::vector<std::shared_ptr<const DRZidorSlotGuide>> GuideRows(int type) {
    std::vector<std::shared_ptr<const DRZidorSlotGuide>> rows;
    if (const auto* table = DataTables::Main().GetDataTable<DRZidorSlotGuide>())
        for (const auto& row : table->GetAllDataRows())
            if (row && row->Type() == type) rows.push_back(row);
    return rows;
}

void SetSprite(Image* image, const std::string& name, bool nativeSize = false) {
    if (!image || !Sprites::Exists(name)) return;
    image->SetSprite(Sprites::Find(name));
    if (nativeSize) image->SetNativeSize();
}

void SetActive(const Ref<Node>& node, bool active) {
    if (Node* n = node.TryGet()) n->SetActive(active);
}

// The round's picture of the ladder: "zidor_slot_1" for the first round and on.
std::string RoundPicture(int round) { return std::string(kAtlas) + Format("zidor_slot_{0}", round); }

std::string ActivityName() {
    const MatchActivity* event = Match();
    const auto& row = event ? (event->ActivityInfo ? event->ActivityInfo : event->PreviewActivity) : nullptr;
    return row ? LocalizationUtils::GetString(row->NameLocalId(), row->Name()) : std::string();
}

void Analytics(const char* eventType) {
    const MatchActivity* event = Match();
    const auto slot = event ? event->SlotModel() : nullptr;
    const int id = event && event->ActivityInfo ? event->ActivityInfo->Id() : 0;
    GLog::match_activity_event(id, eventType, 0, 0, slot ? slot->StartStage : 0);
}

// The components of a kind on the children of `parent`, in child order.
template <class T> void CollectComponents(Node* parent, std::vector<Ref<T>>& into) {
    if (!parent) return;
    for (const auto& child : parent->Children())
        if (T* component = child->GetComponent<T>()) into.emplace_back(*component);
}

} // namespace

// ---- Cells, lamps and targets -------------------------------------------------------------------

void ZidorSlotCell::SetData(std::shared_ptr<const DRZidorSlot> row) {
    m_Data = std::move(row);
    m_ItemData = m_Data ? ItemData(m_Data->ItemId(), m_Data->ItemNum()) : ItemData(0, 0);
    if (Image* image = icon.TryGet(); image && m_ItemData.id > 0) UIExtension::SetItemSprite(*image, m_ItemData.id);
    if (Label* text = num.TryGet()) text->SetText(m_ItemData.StyleNum());
    Reset();
    SetActive(fxFocus, false);
    SetActive(fxTarget, false);
}

void ZidorSlotCell::Light() {
    if (Image* light = lightImg.TryGet()) {
        Tweens::KillTarget(light->GetNode());
        light->GetNode().SetActive(true);
        light->SetAlpha(1.f);
    }
    SetActive(fxFocus, true);
    PlaySound(soundGap ? kSoundTickB : kSoundTickA);
    soundGap = !soundGap;
}

void ZidorSlotCell::UnLight() {
    Image* light = lightImg.TryGet();
    if (!light) return;
    const Ref<ZidorSlotCell> self(*this);
    Tween::Count(light->Alpha(), 0.f, kCellFadeSeconds, [self](float a) {
        if (ZidorSlotCell* cell = self.TryGet())
            if (Image* l = cell->lightImg.TryGet()) l->SetAlpha(a);
    }).SetOwner(*this).OnComplete([self] {
        ZidorSlotCell* cell = self.TryGet();
        if (!cell) return;
        SetActive(Ref<Node>(cell->lightImg.TryGet() ? Ref<Node>(cell->lightImg.TryGet()->GetNode()) : Ref<Node>()), false);
        SetActive(cell->fxFocus, false);
    });
}

void ZidorSlotCell::Reset() {
    if (Image* light = lightImg.TryGet()) light->GetNode().SetActive(false);
}

void ZidorSlotCell::Target() {
    SetActive(fxTarget, true);
    PlaySound(kSoundTarget);
}

void ZidorSlotLight::SetOn(bool on) {
    isOn = on;
    SetActive(L2, on);
    SetActive(L1, !on);
}

void ZidorSlotLevel::SetData(int level) {
    mLevel = level;
    const MatchActivity* event = Match();
    const bool finished = event && event->HasFinished(level);
    const bool rewarded = event && event->HasRewarded(level);
    const bool final = event && event->IsFinalLevel(level);
    isTargetLevel = finished && !rewarded;
    if (Label* text = txtLevel.TryGet()) {
        text->SetText(std::to_string(level));
        text->GetNode().SetActive(!finished);
    }
    SetSprite(badge.TryGet(), std::string(kAtlas) + (final ? "coin_badge_y" : "coin_badge"));
    SetActive(imgB, !rewarded);
    SetActive(star, finished);
    if (Label* twice = txtDouble.TryGet()) twice->GetNode().SetActive(final && !rewarded);
    SetActive(bgLight, false);
}

void ZidorSlotLevel::HighLight(std::function<void()> complete) {
    SetActive(bgLight, true);
    const Ref<ZidorSlotLevel> self(*this);
    Timer::Once(*this, 0.5f, [self, complete = std::move(complete)] {
        if (ZidorSlotLevel* level = self.TryGet()) {
            SetActive(level->bgLight, false);
            SetActive(level->imgB, false);
        }
        if (complete) complete();
    });
}

void ZidorSlotLevel::HighLight2(std::function<void()> complete) {
    SetActive(bgLight, true);
    Timer::Once(*this, 1.f, std::move(complete));
}

// ---- The ladder in the level dialogs ---------------------------------------------------------------

std::vector<ZidorSlotLevel*> ZidorSlotLadder::Cells() const {
    std::vector<ZidorSlotLevel*> cells;
    if (Node* parent = GetNode().FindChild("SlotLevel"))
        for (const auto& child : parent->Children())
            if (ZidorSlotLevel* cell = child->GetComponent<ZidorSlotLevel>()) cells.push_back(cell);
    return cells;
}

void ZidorSlotLadder::Fill() {
    const std::vector<int>& targets = MatchActivity::TargetLevelList;
    const std::vector<ZidorSlotLevel*> cells = Cells();
    for (size_t i = 0; i < cells.size() && i < targets.size(); ++i) cells[i]->SetData(targets[i]);
}

void ZidorSlotLadder::Play(std::function<void(bool)> done) {
    StopRoutines("ladder");
    StartRoutine(PlayRoutine(std::move(done)), "ladder");
}

Routine ZidorSlotLadder::PlayRoutine(std::function<void(bool)> done) {
    MatchActivity* event = Match();
    const auto slotModel = event ? event->SlotModel() : nullptr;
    if (!slotModel) co_return;
    const int current = CurrentLevel();
    Slider* bar = GetNode().GetComponent<Slider>();
    if (bar) bar->SetValueWithoutNotify(slot::GetProcess(slotModel->LastStage != 0 ? slotModel->LastStage - slotModel->StartStage : 0));
    co_await Wait(kBarWait);
    const Ref<ZidorSlotLadder> self(*this);
    if (bar)
        Tween::Count(bar->Value(), slot::GetProcess(current - slotModel->StartStage), kBarSeconds, [self](float v) {
            if (ZidorSlotLadder* ladder = self.TryGet())
                if (Slider* s = ladder->GetNode().GetComponent<Slider>()) s->SetValueWithoutNotify(v);
        }).SetOwner(*this);
    co_await Wait(kBarSeconds);
    if ((event = Match())) event->SetLastStage(current);
    for (ZidorSlotLevel* cell : Cells())
        if (cell->isTargetLevel) {
            cell->HighLight2([done] {
                if (done) done(true);
            });
            co_return;
        }
    if (done) done(false);
}

// ---- The dialog -----------------------------------------------------------------------------------

float ZidorSlotDialog::GetProcess(int level) { return slot::GetProcess(level); }

int ZidorSlotDialog::CoinsFor(int level) { return level == MatchActivity::MaxLevel ? 3 : 1; }

std::vector<int> ZidorSlotDialog::PickTargets(int times, int cells) {
    const MatchActivity* event = Match();
    const auto slotModel = event ? event->SlotModel() : nullptr;
    // The player's first ladder pays its first prize from the row everyone meets first.
    const bool firstLadder = slotModel && event->GetPlayTimes() <= 1 && slotModel->RwStage.empty();
    const auto rows = SlotRows();
    RandomStream& random = Random::Stream("slot.spin");
    std::vector<int> won;
    for (int i = 0; i < times; ++i) {
        int index = slot::PickTarget(rows, firstLadder, random);
        // Spins of one target never land twice on the same cell of the wheel.
        if (times > 1) index = slot::StepToFreeCell(index, won, cells, random);
        won.push_back(cells > 0 ? ((index % cells) + cells) % cells : 0);
    }
    return won;
}

ZidorSlotDialog::ZidorSlotDialog() {
    HandleClick("GoBtn", [this](Node*) { OnClickGo(); });
    HandleClick("DoubleBtn", [this](Node*) {
        if (isSloting || isGuiding) return;
        if (RigRenderer* rig = GetRef<RigRenderer>("Skel_Double"); rig && rig->Data()) {
            rig->Play("Press", false);
            rig->Queue("Idle", true);
        }
    });
    HandleClick("CloseBtn", [this](Node*) {
        if (isSloting || isGuiding) return;
        StopRoutines("hand");
        Show("HandGuideClose", false);
        Close();
    });
    HandleClick("QuestionBtn", [this](Node*) {
        if (isSloting || isGuiding) return;
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), ZidorSlotExplain::FormId, GuiParams::AsUserData(GuiParams::Create()));
    });
    HandleClick("GuidePanel", [this](Node*) { OnClickGuide(); });
}

void ZidorSlotDialog::Show(const char* tag, bool shown) {
    if (Node* node = GetRef(tag)) node->SetActive(shown);
}

void ZidorSlotDialog::Collect() {
    m_cells.clear();
    m_lights.clear();
    m_levels.clear();
    CollectComponents(GetRef("SlotContent"), m_cells);
    CollectComponents(GetRef("Lights"), m_lights);
    CollectComponents(GetRef("Level"), m_levels);
}

void ZidorSlotDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    MiniGameEntry::HideCoverBar(true);
    if (MatchActivity* event = Match()) event->CheckActivity();
    Collect();
    curIdx = 0;
    isSloting = false;
    isGuidPlaying = false;
    enableLightAnim = false;
    UpdateUI();
    StartGuide(static_cast<ZidorSlotGuideType>(m_Params ? m_Params->GetIntParams("GuideType") : 0));
    for (const Ref<ZidorSlotLight>& lamp : m_lights)
        if (ZidorSlotLight* l = lamp.TryGet()) l->SetOn(false);
    UpdateSlotList(true);
    UpdateTime();
    Timer::Repeat(*this, 1.f, [this] { UpdateTime(); });
}

void ZidorSlotDialog::OnClose(bool isShutdown, const UserData& userData) {
    MiniGameEntry::HideCoverBar(false);
    Timer::CancelOwnedBy(*this);
    StopRoutines("");
    BaseDialog::OnClose(isShutdown, userData);
}

void ZidorSlotDialog::UpdateTime() {
    const MatchActivity* event = Match();
    if (Label* left = GetRef<Label>("SubTitle"))
        left->SetText(TimeUtils::TimeFormat(std::max(0, event ? event->RemainTime() : 0), TimeFormatType::DD_HH, kTimePattern, false, false));
}

void ZidorSlotDialog::UpdateUI() {
    UpdateSlotLevel();
    UpdateSlotUI(true);
    UpdateSlotBtns(true);
}

void ZidorSlotDialog::UpdateSlotLevel() {
    const std::vector<int>& targets = MatchActivity::TargetLevelList;
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (ZidorSlotLevel* level = m_levels[i].TryGet()) level->SetData(i < targets.size() ? targets[i] : 0);
}

ZidorSlotLevel* ZidorSlotDialog::GetTargetLevel() const {
    for (const Ref<ZidorSlotLevel>& ref : m_levels)
        if (ZidorSlotLevel* level = ref.TryGet(); level && level->isTargetLevel) return level;
    return nullptr;
}

void ZidorSlotDialog::UpdateSlotList(bool normal) {
    m_normalWheel = normal;
    std::vector<std::shared_ptr<const DRZidorSlot>> wheel;
    for (const auto& row : SlotRows())
        if (row && row->Type() == (normal ? kNormalWheel : kFinalWheel)) wheel.push_back(row);
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (ZidorSlotCell* cell = m_cells[i].TryGet()) cell->SetData(i < wheel.size() ? wheel[i] : (wheel.empty() ? nullptr : wheel.front()));
}

void ZidorSlotDialog::UpdateSlotUI(bool normal) {
    const std::string y = normal ? "" : "_y";
    SetSprite(GetRef<Image>("SlotBottom"), kAtlas + ("bottom_slot" + y));
    SetSprite(GetRef<Image>("SlotBg"), kAtlas + ("bg_slot" + y));
    SetSprite(GetRef<Image>("SlotTitle"), kAtlas + ("title_slot" + y));
    SetSprite(GetRef<Image>("SlotContentBg"), kAtlas + ("bg_slot_inner" + y));
    SetSprite(GetRef<Image>("SlotLogo"), kAtlas + ("logo_inner" + y));
    for (const Ref<ZidorSlotLight>& lamp : m_lights)
        if (ZidorSlotLight* l = lamp.TryGet()) SetSprite(l->imgL1.TryGet(), kAtlas + ("LargeLight" + y));
    for (const Ref<ZidorSlotCell>& ref : m_cells)
        if (ZidorSlotCell* cell = ref.TryGet()) SetSprite(cell->bg.TryGet(), kAtlas + ("bg_cell" + y));
    const MatchActivity* event = Match();
    const auto model = event ? event->MatchData() : nullptr;
    SetSprite(GetRef<Image>("Title"), RoundPicture(model ? model->Rounds + 1 : 1), true);
}

bool ZidorSlotDialog::CanSpin() const {
    const ZidorSlotLevel* target = GetTargetLevel();
    return target && Coins() >= CoinsFor(target->mLevel);
}

void ZidorSlotDialog::UpdateSlotBtns(bool checkClose) {
    if (RigRenderer* go = GetRef<RigRenderer>("Skel_Go"); go && go->Data()) go->SetSkin(Coins() > 0 ? "Go" : "Go_Grey");
    // Close stays out of reach while a spin can be made, and shows whenever none can: a coin left
    // from an earlier target never locks the player in.
    if (checkClose) Show("CloseBtn", !CanSpin());
}

// ---- Guides -------------------------------------------------------------------------------------------

void ZidorSlotDialog::StartGuide(ZidorSlotGuideType type) {
    guideStep = 0;
    guideTotal = 0;
    guideType = type;
    isGuideFirstTime = false;
    Show("GuidePanel", true);
    Show("Process", false);
    Show("CloseBtn", false);
    Show("HandGuide", false);
    Show("HandGuideClose", false);
    isGuiding = true;
    MatchActivity* event = Match();
    if (type == ZidorSlotGuideType::FailGuide) {
        guideList = GuideRows(kGuideRowsFail);
    } else if (type == ZidorSlotGuideType::SuccessGuide) {
        guideList = GuideRows(kGuideRowsSuccess);
    } else if (event && event->HasShowOpenGuide()) {
        guideList.clear();
        if (!event->IsUnlockSlot(CurrentLevel())) {
            // Nothing to claim here: the bar moves to where the ladder stands, and that is all.
            Show("GuidePanel", false);
            Show("Process", true);
            Show("CloseBtn", true);
            isGuiding = false;
            StartRoutine(ProgressRoutine(false), "progress");
            return;
        }
    } else {
        guideType = ZidorSlotGuideType::OpenGuide;
        const bool firstLadder = !event || event->GetPlayTimes() < 2;
        Show("Process", firstLadder);
        isGuideFirstTime = firstLadder;
        guideList = GuideRows(firstLadder ? kGuideRowsFirst : kGuideRowsLater);
    }
    guideTotal = static_cast<int>(guideList.size());
    PlayRow();
}

void ZidorSlotDialog::PlayRow() {
    if (guideStep >= guideTotal) {
        EndGuide();
        return;
    }
    StopRoutines("guide");
    StartRoutine(RowRoutine(guideStep), "guide");
}

Routine ZidorSlotDialog::RowRoutine(int step) {
    Show("TapToContinue", false);
    isGuidPlaying = true;
    if (isGuideFirstTime) {
        // The demonstration sets the dialog up for the row it goes with.
        switch (step) {
            case 0:
                Show("Zidor", false);
                Show("ZidorTalk", false);
                Show("Process", true);
                break;
            case 1:
            case 3: Show("Process", true); break;
            case 2:
                UpdateSlotLevel();
                UpdateSlotBtns(false);
                Show("Process", false);
                break;
            case 4:
                if (Slider* bar = GetRef<Slider>("Process")) bar->SetValueWithoutNotify(0.f);
                UpdateSlotList(true);
                UpdateSlotUI(true);
                UpdateSlotLevel();
                UpdateSlotBtns(false);
                break;
            default: break;
        }
        if (step == 0) co_await Wait(kFirstRowDelay);
    }
    const auto row = step < static_cast<int>(guideList.size()) ? guideList[static_cast<size_t>(step)] : nullptr;
    if (!row) co_return;
    // Flags the callbacks set live on the heap: a callback may come after this routine stopped.
    auto typed = std::make_shared<bool>(false);
    ShowTalk(*row, [typed] { *typed = true; });
    co_await Until([typed] { return *typed; });
    if (isGuideFirstTime && (step == 1 || step == 3)) {
        StartRoutine(DemoRoutine(step), "guide-demo");
        co_return;
    }
    co_await Wait(kContinueDelay);
    Show("TapToContinue", true);
    isGuidPlaying = false;
}

void ZidorSlotDialog::ShowTalk(const DRZidorSlotGuide& row, std::function<void()> done) {
    Show("GuidePanel", true);
    if (Node* content = GetRef("GuideContent")) content->SetAnchoredPosition({content->AnchoredPosition().x, row.GuidePosY()});
    if (Node* tap = GetRef("TapToContinue")) tap->SetAnchoredPosition({tap->AnchoredPosition().x, row.ContinuePosY()});
    if (row.Style() == kStyleSilent) {
        Show("Zidor", false);
        Show("ZidorTalk", false);
        done();
        return;
    }
    Show("Zidor", true);
    Show("ZidorTalk", true);
    if (RigRenderer* host = GetRef<RigRenderer>("Zidor"); host && host->Data() && !row.SkinPath().empty()) host->SetSkin(row.SkinPath());
    const std::string text = LocalizationUtils::GetString(row.TalkLocalizationId(), row.Talk());
    if (Label* plain = GetRef<Label>("Talk1")) plain->SetText(text);
    if (Typewriter* typing = GetRef<Typewriter>("Talk2")) {
        typing->index = 0;
        typing->ShowText(text, std::move(done), true);
    } else {
        done();
    }
}

// The first ladder's demonstration: pictures of a coin landing and of the final wheel, while the
// step stays on the row that tells of them. Nothing is granted.
Routine ZidorSlotDialog::DemoRoutine(int step) {
    const bool final = step == 3;
    bool first = true;
    while (guideStep == step) {
        if (!first) {
            co_await Wait(kDemoRepeat);
            if (guideStep != step) co_return;
            if (final) {
                UpdateSlotUI(true);
                UpdateSlotList(true);
            }
            UpdateSlotLevel();
        }
        UpdateSlotBtns(false);
        Slider* bar = GetRef<Slider>("Process");
        if (bar) bar->SetValueWithoutNotify(first && final ? GetProcess(1) : 0.f);
        co_await Wait(kContinueDelay);
        if (guideStep != step) co_return;
        if (first) {
            Show("Zidor", false);
            Show("ZidorTalk", false);
        }
        const float to = GetProcess(final ? MatchActivity::MaxLevel : 1);
        const Ref<ZidorSlotDialog> self(*this);
        if (bar)
            Tween::Count(bar->Value(), to, kBarSeconds, [self](float v) {
                if (ZidorSlotDialog* d = self.TryGet())
                    if (Slider* s = d->GetRef<Slider>("Process")) s->SetValueWithoutNotify(v);
            }).SetOwner(*this);
        co_await Wait(kBarSeconds);
        ZidorSlotLevel* marker = m_levels.empty() ? nullptr : (final ? m_levels.back() : m_levels.front()).TryGet();
        if (marker) marker->HighLight({});
        const int coins = final ? 3 : 1;
        Node* to2 = GetRef(final ? "DoubleBtn" : "GoBtn");
        for (int i = 0; i < coins; ++i) {
            EffectManager::Instance().ShowItemConsumeB(final ? kSlotCoinFinal : kSlotCoin, kCoinBurst, kCoinBurstScale,
                                                       marker && marker->imgB.TryGet() ? marker->imgB.TryGet() : nullptr, to2, {});
            co_await Wait(kCoinGap);
        }
        if (Label* twice = GetRef<Label>("DoubleTxt")) twice->SetText("x" + std::to_string(coins));
        if (final) {
            UpdateSlotList(false);
            UpdateSlotUI(false);
        }
        if (RigRenderer* go = GetRef<RigRenderer>("Skel_Go"); go && go->Data()) go->SetSkin("Go");
        PlaySound(kSoundCoins);
        if (first) {
            co_await Wait(kContinueDelay);
            Show("TapToContinue", true);
            isGuidPlaying = false;
        }
        first = false;
    }
}

void ZidorSlotDialog::OnClickGuide() {
    if (!isGuiding || isGuidPlaying) return;
    ++guideStep;
    PlayRow();
}

void ZidorSlotDialog::EndGuide() {
    Show("GuidePanel", false);
    Show("Process", true);
    MatchActivity* event = Match();
    const Ref<ZidorSlotDialog> self(*this);
    switch (guideType) {
        case ZidorSlotGuideType::OpenGuide:
            StartRoutine(GuiForm::DelayAction(kContinueDelay, [self] {
                ZidorSlotDialog* dialog = self.TryGet();
                if (!dialog) return;
                dialog->isGuiding = false;
                if (MatchActivity* e = Match()) e->SetOpenGuideShow(true);
                dialog->Close();
                Analytics(kOpenGuideAnalytics);
            }), "guide");
            break;
        case ZidorSlotGuideType::FailGuide:
        case ZidorSlotGuideType::SuccessGuide: {
            isGuiding = false;
            const bool fail = guideType == ZidorSlotGuideType::FailGuide;
            // The ladder ends here: the event's next round begins, or the event is over.
            Analytics(fail ? "stage_fail" : "stage_complete");
            const bool next = event && event->GoNextRound(true);
            // Closed at once, so the event dialog's Start can open the wheel again straight away.
            Close(true);
            GuiParamsRef bag = GuiParams::Create();
            bag->AddValue("Event", static_cast<int>(next ? MatchDialogEvent::Start : MatchDialogEvent::Close));
            UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), ZidorSlotEventDialog::FormId, GuiParams::AsUserData(bag));
            break;
        }
        case ZidorSlotGuideType::None: StartRoutine(ProgressRoutine(true), "progress"); break;
    }
}

// ---- The ladder bar and the coins ---------------------------------------------------------------------

Routine ZidorSlotDialog::ProgressRoutine(bool thenCoins) {
    MatchActivity* event = Match();
    const auto slotModel = event ? event->SlotModel() : nullptr;
    const int from = slotModel && slotModel->LastStage != 0 ? slotModel->LastStage - slotModel->StartStage : 0;
    const int to = Offset();
    Slider* bar = GetRef<Slider>("Process");
    if (bar) bar->SetValueWithoutNotify(GetProcess(from));
    if (from == to) {
        co_await Wait(kBarSame);
    } else {
        co_await Wait(kBarWait);
        const Ref<ZidorSlotDialog> self(*this);
        if ((bar = GetRef<Slider>("Process")))
            Tween::Count(bar->Value(), GetProcess(to), kBarSeconds, [self](float v) {
                if (ZidorSlotDialog* d = self.TryGet())
                    if (Slider* s = d->GetRef<Slider>("Process")) s->SetValueWithoutNotify(v);
            }).SetOwner(*this);
        co_await Wait(kBarSeconds);
        if ((event = Match())) event->SetLastStage(CurrentLevel());
    }
    if (thenCoins) StartRoutine(CoinRoutine(), "coins");
}

Routine ZidorSlotDialog::CoinRoutine() {
    ZidorSlotLevel* target = GetTargetLevel();
    if (!target) {
        isGuiding = false;
        UpdateSlotBtns(true);
        co_return;
    }
    const int level = target->mLevel;
    const bool final = level == MatchActivity::MaxLevel;
    const int n = CoinsFor(level);
    // The stock is topped up to what this target spins: a coin left from a target that was never
    // spun does not leave the final target one short.
    if (UserProxy* user = User(); user && user->ItemCount(kSlotCoin) < n)
        user->AddItem(kSlotCoin, n - user->ItemCount(kSlotCoin), true, "slot_target");
    auto lit = std::make_shared<bool>(false);
    target->HighLight([lit] { *lit = true; });
    co_await Until([lit] { return *lit; });
    Node* to = GetRef(n > 1 ? "DoubleBtn" : "GoBtn");
    auto landed = std::make_shared<int>(0);
    for (int i = 0; i < n; ++i) {
        Node* from = nullptr;
        if (ZidorSlotLevel* marker = GetTargetLevel()) from = marker->imgB.TryGet();
        EffectManager::Instance().ShowItemConsumeB(final ? kSlotCoinFinal : kSlotCoin, kCoinBurst, kCoinBurstScale, from, to,
                                                   [landed] { ++*landed; });
        co_await Wait(kCoinGap);
    }
    co_await Until([landed, n] { return *landed >= n; });
    if (Label* twice = GetRef<Label>("DoubleTxt")) twice->SetText("x" + std::to_string(n));
    UpdateSlotBtns(true);
    if (final) {
        UpdateSlotList(false);
        UpdateSlotUI(false);
    }
    isGuiding = false;
    PointAt("HandGuide", kGoHandDelay);
    PlaySound(kSoundCoins);
}

void ZidorSlotDialog::PointAt(const char* hand, float delay) {
    StopRoutines("hand");
    const Ref<ZidorSlotDialog> self(*this);
    const std::string name = hand;
    StartRoutine(GuiForm::DelayAction(delay, [self, name] {
        if (ZidorSlotDialog* dialog = self.TryGet()) dialog->Show(name.c_str(), true);
    }), "hand");
}

// ---- The spin ------------------------------------------------------------------------------------------

void ZidorSlotDialog::OnClickGo() {
    if (isSloting || isGuiding) return;
    StopRoutines("hand");
    Show("HandGuide", false);
    if (Coins() <= 0) {
        LumoSDK::ShowToastText(LocalizationUtils::GetString(kNoCoinText, "No coins! Beat match stages to win more!"));
        return;
    }
    ZidorSlotLevel* target = GetTargetLevel();
    if (!target) return;
    const int level = target->mLevel;
    const int n = CoinsFor(level);
    UserProxy* user = User();
    MatchActivity* event = Match();
    if (!user || !event || user->ItemCount(kSlotCoin) < n) return;
    // Where the spins land is decided now, and the prizes are owed in the commit that spends the
    // coins and marks the target rewarded, before the wheel turns: a kill mid-spin pays once.
    const std::vector<int> targets = PickTargets(n, static_cast<int>(m_cells.size()));
    std::vector<ItemData> prizes;
    for (int index : targets)
        if (index >= 0 && static_cast<size_t>(index) < m_cells.size())
            if (const ZidorSlotCell* cell = m_cells[static_cast<size_t>(index)].TryGet(); cell && cell->m_ItemData.id > 0)
                prizes.push_back(cell->m_ItemData);
    user->CostItem(kSlotCoin, n, false, "slot_spin");
    event->AddRewarded(level);
    const GrantId grant = Grants::Owe(prizes, "slot_spin", false, kOweTag);
    isSloting = true;
    if (RigRenderer* go = GetRef<RigRenderer>("Skel_Go"); go && go->Data()) {
        go->Play("Press", false);
        go->Queue("Idle", true);
    }
    StartRoutine(LightShow(), "lights");
    StartRoutine(SpinRoutine(targets, grant, prizes), "spin");
}

Routine ZidorSlotDialog::SpinRoutine(std::vector<int> targets, GrantId grant, std::vector<ItemData> prizes) {
    std::vector<int> won;
    for (int target : targets) {
        RoutineHandle spin = StartRoutine(SpinTo(target, won), "spin-one");
        co_await spin.Finished();
        won.push_back(target);
    }
    enableLightAnim = false;
    UpdateSlotBtns(true);
    isSloting = false;
    const Ref<ZidorSlotDialog> self(*this);
    GuiParamsRef bag = GuiParams::Create([self] {
        if (ZidorSlotDialog* dialog = self.TryGet()) dialog->OnClaimClosed();
    });
    bag->AddValue("Type", std::any(static_cast<int>(ClaimRewardType::Reward)));
    bag->AddValue("NoPiggyBank", true);
    bag->AddValue("Rewards", prizes);
    bag->AddValue("Grant", std::to_string(grant));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), static_cast<int>(UIFormType::ClaimRewardsDialog), GuiParams::AsUserData(bag));
}

Routine ZidorSlotDialog::SpinTo(int target, std::vector<int> won) {
    const int cells = static_cast<int>(m_cells.size());
    if (cells == 0) co_return;
    auto isWon = [&won](int i) { return std::find(won.begin(), won.end(), i) != won.end(); };
    auto cellAt = [this](int i) { return m_cells[static_cast<size_t>(i)].TryGet(); };
    for (int i = 0; i < cells; ++i)
        if (ZidorSlotCell* cell = cellAt(i)) {
            if (isWon(i)) cell->Light();
            else cell->Reset();
        }
    curIdx = ((curIdx % cells) + cells) % cells;
    co_await NextFrame();
    // Three quick laps from the pointer back to it.
    for (int k = 0; k < kFastLaps * cells; ++k) {
        const int at = (curIdx + k) % cells;
        if (ZidorSlotCell* cell = cellAt(at)) cell->Light();
        co_await Wait(kFastStep);
        if (ZidorSlotCell* cell = cellAt(at); cell && !isWon(at)) cell->UnLight();
    }
    // Then slower and slower onto the target.
    const std::vector<slot::SpinStep> steps = slot::SlowPhase(curIdx, target, cells);
    for (size_t k = 0; k + 1 < steps.size(); ++k) {
        const int at = steps[k].cell;
        if (ZidorSlotCell* cell = cellAt(at)) cell->Light();
        co_await Wait(steps[k].seconds);
        if (ZidorSlotCell* cell = cellAt(at); cell && !isWon(at)) cell->UnLight();
    }
    curIdx = ((target % cells) + cells) % cells;
    if (ZidorSlotCell* cell = cellAt(curIdx)) {
        cell->Light();
        cell->Target();
    }
    co_await Wait(kTargetHold);
}

Routine ZidorSlotDialog::LightShow() {
    for (size_t i = 0; i < m_lights.size(); ++i)
        if (ZidorSlotLight* lamp = m_lights[i].TryGet()) lamp->SetOn(i % 2 == 0);
    co_await Wait(1.f);
    enableLightAnim = true;
    while (enableLightAnim) {
        co_await Wait(1.f);
        if (!enableLightAnim) break;
        for (const Ref<ZidorSlotLight>& ref : m_lights)
            if (ZidorSlotLight* lamp = ref.TryGet()) lamp->SetOn(!lamp->isOn);
    }
    for (const Ref<ZidorSlotLight>& ref : m_lights)
        if (ZidorSlotLight* lamp = ref.TryGet()) lamp->SetOn(false);
}

void ZidorSlotDialog::OnClaimClosed() {
    const MatchActivity* event = Match();
    UpdateSlotLevel();
    if (event && event->HasAllDone()) {
        StartGuide(ZidorSlotGuideType::SuccessGuide);
        return;
    }
    UpdateSlotBtns(true);
    PointAt("HandGuideClose", kCloseHandDelay);
}

// ---- The event dialog and the explanation -----------------------------------------------------------------

ZidorSlotEventDialog::ZidorSlotEventDialog() {
    HandleClick("CloseBtn", [this](Node*) { Leave(); });
    HandleClick("ConfirmBtn", [this](Node*) { Leave(); });
}

void ZidorSlotEventDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_left = false;
    dialogEvent = m_Params ? m_Params->GetIntParams("Event") : 0;
    MatchActivity* event = Match();
    if (event) event->MatchStatus = MatchDialogEvent::None;
    for (const char* group : {"Start", "Coming", "End"})
        if (Node* node = GetRef(group)) node->SetActive(false);
    if (Node* close = GetRef("CloseBtn")) close->SetActive(dialogEvent != static_cast<int>(MatchDialogEvent::Start));
    const auto model = event ? event->MatchData() : nullptr;
    const int rounds = model ? model->Rounds : 0;
    Image* title = GetRef<Image>("Title");
    switch (static_cast<MatchDialogEvent>(dialogEvent)) {
        case MatchDialogEvent::Comming:
            SetSprite(title, RoundPicture(1));
            if (title) title->GetNode().SetActive(false);
            if (Node* node = GetRef("Coming")) node->SetActive(true);
            if (Label* left = GetRef<Label>("SubTitle"))
                left->SetText(TimeUtils::TimeFormat(std::max(0, event ? event->GetForeshowRemainTime() : 0), TimeFormatType::DD_HH,
                                                    kTimePattern, false, false));
            break;
        case MatchDialogEvent::Close:
            SetSprite(title, RoundPicture(rounds + 1), true);
            if (Node* node = GetRef("End")) node->SetActive(true);
            break;
        case MatchDialogEvent::Start:
            SetSprite(title, RoundPicture(rounds + 1), true);
            if (Node* node = GetRef("Start")) node->SetActive(true);
            if (Label* text = GetRef<Label>("StartText"))
                text->SetText(rounds == 0 ? LocalizationUtils::GetString(1005, "") : LocalizationUtils::GetString(1006, ""));
            break;
        default: break;
    }
}

void ZidorSlotEventDialog::Leave() {
    if (m_left) return;
    m_left = true;
    const int shown = dialogEvent;
    Close();
    switch (static_cast<MatchDialogEvent>(shown)) {
        case MatchDialogEvent::Comming: EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {}); break;
        case MatchDialogEvent::Close:
            if (MatchActivity* event = Match()) event->LostIt();
            ActivityManager::Instance().CheckPreviewFunction(ActivityType::Match);
            break;
        case MatchDialogEvent::Start:
            if (!UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), static_cast<int>(UIFormType::LevelMapDialog)))
                RouterManger::Instance().Goto(RouterManger::GetMatchLevelMapURL(LevelMapSource::Home, LevelStatus::OpenFunc));
            else
                EventManager::Instance().NotifyEvent(Constant::Event::OnNextZidorSlot, {});
            break;
        default: break;
    }
}

void ZidorSlotEventDialog::OnClose(bool isShutdown, const UserData& userData) { BaseDialog::OnClose(isShutdown, userData); }

ZidorSlotExplain::ZidorSlotExplain() { HandleClick("CloseBtn", [this](Node*) { Close(); }); }

void ZidorSlotExplain::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    if (Label* title = GetRef<Label>("Title")) title->SetText(ActivityName());
}

} // namespace brindle
