/*
 * Extends the shared home entrance with a rig of boxes and a full mark, which SetBoxesFull
 * switches together. Both new data and a CashBoxesChanged event return the entrance to the calm
 * look. The event subscription lasts from OnSpawn to OnDeSpawn, and m_attach records whether it is
 * held.
 */
#include "game/home/HomeEntranceBoxes.h"

#include "game/home/EntranceBubble.h"
#include "game/tables/Constant.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"

#include "engine/object/Fields.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HomeEntranceBoxes, "HomeEntranceBoxes", [](FieldList<HomeEntranceBoxes>& f) {
    HomeEntrance::DescribeParts(f);
    f.Add("Full", &HomeEntranceBoxes::Full).Add("boxes", &HomeEntranceBoxes::m_Boxes);
});

void HomeEntranceBoxes::OnSpawn(PoolManager& ppm) {
    HomeEntrance::OnSpawn(ppm);
    EventManager::Instance().AddEventListener(Constant::Event::CashBoxesChanged,
                                              EventDelegate::Bind(*this, &HomeEntranceBoxes::OnCashBoxesChanged));
    // Set only once the listener is in place, so OnDeSpawn knows there is one to remove.
    m_attach = true;
}

void HomeEntranceBoxes::OnDeSpawn(PoolManager& ppm) {
    HomeEntrance::OnDeSpawn(ppm);
    // A despawn with no matching spawn, or a second one in a row, stops here and removes nothing.
    if (!m_attach) return;
    EventManager::Instance().RemoveEventListener(Constant::Event::CashBoxesChanged,
                                                 EventDelegate::Bind(*this, &HomeEntranceBoxes::OnCashBoxesChanged));
    m_attach = false;
}

void HomeEntranceBoxes::SetData(std::shared_ptr<const DRActivityInfo> info, bool isLeft, bool isCopyComponent,
                                RedDotType redDotType) {
    HomeEntrance::SetData(std::move(info), isLeft, isCopyComponent, redDotType);
    SetBoxesFull(false);
}

void HomeEntranceBoxes::SetTopEntrance(std::shared_ptr<const DRActivityInfo> info) {
    // Passed as a copy rather than moved, because info is read again below for the title.
    HomeEntrance::SetTopEntrance(info);
    if (Node* full = Full.TryGet()) full->SetActive(false);
    if (Label* text = title.TryGet(); text && info) text->SetText(info->Name());
}

void HomeEntranceBoxes::SetBoxesFull(bool isFull) {
    // A missing rig, or one whose data is not there, skips the animation; the full mark below is
    // still switched.
    if (RigRenderer* rig = m_Boxes.TryGet(); rig && rig->Data()) {
        rig->SetSkin(isFull ? "full" : "normal");
        rig->Play(isFull ? "full" : "idle", true);
    }
    if (Node* full = Full.TryGet()) full->SetActive(isFull);
}

void HomeEntranceBoxes::OnCashBoxesChanged(const EventArgs&) { SetBoxesFull(false); }

} // namespace brindle
