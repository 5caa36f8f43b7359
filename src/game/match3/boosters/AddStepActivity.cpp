// The extra-moves offer's configuration (activity row 31): the gem price of each try, what each
// try grants, the rescue packs and the levels they are offered from.
#include "game/liveops/LaterActivities.h"

#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"

#include "framework/GameFramework.h"

#include <charconv>
#include <string_view>

namespace brindle {

namespace {
// Splits the text and keeps the pieces that start with a number, in order. Empty or unreadable
// pieces and values too large for an int are dropped without leaving a gap, so "10,,30" gives {10,
// 30}. No whitespace is skipped, so a piece with a leading space is dropped too.
std::vector<int> Numbers(std::string_view text, char separator) {
    std::vector<int> out;
    size_t start = 0;
    // A trailing separator leaves start equal to the size, where substr still returns an empty
    // piece; beyond the size it would throw.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        int value = 0;
        if (std::from_chars(piece.data(), piece.data() + piece.size(), value).ec == std::errc{} && !piece.empty()) out.push_back(value);
        start = end + 1;
    }
    return out;
}
} // namespace

// Reads the configuration into members that the getters below index by try. The lists are replaced
// or cleared first, so another call rebuilds them instead of appending.
void AddStepActivity::Initial() {
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    const ConfigComponent& config = GameFramework::Instance().Config();
    m_GemsCosts = Numbers(config.GetString("CostGemsInLevelEnd", ""), ',');
    m_CostsOrAdRewards.clear();
    // Kept in a local because the loop cuts string views out of it.
    const std::string groups = config.GetString("AddStepRewards", "");
    size_t start = 0;
    while (start <= groups.size()) {
        size_t end = groups.find(';', start);
        if (end == std::string::npos) end = groups.size();
        std::vector<PuzzleBoosterType> group;
        // Semicolons part the tries and commas the boosters within one, so "1,2;3" gives two
        // groups, {1, 2} and {3}. The numbers are cast to the enum without a check, and a group
        // with no readable number is skipped.
        for (int type : Numbers(std::string_view(groups).substr(start, end - start), ',')) group.push_back(PuzzleBoosterType(type));
        if (!group.empty()) m_CostsOrAdRewards.push_back(std::move(group));
        start = end + 1;
    }
    // The packs keep the order of the activity row, which PurchaseIAP and PurchaseIAP1_99 rely on.
    // Goods without a pack are left out, so later ones move up. Without an activity row the list
    // stays empty.
    PurchaseIAPs.clear();
    if (ActivityInfo)
        for (int goods : DRExcelExtend::GetIAPProductID(*ActivityInfo))
            if (auto pack = StoreUtils::GetItemIAP(goods)) PurchaseIAPs.push_back(std::move(pack));
    UnlockBuyTicketFloor = config.GetInt("UnlockBuyTicketFloor", 0);
    PurchaseStepUnlockByFloor = ActivityInfo ? ActivityInfo->UnlockByFloor() : 0;
    const CommonProxy* common = ProxyManager::common();
    // A snapshot taken here: a later change in the save shows only after the next Initial. It is
    // false while there is no save.
    PurchaseLimitedStep = common && common->Model().buyAddStep;
}

// Off when the activity row or the match save is absent, whatever the level.
bool AddStepActivity::IsEnabled() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    return ActivityInfo && ActivityInfo->Enable() && match && match->Model().CurrentLevel >= PurchaseStepUnlockByFloor;
}

// Tries count from 0, and the last price holds for all further ones: with prices {10, 20, 30}, try
// 1 costs 20 and try 5 costs 30. A negative try takes the first price, and an empty list costs 0.
int AddStepActivity::GetGemsCost(int tryAgainTime) const {
    if (m_GemsCosts.empty()) return 0;
    if (tryAgainTime < 0) return m_GemsCosts.front();
    return tryAgainTime >= int(m_GemsCosts.size()) ? m_GemsCosts.back() : m_GemsCosts[size_t(tryAgainTime)];
}

// Clamps the try as GetGemsCost does, but against its own list, so the two lists may differ in
// length.
std::vector<PuzzleBoosterType> AddStepActivity::GetRewards(int tryAgainTime) const {
    if (m_CostsOrAdRewards.empty()) return {};
    if (tryAgainTime < 0) return m_CostsOrAdRewards.front();
    return tryAgainTime >= int(m_CostsOrAdRewards.size()) ? m_CostsOrAdRewards.back() : m_CostsOrAdRewards[size_t(tryAgainTime)];
}

std::shared_ptr<const DRItemIAP> AddStepActivity::PurchaseIAP() const { return PurchaseIAPs.empty() ? nullptr : PurchaseIAPs[0]; }

// Chosen by position alone: the second pack in the list, or null when there are fewer than two.
std::shared_ptr<const DRItemIAP> AddStepActivity::PurchaseIAP1_99() const { return PurchaseIAPs.size() < 2 ? nullptr : PurchaseIAPs[1]; }

// Finds the pack by its product id and grants its rewards; an id that matches no pack grants
// nothing.
void AddStepActivity::OnNotifyPurchase(const std::string& productId) {
    // Owed in the purchase's success step, which commits with the transaction.
    for (const auto& pack : PurchaseIAPs)
        if (pack && pack->ProductId() == productId) Grants::Settle(Grants::Owe(StoreUtils::GetItems(pack->Rewards()), "add_step_pack"));
}

} // namespace brindle
