/*
 * Keeps at most one server bundle and tells whether it is on, which row it sells and how long it
 * has left. Initial must run first, as it fetches the gate row and takes the clock stamp that the
 * countdown starts from. SetDataOP5 swaps the offer and passes a JSON copy to the common proxy.
 * Update drops the offer once less than a second is left.
 */
#include "game/store/packs/BundlePackActivity.h"

#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRActivityInfo.h"

#include <fmt/format.h>

namespace brindle {

void BundlePackActivity::Initial() {
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    requestTimeStamp = static_cast<int>(TimeUtils::NowTimeStamp());
}

bool BundlePackActivity::IsEnabled() const {
    return ActivityInfo && TaskManager::Instance().CurrentSectionId() > ActivityInfo->Unlock2ByChange() && m_DataOP5 &&
           m_DataOP5->enabled;
}

int BundlePackActivity::RemainTime() const {
    if (!IsEnabled()) return kNoEnd;
    // An offer of 600 s with a stamp of 1000, read at 1250, has 350 s left.
    return m_DataOP5->remainingTimeInSeconds + requestTimeStamp - static_cast<int>(TimeUtils::NowTimeStamp());
}

std::shared_ptr<const DRActivityInfo> BundlePackActivity::Activated() const {
    // The gate tests row 17, but the row returned is the one the offer's own id names.
    return IsEnabled() ? Manager->GetActivityInfo(m_DataOP5->id) : nullptr;
}

void BundlePackActivity::SetDataOP5(std::optional<BundlePack> data) {
    m_DataOP5 = std::move(data);
    if (!ProxyManager::Instance().HasProxy(CommonProxy::kName)) return;
    std::optional<BundlePackData> saved;
    if (m_DataOP5)
        saved = BundlePackData{fmt::format(R"({{"id":{},"enabled":{},"remainingTimeInSeconds":{},"purchased":{}}})", m_DataOP5->id,
                                           m_DataOP5->enabled, m_DataOP5->remainingTimeInSeconds, m_DataOP5->purchased)};
    ProxyManager::common()->SetBundlePackData(std::move(saved));
}

void BundlePackActivity::Update() {
    if (IsEnabled() && RemainTime() < 1) {
        PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
        SetDataOP5(std::nullopt);
    }
}

} // namespace brindle
