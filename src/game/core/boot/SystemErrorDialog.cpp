#include "game/core/boot/SystemErrorDialog.h"

#include "game/makeover/TaskManager.h"

#include "game/core/boot/BootForms.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeErrCheck.h"

#include "engine/object/Fields.h"
#include <algorithm>
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SystemErrorDialog, "SystemErrorDialog", [](FieldList<SystemErrorDialog>&) {});

namespace {
bool PlayerHasHeroData(int heroId) {
    const UserProxy* user = ProxyManager::userProxy();
    return user && user->HasHeroData(heroId);
}
int PlayerPartId() {
    const UserProxy* user = ProxyManager::userProxy();
    return user && user->Model().LegendData ? user->Model().LegendData->PartID : 1;
}
// PENDING(story): LegendManager.FindPreId; no story line is loaded yet, so no part has one.
int FindPreId(int) { return -1; }
} // namespace

int SystemErrorDialog::FindBrokenRule(const HasHeroData& hasHeroData, int currentPartId) {
    const auto* table = DataTables::Main().GetDataTable<DRChangeErrCheck>();
    if (!table) return 0;
    for (const auto& row : *table) {
        if (hasHeroData(row->HeroData0())) continue;
        if (hasHeroData(row->HeroData1()) && currentPartId != row->TargetPartId() && currentPartId == row->ProblemPartId())
            return row->Id();
    }
    return 0;
}

bool SystemErrorDialog::CheckHeroData() {
    const int rule = FindBrokenRule(PlayerHasHeroData, PlayerPartId());
    if (rule == 0) return false;
    BootForms::OpenUIForm(BootForms::kSystemError, SystemErrorParams{rule});
    return true;
}

std::vector<int> SystemErrorDialog::HistoryBefore(int partId, const std::function<int(int)>& findPreId) {
    std::vector<int> history;
    // A broken chain that loops back is cut where it repeats.
    for (int part = findPreId(partId); part != -1; part = findPreId(part)) {
        if (std::find(history.begin(), history.end(), part) != history.end() || part == partId) break;
        history.push_back(part);
    }
    return history;
}

void SystemErrorDialog::OnInit(const UserData& userData) {
    UIFormLogic::OnInit(userData);
    if (Node* node = GetNode().FindDeep("ConfirmBtn"))
        if (auto* button = node->GetComponent<Button>()) button->onClick.Add(*this, [this] { OnClick_ConfirmBtn(); });
}

void SystemErrorDialog::OnOpen(const UserData& userData) {
    UIFormLogic::OnOpen(userData);
    const auto* params = std::any_cast<SystemErrorParams>(&userData);
    const int ruleId = params ? params->ChangeErrId : 0;
    const auto rule = DataTables::Main().GetDataRow<DRChangeErrCheck>(ruleId);
    if (!rule) {
        CloseSelf();
        return;
    }
    TaskManager::Instance().curTaskList.clear();
    // PENDING(story): LegendManager.GetLegendPart(TargetPartId), ReplaceLegendHistroy with the
    // history below, UpdateLegendLine(TargetPartId), SetLegendStatus(1), and, unless the target
    // is the last part, SetIsAllLegendEnd(false).
    const std::vector<int> history = HistoryBefore(rule->TargetPartId(), FindPreId);
    (void)history;
    if (UserProxy* user = ProxyManager::userProxy()) {
        user->ClearHeroData(rule->HeroData0());
        user->ClearHeroData(rule->HeroData1());
    }
}

void SystemErrorDialog::OnClick_ConfirmBtn() { AppQuit::Quit(); }

} // namespace brindle
