// The pieces of the lucky ladder's screens: the wheel's prize cells and lamps, the ladder's
// targets and its bar in the level dialogs, and what the screens share.
#include "game/minigames/slot/ZidorSlotDialog.h"
#include "game/minigames/slot/ZidorSlotShared.h"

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

using namespace slotui;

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
// No fields are registered, because the ladder finds its parts itself: its cells under a child
// named SlotLevel, its bar as the Slider on its own node.
BRINDLE_REGISTER_COMPONENT(ZidorSlotLadder, "ZidorSlotLadder", [](FieldList<ZidorSlotLadder>&) {});

// ---- What the screens share ------------------------------------------------------------------

namespace slotui {

MatchActivity* Match() { return ActivityManager::Match(); }
UserProxy* User() { return ProxyManager::userProxy(); }
int Coins() { return User() ? User()->ItemCount(ZidorSlotDialog::kSlotCoin) : 0; }
int CurrentLevel() {
    const MatchProxy* match = ProxyManager::matchProxy();
    return match ? match->Model().CurrentLevel : 0;
}
// Counts from the level the running ladder began at, the scale kTargets uses: StartStage 40 and
// CurrentLevel 43 give 3. Without a slot model it gives 0, which is also the answer at the start
// level itself.
int Offset() {
    const MatchActivity* event = Match();
    const auto slot = event ? event->SlotModel() : nullptr;
    return slot ? CurrentLevel() - slot->StartStage : 0;
}
void PlaySound(int id) { SoundExtension::PlaySound(GameFramework::Instance().Sound(), id); }

// Null rows are passed on here, while GuideRows drops them, so whoever walks this list has to test
// each row. A missing table gives an empty list.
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

void SetSprite(Image* image, const std::string& name, bool nativeSize) {
    // An unknown name leaves the picture already shown, so missing art does not blank the image.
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
    // ActivityInfo wins over PreviewActivity; with neither, the name is empty.
    const auto& row = event ? (event->ActivityInfo ? event->ActivityInfo : event->PreviewActivity) : nullptr;
    return row ? LocalizationUtils::GetString(row->NameLocalId(), row->Name()) : std::string();
}

void Analytics(const char* eventType) {
    const MatchActivity* event = Match();
    const auto slot = event ? event->SlotModel() : nullptr;
    // Without ActivityInfo the id is logged as 0, even if the event has a preview row.
    const int id = event && event->ActivityInfo ? event->ActivityInfo->Id() : 0;
    GLog::match_activity_event(id, eventType, 0, 0, slot ? slot->StartStage : 0);
}

} // namespace slotui

// ---- Cells, lamps and targets -------------------------------------------------------------------

void ZidorSlotCell::SetData(std::shared_ptr<const DRZidorSlot> row) {
    // The cell can be filled again at any time: the light, the focus effect and the target effect
    // of its earlier use are all switched off below.
    m_Data = std::move(row);
    // A null row becomes item 0. The id test on the next line then leaves the icon alone, while
    // the number is still rewritten.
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
        // A finished UnLight leaves the node inactive and its alpha at 0, so both have to be
        // restored here.
        light->GetNode().SetActive(true);
        light->SetAlpha(1.f);
    }
    SetActive(fxFocus, true);
    // Flipping soundGap after each tick makes the two tick sounds alternate.
    PlaySound(soundGap ? kSoundTickB : kSoundTickA);
    soundGap = !soundGap;
}

void ZidorSlotCell::UnLight() {
    Image* light = lightImg.TryGet();
    if (!light) return;
    // The fade runs on after this method returns, so its callbacks hold a Ref and look the cell up
    // each time; if the cell has gone, they do nothing.
    const Ref<ZidorSlotCell> self(*this);
    // Starting from the present alpha lets a partly faded light go on from there instead of
    // flashing up first.
    Tween::Count(light->Alpha(), 0.f, kCellFadeSeconds, [self](float a) {
        if (ZidorSlotCell* cell = self.TryGet())
            if (Image* l = cell->lightImg.TryGet()) l->SetAlpha(a);
    }).SetOwner(*this).OnComplete([self] {
        // The node and the focus effect go off only at the end; switching the node off earlier
        // would hide the fade.
        ZidorSlotCell* cell = self.TryGet();
        if (!cell) return;
        SetActive(Ref<Node>(cell->lightImg.TryGet() ? Ref<Node>(cell->lightImg.TryGet()->GetNode()) : Ref<Node>()), false);
        SetActive(cell->fxFocus, false);
    });
}

// Switches the light off at once, without a fade, and does not touch the focus or target effect.
void ZidorSlotCell::Reset() {
    if (Image* light = lightImg.TryGet()) light->GetNode().SetActive(false);
}

void ZidorSlotCell::Target() {
    SetActive(fxTarget, true);
    PlaySound(kSoundTarget);
}

void ZidorSlotLight::SetOn(bool on) {
    isOn = on;
    // The two nodes swap: L2 shows while on, L1 while off.
    SetActive(L2, on);
    SetActive(L1, !on);
}

// Three looks come out of the event's answers. Not finished: number and imgB. Finished but not
// rewarded: star and imgB, with isTargetLevel set. Rewarded: the star alone. Without an event the
// cell counts as not finished.
void ZidorSlotLevel::SetData(int level) {
    mLevel = level;
    const MatchActivity* event = Match();
    const bool finished = event && event->HasFinished(level);
    const bool rewarded = event && event->HasRewarded(level);
    const bool final = event && event->IsFinalLevel(level);
    // PlayRoutine looks for this flag, so the cells have to be filled before the ladder is played.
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

// Shows the light for half a second, then hides it together with imgB, which is the look SetData
// gives a rewarded level. The callback runs after that change.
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

// Unlike HighLight, this leaves the light and imgB on when the second is over, so the callback
// finds the cell still lit.
void ZidorSlotLevel::HighLight2(std::function<void()> complete) {
    SetActive(bgLight, true);
    Timer::Once(*this, 1.f, std::move(complete));
}

// ---- The ladder in the level dialogs ---------------------------------------------------------------

std::vector<ZidorSlotLevel*> ZidorSlotLadder::Cells() const {
    // Child order matters: Fill pairs the first cell with the first target, the second with the
    // second, and so on. Children without the component are passed over and take no target.
    std::vector<ZidorSlotLevel*> cells;
    if (Node* parent = GetNode().FindChild("SlotLevel"))
        for (const auto& child : parent->Children())
            if (ZidorSlotLevel* cell = child->GetComponent<ZidorSlotLevel>()) cells.push_back(cell);
    return cells;
}

void ZidorSlotLadder::Fill() {
    const std::vector<int>& targets = MatchActivity::TargetLevelList;
    const std::vector<ZidorSlotLevel*> cells = Cells();
    // The shorter list sets the end. Cells beyond the last target keep what they showed before.
    for (size_t i = 0; i < cells.size() && i < targets.size(); ++i) cells[i]->SetData(targets[i]);
}

void ZidorSlotLadder::Play(std::function<void(bool)> done) {
    // An earlier run is stopped first, so two routines never move the bar at once.
    StopRoutines("ladder");
    StartRoutine(PlayRoutine(std::move(done)), "ladder");
}

// Moves the bar from the stage last shown to the current one, records the new stage, then reports
// through done: true after lighting a finished, unrewarded target, false if there is none.
Routine ZidorSlotLadder::PlayRoutine(std::function<void(bool)> done) {
    MatchActivity* event = Match();
    const auto slotModel = event ? event->SlotModel() : nullptr;
    if (!slotModel) co_return;
    const int current = CurrentLevel();
    Slider* bar = GetNode().GetComponent<Slider>();
    // A LastStage of 0 means no stage was recorded, and the bar starts empty. With StartStage 40,
    // LastStage 42 and current level 43 it starts at GetProcess(2) = 0.25 and runs to
    // GetProcess(3) = 0.333.
    if (bar) bar->SetValueWithoutNotify(slot::GetProcess(slotModel->LastStage != 0 ? slotModel->LastStage - slotModel->StartStage : 0));
    co_await Wait(kBarWait);
    const Ref<ZidorSlotLadder> self(*this);
    if (bar)
        Tween::Count(bar->Value(), slot::GetProcess(current - slotModel->StartStage), kBarSeconds, [self](float v) {
            if (ZidorSlotLadder* ladder = self.TryGet())
                if (Slider* s = ladder->GetNode().GetComponent<Slider>()) s->SetValueWithoutNotify(v);
        }).SetOwner(*this);
    // The tween runs beside this routine, so waiting its whole length keeps the cell from lighting
    // while the bar still moves.
    co_await Wait(kBarSeconds);
    // The event is fetched again because it may have ended during the waits. Recording the stage
    // only now means that a run stopped earlier plays again from the old stage.
    if ((event = Match())) event->SetLastStage(current);
    // Only the first waiting target is lit, and the routine ends with it, so done is called once.
    for (ZidorSlotLevel* cell : Cells())
        if (cell->isTargetLevel) {
            // The callback holds its own copy of done, since the routine returns right away and
            // its parameters go with it.
            cell->HighLight2([done] {
                if (done) done(true);
            });
            co_return;
        }
    if (done) done(false);
}

} // namespace brindle
