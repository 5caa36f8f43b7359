/*
 * Fills a pack dialog from the saved advert record. Opening starts a routine that picks the rows
 * of the record's pack group, turns them into store entries and hands them to the list view;
 * closing empties that list again.
 */
#include "game/liveops/DepthADUserDialog.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/DepthADUserActivity.h"
#include "game/store/DepthADUserStoreList.h"
#include "game/store/StoreUtils.h"
#include "game/tables/StoreEntries.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRADUserPack.h"

#include "engine/object/Fields.h"
#include "engine/routine/Routine.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DepthADUserDialog, "DepthADUserDialog", [](FieldList<DepthADUserDialog>&) {});

DepthADUserDialog::DepthADUserDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

std::vector<std::shared_ptr<const DRADUserPack>> DepthADUserDialog::GetStoreList() {
    const DepthADUserActivity* pack = ActivityManager::DepthADUser();
    const auto model = pack ? pack->UserModel() : nullptr;
    // Without an activity or a record the level counts as 0, which GetStoreGroup maps to group 1,
    // so the lookup still has a group to ask for.
    const int group = DepthADUserActivity::GetStoreGroup(model ? model->type : 0);
    const auto* table = DataTables::Main().GetDataTable<DRADUserPack>();
    if (!table) return {};
    return table->GetDataRows([group](const DRADUserPack& row) { return row.Group() == group; });
}

void DepthADUserDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    StartRoutine(BuildList());
}

Routine DepthADUserDialog::BuildList() {
    co_await EndOfFrame();
    const auto packs = GetStoreList();
    // Set in both directions: the notice shows when the group has no packs and hides when it has
    // some.
    if (Node* empty = GetRef("Empty")) empty->SetActive(packs.empty());
    std::vector<StoreData> entries;
    entries.reserve(packs.size());
    for (const auto& pack : packs) entries.push_back(StoreUtils::GenStoreData(*pack));
    if (auto* list = GetRef<DepthADUserStoreList>("StoreList")) list->UpdateList(entries);
}

void DepthADUserDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The list drops its entries before the base class closes the form.
    if (auto* list = GetRef<DepthADUserStoreList>("StoreList")) list->Clear();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
