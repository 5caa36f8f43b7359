/*
 * Finds a save whose hero data and story part match a row of the DRChangeErrCheck table and
 * repairs it. CheckHeroData passes the first matching row's id through the form parameters, and
 * OnOpen looks the row up again by that id, rebuilds the story history, moves the player to the
 * target part and clears both heroes' data. All of this happens on opening, so the button has
 * nothing left to do but quit.
 */
#include "game/story/LegendManager.h"
#include "game/core/boot/SystemErrorDialog.h"

#include "game/core/boot/AppQuit.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeErrCheck.h"

#include "game/ui/UIComponentExtend.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "framework/GameFramework.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SystemErrorDialog, "SystemErrorDialog", [](FieldList<SystemErrorDialog>&) {});

namespace {
bool PlayerHasHeroData(int heroId) {
    const UserProxy* user = ProxyManager::userProxy();
    return user && user->HasHeroData(heroId);
}
// Without a proxy or legend data the player counts as standing on part 1.
int PlayerPartId() {
    const UserProxy* user = ProxyManager::userProxy();
    return user && user->Model().LegendData ? user->Model().LegendData->PartID : 1;
}
int FindPreId(int partId) { return LegendManager::Instance().FindPreId(partId); }
} // namespace

// The result 0 means that no rule matched or the table is absent, so a usable row needs another
// id.
int SystemErrorDialog::FindBrokenRule(const HasHeroData& hasHeroData, int currentPartId) {
    const auto* table = DataTables::Main().GetDataTable<DRChangeErrCheck>();
    if (!table) return 0;
    for (const auto& row : *table) {
        // Data for HeroData0 rules the row out at once. With target part 5 and problem part 7, a
        // player with data for HeroData1 alone matches on part 7 but not on 5 or 6.
        if (hasHeroData(row->HeroData0())) continue;
        if (hasHeroData(row->HeroData1()) && currentPartId != row->TargetPartId() && currentPartId == row->ProblemPartId())
            return row->Id();
    }
    return 0;
}

bool SystemErrorDialog::CheckHeroData() {
    const int rule = FindBrokenRule(PlayerHasHeroData, PlayerPartId());
    if (rule == 0) return false;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue(ChangeErrIdKey, rule);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::SystemErrorDialog,
                                  GuiParams::AsUserData(std::move(bag)));
    return true;
}

// The part itself is left out and -1 ends the chain: predecessors 3, then 1, then -1 give {3, 1}.
// A loop from 3 to 2 and back to 3 gives {3, 2}.
std::vector<int> SystemErrorDialog::HistoryBefore(int partId, const std::function<int(int)>& findPreId) {
    std::vector<int> history;
    // A broken chain that loops back is cut where it repeats.
    for (int part = findPreId(partId); part != -1; part = findPreId(part)) {
        if (std::find(history.begin(), history.end(), part) != history.end() || part == partId) break;
        history.push_back(part);
    }
    return history;
}

SystemErrorDialog::SystemErrorDialog() {
    HandleClick("ConfirmBtn", [](Node*) { AppQuit::Quit(); });
}

void SystemErrorDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Without parameters the id is 0. An id that has no row closes the dialog before tasks, story
    // or hero data are touched.
    const int ruleId = m_Params ? m_Params->GetIntParams(ChangeErrIdKey) : 0;
    const auto rule = DataTables::Main().GetDataRow<DRChangeErrCheck>(ruleId);
    if (!rule) {
        Close(true);
        return;
    }
    TaskManager::Instance().curTaskList.clear();
    // The player is moved to the part the rule names, at its first step.
    LegendManager& legend = LegendManager::Instance();
    const auto target = LegendManager::GetLegendPart(rule->TargetPartId());
    legend.ReplaceLegendHistory(HistoryBefore(rule->TargetPartId(), FindPreId));
    legend.UpdateLegendLine(rule->TargetPartId());
    legend.SetLegendStatus(1);
    // The all-ended flag is cleared only when the target part exists and is not the last one;
    // otherwise it keeps its value.
    if (target && !legend.IsLastPart(target.get())) legend.SetIsAllLegendEnd(false);
    if (UserProxy* user = ProxyManager::userProxy()) {
        user->ClearHeroData(rule->HeroData0());
        user->ClearHeroData(rule->HeroData1());
    }
}

} // namespace brindle
