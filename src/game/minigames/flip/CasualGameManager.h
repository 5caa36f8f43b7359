// The card game's holder: which casual game runs, what its cards have paid so far (the finish
// dialog credits it) and the currency bar that counts it; and the rules of the card game that
// need no screen: the deck of pairs and the finish dialog's gem multiplier.
#pragma once

#include "game/core/Singleton.h"
#include "game/tables/ItemData.h"

#include "engine/core/OrderedMap.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class Node;
class RandomStream;

enum class BrandCellType { Task = 1, Star = 2, Gem = 3, Chest = 4, TokenCoin = 5 };
enum class CasualGameType { None = 0, FlipBrand = 1, Max = 2 };
enum class CasualGameState { None = 0, Init = 1, Start = 2, Pause = 3, Resume = 4, Settlement = 5, Exit = 6 };

// One pair of the deck: a Task pair's index names its picture in the configured list, any other
// kind's index is the item it pays.
struct BrandData {
    BrandCellType type = BrandCellType::Task;
    int index = 0;
};

// What the deck builder reads from the configuration.
struct FlipDeckRules {
    int pictureCount = 0;    // names in "FlipGameIcon"
    int starChance = 40;     // "FlipGameStarChance": a Star pair when the draw 1..100 is above it
    int chestChance = 70;    // "FlipGameChestChance": likewise a Chest pair
    int tokenCurrency = 0;   // the NPC gift event's currency while it runs, else 0 (a chest)
};

class CasualGameManager : public Singleton<CasualGameManager> {
public:
    static constexpr int kGems = 2, kCoins = 3, kChest = 403;

    CasualGameType m_GameType = CasualGameType::None;
    CasualGameState m_State = CasualGameState::None;

    void StartGame(CasualGameType type, CasualCurrencyGroup* group);
    void EndGame();
    // Adds the count at once; one icon flies from `start` to the bar's cell of the item, whose
    // count follows when it lands, then `callback` runs.
    void AddReward(int itemId, int num, Node* start, std::function<void()> callback);
    std::vector<ItemData> GetRewards() const;
    int GetRewardNum(int itemId) const;
    int OnGetGameCurrencyCount(int itemId) const { return GetRewardNum(itemId); }
    CasualCurrencyGroup* Group() const;

    // The deck: a study deck holds Task pairs only; a normal one a Gem pair, maybe a Star pair,
    // maybe a Chest (or token) pair, then Task pairs. No picture is drawn twice; the pairs are
    // shuffled.
    static std::vector<BrandData> CreateBrandDatas(bool isStudy, int pairCount, const FlipDeckRules& rules, RandomStream& random);

    // The finish dialog's multiplier for the arrow at x: 2 near the middle, then 1.5, then 1.2.
    static float MultiplierAt(float x);
    // A count times a multiplier, truncated toward zero in single precision (7 x 1.2 = 8).
    static int Multiply(int count, float multiplier);

private:
    OrderedMap<int, ItemData> m_Rewards;
    Ref<CasualCurrencyGroup> m_Group;
};

} // namespace brindle
