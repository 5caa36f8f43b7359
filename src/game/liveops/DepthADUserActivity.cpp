#include "game/liveops/DepthADUserActivity.h"

#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/Utility.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "engine/time/Clock.h"

namespace brindle {

namespace {
ActivityProxy* Proxy() {
    return ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr;
}
const UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
} // namespace

std::shared_ptr<DepthAdUser> DepthADUserActivity::UserModel() const {
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().DepthAD : nullptr;
}

void DepthADUserActivity::Save(std::shared_ptr<DepthAdUser> model) const {
    if (ActivityProxy* proxy = Proxy()) proxy->SetDepthUserAd(std::move(model));
}

bool DepthADUserActivity::IsEnabled() const {
    const auto model = UserModel();
    return model && model->Enabled;
}

int DepthADUserActivity::RemainTime() const {
    const auto model = UserModel();
    if (!ActivityInfo || !model) return 0;
    const int now = PlayerDataLinks::GameTimeSeconds();
    const int length = model->Purchase > 0 ? kBoughtSeconds : ActivityInfo->Duration();
    return model->ActiveTime + length - now;
}

void DepthADUserActivity::Initial() {
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    CheckActivity();
}

void DepthADUserActivity::CheckActivity() {
    const UserProxy* user = User();
    if ((user && user->Model().totalPayNum >= 1) || IsEnabled()) return;
    auto model = UserModel();
    const int type = model ? model->type : 0;
    // At the top level there is no higher threshold to look for, but its own offer, reached on
    // an earlier day, still has to open, so the check goes on to the opening step.
    const int total = Utility::GetTotalAdCount();
    int level = 0;
    if (type < static_cast<int>(DepthAdUserType::ads_2000)) {
        if (total >= kAdverts2000) level = 3;
        else if (total >= kAdverts1000 && type < 2) level = 2;
        else if (total >= kAdverts500 && type == 0) level = 1;
    }
    if (level > 0) {
        if (!model) model = std::make_shared<DepthAdUser>();
        model->TiggerTime = PlayerDataLinks::GameTimeSeconds();
        model->type = level;
        Save(model);
    }
    Activate();
}

void DepthADUserActivity::Activate() {
    const auto model = UserModel();
    if (!model || model->TiggerTime < 1) return;
    // The offer opens on a later day than the threshold was reached.
    if (TimeUtils::IsSameDay(TimeUtils::GetDateTime(model->TiggerTime), TimeUtils::GetDateTime(PlayerDataLinks::GameTimeSeconds())))
        return;
    model->ActiveTime = PlayerDataLinks::GameTimeSeconds();
    model->Enabled = true;
    // Saved at once, so that the start the player saw is the one a restart keeps.
    Save(model);
}

void DepthADUserActivity::Update() {
    if (IsEnabled() && RemainTime() < 1) Close();
}

void DepthADUserActivity::Close() {
    const auto model = UserModel();
    if (!model) return;
    model->TiggerTime = 0;
    model->ActiveTime = 0;
    model->Enabled = false;
    Save(model);
}

void DepthADUserActivity::OnNotifyPurchase(const std::string&) {
    const auto model = UserModel();
    if (!model) return;
    ++model->Purchase;
    Save(model);
}

} // namespace brindle
