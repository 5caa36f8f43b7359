/*
 * Draws the piggy bank's entrance on the home screen and plays the pig eating collected gems.
 * OnPiggyBankChanged is the one place that turns the bank's content and the gear's limit into a
 * look; SetData calls it directly, and the gem event calls it between OnSpawn and OnDeSpawn.
 * CollectGems runs apart from that as a global routine, which finishes and calls its action even
 * if the entrance disappears meanwhile.
 */
#include "game/store/piggy/HomeEntrancePiggy.h"

#include "game/core/EventManager.h"
#include "game/home/EntranceBubble.h"
#include "game/liveops/ActivityManager.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HomeEntrancePiggy, "HomeEntrancePiggy", [](FieldList<HomeEntrancePiggy>& f) {
    // The base class's parts are described first, then this entrance's own under the names given
    // here.
    HomeEntrance::DescribeParts(f);
    f.Add("Full", &HomeEntrancePiggy::Full).Add("Process", &HomeEntrancePiggy::Process).Add("progress", &HomeEntrancePiggy::progress)
        .Add("m_Piggy", &HomeEntrancePiggy::m_Piggy);
});

namespace {

const PiggyBankActivity* Bank() { return ActivityManager::HasInstance() ? ActivityManager::PiggyBank() : nullptr; }

std::string RowName(const DRActivityInfo& row) {
    // A text id below 1 means the row has no translation, and its plain name is used.
    return row.NameLocalId() >= 1 ? LocalizationUtils::GetString(row.NameLocalId(), row.Name()) : row.Name();
}

void SetActive(const Ref<Node>& node, bool on) {
    if (Node* n = node.TryGet()) n->SetActive(on);
}

void SetFill(const Ref<Slider>& bar, float value) {
    // Sets the bar without telling its listeners, as this is a display update and not the player's
    // input.
    if (Slider* slider = bar.TryGet()) slider->SetValueWithoutNotify(value);
}

void Pose(RigRenderer* pig, const char* skin, const char* animation, bool loop) {
    if (!pig || !pig->GetRig()) return;
    pig->GetRig()->SetSkin(skin);
    // The old tracks go before the setup pose, or the previous animation could carry on over the
    // new skin.
    if (RigState* state = pig->State()) state->ClearTracks();
    pig->GetRig()->SetToSetupPose();
    pig->Play(animation, loop);
}

// Stops at 1 and treats a limit of 0 as empty, which avoids dividing by zero: 250 of 500 gives
// 0.5, 600 of 500 gives 1.
float Filled(int content, int fullValue) { return fullValue > 0 ? std::min(1.f, static_cast<float>(content) / static_cast<float>(fullValue)) : 0.f; }

} // namespace

void HomeEntrancePiggy::OnSpawn(PoolManager& ppm) {
    HomeEntrance::OnSpawn(ppm);
    EventManager::Instance().AddEventListener(Constant::Event::UserDataDiamondChanged, EventDelegate::Bind(*this, &HomeEntrancePiggy::OnPiggyBankChanged));
    // Remembers that the listener is in place, so OnDeSpawn removes it once and not without a
    // spawn.
    attach = true;
}

void HomeEntrancePiggy::OnDeSpawn(PoolManager& ppm) {
    HomeEntrance::OnDeSpawn(ppm);
    if (attach)
        EventManager::Instance().RemoveEventListener(Constant::Event::UserDataDiamondChanged,
                                                     EventDelegate::Bind(*this, &HomeEntrancePiggy::OnPiggyBankChanged));
    attach = false;
}

void HomeEntrancePiggy::SetData(std::shared_ptr<const DRActivityInfo> info, bool isLeft, bool isCopyComponent, RedDotType redDotType) {
    HomeEntrance::SetData(std::move(info), isLeft, isCopyComponent, redDotType);
    // Draws at once, since the event comes only with the next change.
    OnPiggyBankChanged();
}

void HomeEntrancePiggy::OnPiggyBankChanged(const std::vector<std::any>&) {
    const PiggyBankActivity* bank = Bank();
    const PiggyBankActivity::PiggyGear* gear = bank ? bank->CurrentGear() : nullptr;
    // Clone buttons keep their look, as does an entrance without a row or a bank without a gear.
    if (!activityInfo() || isCloneBtn() || !gear) return;
    const int content = PiggyBankActivity::Content();
    RigRenderer* pig = m_Piggy.TryGet();
    // Below the limit the bar and count show, as "400/500" with the bar at 0.8. At the limit or
    // above, the full badge replaces the bar.
    if (content < gear->fullValue) {
        SetActive(Full, false);
        if (Slider* bar = Process.TryGet()) bar->GetNode().SetActive(true);
        if (Label* text = progress.TryGet()) text->SetText(fmt::format("{}/{}", content, gear->fullValue));
        SetFill(Process, Filled(content, gear->fullValue));
        if (Label* text = title.TryGet()) text->SetText(RowName(*activityInfo()));
        Pose(pig, "yinzhu", "idle", true);
    } else {
        SetActive(Full, true);
        if (Slider* bar = Process.TryGet()) bar->GetNode().SetActive(false);
        Pose(pig, "jinzhu_full", "idle", true);
    }
}

void HomeEntrancePiggy::SetTopEntrance(std::shared_ptr<const DRActivityInfo> info) {
    HomeEntrance::SetTopEntrance(info);
    // The top entrance shows the name without badge or bar, whatever the bank holds.
    SetActive(Full, false);
    if (Slider* bar = Process.TryGet()) bar->GetNode().SetActive(false);
    if (Label* text = title.TryGet(); text && info) text->SetText(RowName(*info));
}

void HomeEntrancePiggy::CollectGems(std::function<void()> action) {
    const PiggyBankActivity* bank = Bank();
    const PiggyBankActivity::PiggyGear* gear = bank ? bank->CurrentGear() : nullptr;
    if (!gear) {
        // The action runs even with nothing to animate, so a caller waiting for it can go on.
        if (action) action();
        return;
    }
    SetActive(Full, false);
    if (Slider* bar = Process.TryGet()) bar->GetNode().SetActive(false);
    // Content and limit are read once, at the start, so a change during the animation does not
    // switch it between the full and the ordinary ending.
    Routines::StartGlobal(Collect(Ref<HomeEntrancePiggy>(*this), PiggyBankActivity::Content(), gear->fullValue, std::move(action)));
}

Routine HomeEntrancePiggy::Collect(Ref<HomeEntrancePiggy> self, int content, int fullValue, std::function<void()> action) {
    const bool full = content >= fullValue;
    // The entrance is looked up again after each wait, since it may have gone back to the pool or
    // been destroyed meanwhile.
    if (HomeEntrancePiggy* entrance = self.TryGet()) {
        Pose(entrance->m_Piggy.TryGet(), full ? "jinzhu" : "yinzhu", "eat_gems", false);
        SetFill(entrance->Process, Filled(content, fullValue));
    }
    co_await Wait(kEatSeconds);
    if (full) {
        if (HomeEntrancePiggy* entrance = self.TryGet())
            if (RigRenderer* pig = entrance->m_Piggy.TryGet()) pig->Play("full", false);
        // The waits do not depend on the entrance, so the action comes after the same delay with
        // or without it; a full bank adds kFullSeconds.
        co_await Wait(kFullSeconds);
    }
    if (HomeEntrancePiggy* entrance = self.TryGet())
        if (RigRenderer* pig = entrance->m_Piggy.TryGet()) pig->Play("idle", true);
    co_await Wait(kSettleSeconds);
    if (action) action();
}

} // namespace brindle
