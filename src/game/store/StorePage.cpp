/*
 * Connects a row of tab buttons to a store list and rebuilds that list when asked. A button's
 * index in tabBtnList serves as its anchor index, its badge number and its place in the names sent
 * to the log, so the three orders must agree. OnEnable collects the buttons, then runs UpdateUI,
 * which wires the taps and starts the delayed rebuild; events run UpdateUI again until OnDisable.
 * The remaining methods pass on to the list and do nothing when it is gone.
 */
#include "game/store/StorePage.h"

#include "game/home/RedDotManager.h"
#include "game/services/GLog.h"
#include "game/services/VibrateManager.h"
#include "game/store/StoreList.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/ui/SoundExtension.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

#include <array>

namespace brindle {

namespace {
// The order is that of the tabs: index 3 is logged as "step_tickets", and an index of 6 or more as
// "None".
constexpr std::array<std::string_view, 6> kTabDescs{"gems_packs", "stars_packs", "boosters_packs",
                                                    "step_tickets", "special_offers", "chest_packs"};
constexpr std::string_view kRedDotChild = "RedDot";
} // namespace

BRINDLE_REGISTER_COMPONENT(StorePage, "StorePage", [](FieldList<StorePage>& f) {
    f.Add("storeList", &StorePage::storeList).Add("tabRoot", &StorePage::tabRoot);
});

std::string_view StorePage::GetTabDesc(int idx) {
    return idx >= 0 && idx < static_cast<int>(kTabDescs.size()) ? kTabDescs[idx] : "None";
}

// The buttons are gathered only while the list is empty, so enabling again keeps the same ones.
// Children without a Button are passed over and take no index.
void StorePage::OnEnable() {
    if (tabBtnList.empty())
        if (Node* root = tabRoot.TryGet())
            for (size_t i = 0; i < root->ChildCount(); ++i)
                if (auto* tab = root->Child(i).GetComponent<Button>()) tabBtnList.emplace_back(*tab);
    UpdateUI();
    for (int i = 0; i < static_cast<int>(tabBtnList.size()); ++i)
        if (Button* tab = tabBtnList[i].TryGet())
            if (Node* dot = tab->GetNode().Find(kRedDotChild)) RedDotManager::Instance().Register(RedDotType::StoreTab, i, dot);
    auto& events = EventManager::Instance();
    events.AddEventListener(Constant::Event::StorePageUpdate, EventDelegate::Bind(*this, &StorePage::UpdateUI));
    events.AddEventListener(Constant::Event::OnIAPInitialSuccess, EventDelegate::Bind(*this, &StorePage::UpdateUI));
}

// Undoes the registrations of OnEnable, so an inactive page no longer rebuilds on events.
void StorePage::OnDisable() {
    for (int i = 0; i < static_cast<int>(tabBtnList.size()); ++i) RedDotManager::Instance().Unregister(RedDotType::StoreTab, i);
    auto& events = EventManager::Instance();
    events.RemoveEventListener(Constant::Event::StorePageUpdate, EventDelegate::Bind(*this, &StorePage::UpdateUI));
    events.RemoveEventListener(Constant::Event::OnIAPInitialSuccess, EventDelegate::Bind(*this, &StorePage::UpdateUI));
}

void StorePage::UpdateUI(const EventArgs& args) {
    for (int i = 0; i < static_cast<int>(tabBtnList.size()); ++i) {
        Button* tab = tabBtnList[i].TryGet();
        if (!tab) continue;
        // UpdateUI runs many times on the same buttons. Without clearing first, one tap would
        // scroll, sound and log once for each earlier run.
        tab->onClick.Clear();
        tab->onClick.Add(*this, [this, i] {
            ScrollTo(i);
            SoundExtension::PlaySound(GameFramework::Instance().Sound(), kTabSound);
            VibrateManager::Instance().PlayOnce();
            GLog::store_pack(GetTabDesc(i));
        });
    }
    // Stays at -1, meaning no scroll, when there are no arguments or the first one is not an int.
    int idx = -1;
    if (!args.empty())
        if (const int* anchor = std::any_cast<int>(&args.front())) idx = *anchor;
    StartRoutine(IUpdateContent(idx));
}

Routine StorePage::IUpdateContent(int idx) {
    co_await EndOfFrame();
    StaticDataManager& tables = StaticDataManager::Instance();
    // The tables' StoreList must be filled before the next line hands it to the list.
    tables.InitStoreList();
    if (StoreList* list = storeList.TryGet()) list->UpdateList(tables.StoreList);
    // Counts the rebuild before the anchor delay, so the number rises even when no scroll follows.
    ++m_rebuilds;
    co_await Frames(kAnchorDelayFrames);
    if (idx >= 0) ScrollToImmediate(idx);
}

void StorePage::ScrollTo(int idx) {
    if (StoreList* list = storeList.TryGet()) list->ScrollTo(idx);
}

void StorePage::ScrollToImmediate(int idx) {
    if (StoreList* list = storeList.TryGet()) list->ScrollToImmediate(idx);
}

void StorePage::ScrollToWithTipsAnim(int idx) {
    if (StoreList* list = storeList.TryGet()) list->ScrollToWithTipsAnim(idx);
}

void StorePage::PreScrollToWithTipsAnim(int idx) {
    if (StoreList* list = storeList.TryGet()) list->PreScrollToWithTipsAnim(idx);
}

void StorePage::UpdateUIDirectly() {
    if (StoreList* list = storeList.TryGet()) list->UpdateList();
}

void StorePage::UpdateUIHotSale() {
    if (StoreList* list = storeList.TryGet()) list->UpdateHotSale();
}

} // namespace brindle
