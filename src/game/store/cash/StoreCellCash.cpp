/*
 * Shows the cash box's count, elapsed time, slider and box skin, and runs the claim. Update calls
 * UpdatePerSecond about once a second, which reads everything afresh from CashBoxManager and
 * passes the slider value on to PlaceTip and SetBoxStatus. Claim sets blockUpdate so that its
 * tween owns the slider and texts, and the manager's completion callback refreshes the cell and
 * lifts the block.
 */
#include "game/store/cash/StoreCellCash.h"

#include "game/core/TimeUtils.h"
#include "game/store/cash/CashBoxManager.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/tables/StoreEntries.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/rig/Rig.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <fmt/format.h>

namespace brindle {

using namespace StoreCellParts;

BRINDLE_REGISTER_COMPONENT(StoreCellCash, "StoreCellCash", [](FieldList<StoreCellCash>& f) {
    f.Add("claimBtn", &StoreCellCash::claimBtn).Add("cashNum", &StoreCellCash::cashNum).Add("cashNumTips", &StoreCellCash::cashNumTips)
        .Add("duration", &StoreCellCash::duration).Add("ProgressSlider", &StoreCellCash::ProgressSlider)
        .Add("cashTips", &StoreCellCash::cashTips).Add("cashSkel", &StoreCellCash::cashSkel);
});

void StoreCellCash::SetData(const StoreData&) {
    canClaim = true;
    blockUpdate = false;
    // Refreshes at once, so the cell does not show old values until the first tick. This also
    // replaces the canClaim value set above with the real one.
    UpdatePerSecond();
    ReplaceClick(claimBtn, [this] { Claim(); });
}

void StoreCellCash::Update() {
    // Returns before the time is added, so a block does not build up ticks.
    if (blockUpdate) return;
    _timeTick += Clock::Instance().DeltaTime();
    if (_timeTick <= 1.f) return;
    _timeTick = 0.f;
    UpdatePerSecond();
}

void StoreCellCash::UpdatePerSecond() {
    const CashBoxManager& box = CashBoxManager::Instance();
    const int n = box.GetCurCashNum();
    SetText(cashNum, std::to_string(n));
    SetText(cashNumTips, std::to_string(n));
    canClaim = n > 0;
    const int d = box.GetCurDuration();
    float slider = 1.f;
    // The same limit at which CashFor returns the full 40 coins. From here the time label is
    // hidden and the slider stays at 1.
    if (d >= CashBoxManager::FULL_TIME) {
        SetActive(duration ? &duration->GetNode() : nullptr, false);
    } else {
        SetActive(duration ? &duration->GetNode() : nullptr, true);
        SetText(duration, TimeUtils::TimeFormatHHMMSS(d, "{0}:{1}:{2}", true));
        // Follows whole coins, not seconds, so it moves in steps of 1/40: 3600 s gives 20 coins, a
        // slider of 0.5 and box step 2.
        slider = static_cast<float>(n) / static_cast<float>(CashBoxManager::FULL_CASH);
    }
    if (Slider* bar = ProgressSlider.TryGet()) bar->SetValueWithoutNotify(slider);
    PlaceTip(slider);
    SetBoxStatus(StepOf(slider), n);
}

void StoreCellCash::PlaceTip(float slider) {
    Node* tip = cashTips.TryGet();
    Slider* bar = ProgressSlider.TryGet();
    if (!tip || !bar) return;
    // The tip rides along the bar's width: at 0 it sits at -56, at 1 at the width minus 56.
    tip->SetAnchoredPosition({slider * bar->GetNode().Size().x + kTipOffsetX, kTipY});
}

void StoreCellCash::SetBoxStatus(int status, int coins) {
    // An unchanged step leaves the rig alone, otherwise the idle animation would restart with each
    // refresh.
    if (status == curBoxStatus) return;
    curBoxStatus = status;
    RigRenderer* skel = cashSkel.TryGet();
    Rig* rig = skel ? skel->GetRig() : nullptr;
    if (!rig) return;
    // Starts from an empty skin because AddSkin adds to what is there, and the previous step's
    // parts would remain.
    rig->SetSkin(RigSkin{});
    if (status >= 1 && status <= 5) {
        rig->AddSkin(fmt::format("Cash/Cash0{}", status));
        if (status == 5) rig->AddSkin(kFullSkin);
    } else if (status == 0 && coins > 0) {
        rig->AddSkin("Cash/Cash01");
    }
    rig->RefreshAttachments();
    skel->Play(kIdle, true);
}

void StoreCellCash::Claim() {
    if (!canClaim) return;
    // Set before the claim starts, or a refresh in the middle of the flight would overwrite the
    // tweened slider.
    blockUpdate = true;
    // Read before ClaimCash, which moves the stamp and so restarts the count.
    const int n = CashBoxManager::Instance().GetCurCashNum();
    Ref<StoreCellCash> self(*this);
    CashBoxManager::Instance().ClaimCash(cashSkel ? &cashSkel->GetNode() : &GetNode(), [self] {
        StoreCellCash* cell = self.TryGet();
        if (!cell) return;
        // No real step is -1, so the refresh below is sure to get past the unchanged check and
        // redraw the box.
        cell->curBoxStatus = -1;
        try {
            cell->UpdatePerSecond();
        } catch (const std::exception& e) {
            Log::Error("==> CashBox update error : {}", e.what());
        }
        // Placed after the catch so that a standard exception in the refresh cannot leave the cell
        // blocked for good.
        cell->blockUpdate = false;
    });
    Slider* bar = ProgressSlider.TryGet();
    if (!bar) return;
    Ref<Slider> slider(*bar);
    // Runs the slider from its present value down to 0. Both callbacks go through Refs and do
    // nothing harmful once the slider or the cell is gone.
    Tween::To([slider] { return slider ? slider->Value() : 0.f; },
              [self, slider, n](float v) {
                  StoreCellCash* cell = self.TryGet();
                  if (!slider || !cell) return;
                  slider->SetValueWithoutNotify(v);
                  cell->PlaceTip(v);
                  const std::string text = fmt::format("{:.1f}", v * static_cast<float>(n));
                  SetText(cell->cashNum, text);
                  SetText(cell->cashNumTips, text);
              },
              0.f, kClaimTween)
        .SetOwner(*this);
}

} // namespace brindle
