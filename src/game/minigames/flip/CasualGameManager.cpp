/*
 * Keeps the running total of what one card game has paid and works out its deck and multipliers.
 * StartGame clears the total and takes the currency bar, AddReward grows the total and sends an
 * icon towards that bar, and EndGame drops both, so GetRewards must be read before it. The deck
 * and multiplier functions use none of this state.
 */
#include "game/minigames/flip/CasualGameManager.h"

#include "game/core/CUtility.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/ui/EffectManager.h"

#include "engine/random/Random.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace brindle {

namespace {
constexpr int kPercent = 100;
constexpr float kDoubleSpan = 50.f, kHalfSpan = 150.f;
constexpr float kDouble = 2.f, kHalf = 1.5f, kFifth = 1.2f;
} // namespace

// The total is cleared before the bar refreshes, so a count read from here during the refresh is
// not the last game's. A null group leaves the game without a bar, but payments are still counted.
void CasualGameManager::StartGame(CasualGameType type, CasualCurrencyGroup* group) {
    m_GameType = type;
    m_State = CasualGameState::Init;
    m_Rewards.Clear();
    m_Group = group ? Ref<CasualCurrencyGroup>(*group) : Ref<CasualCurrencyGroup>();
    if (group) group->RefreshCurrency();
}

void CasualGameManager::EndGame() {
    m_GameType = CasualGameType::None;
    m_State = CasualGameState::None;
    m_Rewards.Clear();
    m_Group = Ref<CasualCurrencyGroup>();
}

CasualCurrencyGroup* CasualGameManager::Group() const { return m_Group.TryGet(); }

void CasualGameManager::AddReward(int itemId, int num, Node* start, std::function<void()> callback) {
    ItemData& entry = m_Rewards[itemId];
    entry.id = itemId;
    entry.num += num;
    CasualCurrencyGroup* bar = Group();
    Node* cell = bar ? bar->GetItemTransform(itemId) : nullptr;
    // The landing callback holds its own reference, so EndGame may clear m_Group during the
    // flight. If the bar is gone by then, only its cell update is skipped.
    Ref<CasualCurrencyGroup> group = m_Group;
    EffectManager::Instance().FlySingleElement(itemId, start, cell, -1, [group, itemId, callback = std::move(callback)] {
        if (CasualCurrencyGroup* g = group.TryGet())
            if (CasualCurrencyCell* c = g->GetCurrencyCell(itemId)) c->OnCurrencyCausalGameChange();
        if (callback) callback();
    }, 1);
}

std::vector<ItemData> CasualGameManager::GetRewards() const {
    std::vector<ItemData> list;
    for (const auto& [id, item] : m_Rewards) list.push_back(item);
    return list;
}

int CasualGameManager::GetRewardNum(int itemId) const {
    const ItemData* item = m_Rewards.Find(itemId);
    return item ? item->num : 0;
}

std::vector<BrandData> CasualGameManager::CreateBrandDatas(bool isStudy, int pairCount, const FlipDeckRules& rules, RandomStream& random) {
    std::vector<int> pictures;
    for (int i = 0; i < rules.pictureCount; ++i) pictures.push_back(i);
    std::vector<BrandData> deck;
    if (!isStudy) {
        deck.push_back({BrandCellType::Gem, kGems});
        // A starChance of 40 lets the draws 41 to 100 through, 60 in 100.
        if (random.Range(1, kPercent + 1) > rules.starChance) deck.push_back({BrandCellType::Star, kCoins});
        if (random.Range(1, kPercent + 1) > rules.chestChance)
            deck.push_back(rules.tokenCurrency > 0 ? BrandData{BrandCellType::TokenCoin, rules.tokenCurrency} : BrandData{BrandCellType::Chest, kChest});
    }
    // Prize pairs count toward pairCount and pictures fill the rest: 8 pairs with 2 prizes take 6
    // pictures. With too few pictures the deck comes out shorter.
    while (static_cast<int>(deck.size()) < pairCount && !pictures.empty()) {
        const size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(pictures.size())));
        deck.push_back({BrandCellType::Task, pictures[at]});
        pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(at));
    }
    CUtility::Math::ShuffleList(deck, random);
    return deck;
}

float CasualGameManager::MultiplierAt(float x) {
    const float d = std::fabs(x);
    // Both limits are inclusive: -50 gives 2, 150 gives 1.5 and 236 gives 1.2.
    if (d <= kDoubleSpan) return kDouble;
    if (d <= kHalfSpan) return kHalf;
    return kFifth;
}

int CasualGameManager::Multiply(int count, float multiplier) {
    const float product = static_cast<float>(count) * multiplier;
    return static_cast<int>(std::trunc(product));
}

} // namespace brindle
