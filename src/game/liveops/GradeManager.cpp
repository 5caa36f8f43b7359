#include "game/liveops/GradeManager.h"

#include "game/competitions/SkillManager.h"
#include "game/core/CoroutineHelper.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRGradeInfo.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"

#include "engine/io/KeyValueStore.h"

#include <fmt/format.h>

namespace brindle {

namespace {

// The medal's experience skill raises normal, knockout and co-op matches.
int GetRewardExp(int expNum, ExpSceneType scene) {
    switch (scene) {
    case ExpSceneType::NORMAL_MATCH: return SkillManager::Instance().GetRewardExp(expNum, SceneType::NORMAL_MATCH);
    case ExpSceneType::PVP_MATCH: return SkillManager::Instance().GetRewardExp(expNum, SceneType::PVP_MATCH);
    case ExpSceneType::COOP_MATCH: return SkillManager::Instance().GetRewardExp(expNum, SceneType::COOP_MATCH);
    default: return expNum;
    }
}

// Opens the grade-up dialog, whose close goes on with the caller's chain. Where the dialog has no
// form row (a run without the interface) the chain goes on at once; the owe is paid on quit.
void GoRoute(const std::string& route, std::function<void()> onClose) {
    if (!UIComponentExtend::Row(static_cast<int>(UIFormType::UserUpgradeDialog))) {
        if (onClose) onClose();
        return;
    }
    RouterManger::Instance().Goto(route, std::move(onClose));
}

UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }

} // namespace

std::shared_ptr<const DRGradeInfo> GradeManager::GetGradeInfo(int grade) { return DataTables::Main().GetDataRow<DRGradeInfo>(grade); }

std::shared_ptr<const DRGradeInfo> GradeManager::GetCurGradeInfo() const {
    const UserProxy* user = User();
    return user ? GetGradeInfo(user->Model().Grade) : nullptr;
}

std::shared_ptr<const DRGradeInfo> GradeManager::GetNextGradeInfo() const {
    const UserProxy* user = User();
    return user ? GetGradeInfo(user->Model().Grade + 1) : nullptr;
}

bool GradeManager::WillUpgrade(int finalScore) const {
    const UserProxy* user = User();
    const auto next = GetNextGradeInfo();
    // At the last grade there is nothing to rise to.
    return user && next && user->Model().Exp + finalScore >= next->Exp();
}

void GradeManager::AddExp(int expNum, ExpSceneType sceneType, bool anim) {
    UserProxy* user = User();
    if (!user) return;
    user->AddExp(GetRewardExp(expNum, sceneType));
    PlayerDataLinks::NotifyEvent(Constant::Event::UserProfileChanged, {anim});
}

void GradeManager::AddExpAndCheckUpgrade(int expNum, ExpSceneType sceneType, bool anim, std::function<void()> complete,
                                         int medalId) {
    UserProxy* user = User();
    if (!user) return;
    user->AddExp(GetRewardExp(expNum, sceneType));
    PlayerDataLinks::NotifyEvent(Constant::Event::UserProfileChanged, {anim, medalId});
    if (anim && WillUpgrade(0)) {
        // After the bar has filled.
        CoroutineHelper::Instance().DoActionDelay(kBarAnimationSeconds, [complete] { GradeManager::Instance().CheckAndUpgrade(complete); });
        return;
    }
    CheckAndUpgrade(std::move(complete));
}

bool GradeManager::CheckAndUpgrade(std::function<void()> onUpgradeCompleted) {
    UserProxy* user = User();
    const auto current = GetCurGradeInfo();
    const auto next = GetNextGradeInfo();
    if (!user || !next || user->Model().Exp < next->Exp()) {
        if (onUpgradeCompleted) onUpgradeCompleted();
        return false;
    }
    const int from = current ? current->Id() : user->Model().Grade;
    user->AddExp(-next->Exp());
    user->SetGrade(next->Id());
    // The raised grade and its rewards commit together: neither a quit nor a kill before the
    // dialog's claim loses the rewards, and none is paid twice.
    const GrantId grant = Grants::Owe(StoreUtils::GetItems(next->Rewards()), std::string(kGrantSource), false, GrantTag(next->Id()));
    GoRoute(GetDlgUserUpgradeURL(kNormalType, from, next->Id(), grant), std::move(onUpgradeCompleted));
    PlayerDataLinks::NotifyEvent(Constant::Event::UserProfileChanged);
    return true;
}

std::string GradeManager::GetDlgUserUpgradeURL(std::string_view type, int fromGrade, int toGrade, GrantId grant) {
    std::string route = fmt::format("{}?Type={}&From={}&To={}", kRoute, type, fromGrade, toGrade);
    if (grant != Grants::kNone) route += fmt::format("&Grant={}", grant);
    return route;
}

} // namespace brindle
