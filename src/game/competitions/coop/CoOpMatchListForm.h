// The co-op floor list (form 10005): the floors of the co-op stages up to five past the current
// one, each card showing its reward and whether it was passed, is being played or is still locked.
// After a won floor the board opens it to claim: the card's bar fills, the floor is advanced and
// its rewards owed in one commit, and they fly to the counters. Play on the current card opens the
// partner search (10006).
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class DRDiscoverMatch;
class Image;
class ItemData;
class Label;
class SmallRewardItem;

// One floor of the list.
class CoopCard final : public Component {
public:
    BRINDLE_FIELDS(CoopCard);
    static constexpr int kFloorKey = 77;
    static constexpr float kLitAt = 0.74f;

    Ref<Node> m_Complete, m_Unlock, m_Lock, m_Got;
    Ref<Image> m_FloorTitle, m_Outline, m_Icon, m_RewardArea, m_Progracess;
    Ref<Node> m_RewardGroup, rewardItem1, m_PlayBtn;
    Ref<Label> m_TxtFloor, m_TxtCostNum;

    int Level() const { return m_Level; }
    int BaseCharge() const { return m_BaseCharge; }
    const std::vector<ItemData>& Rewards() const;
    // Shows floor index + 1 against the saved current floor.
    void ScrollCellIndex(int index);
    // The bar fills from half to full; the card lights on the way.
    void DoProgress(float duration, std::function<void()> done);
    // The reward slots shown, for the flight.
    std::vector<Ref<Node>> RewardSlots() const;

    std::function<void(CoopCard&)> onPlay;

protected:
    void OnStart() override;

private:
    void SetGray(bool gray);
    void SetRewardArea(const char* sprite, float alpha);
    Routine Progress(float duration, std::function<void()> done);
    int m_Level = 0;
    int m_BaseCharge = 0;
    std::shared_ptr<const DRDiscoverMatch> m_DRMatch;
    std::vector<Ref<SmallRewardItem>> m_slots;
};

class CoOpMatchListForm final : public BaseDialog {
public:
    static constexpr int FormId = 10005;
    static constexpr int kCurrencyBar = 12004;
    static constexpr int kFirstTicketBit = 4;
    static constexpr int kTicket = 533;
    static constexpr int kCardsPastCurrent = 5;
    static constexpr float kClaimDelay = 0.5f, kProgressSeconds = 1.f, kScrollSeconds = 0.8f;
    static constexpr std::string_view kOweTag = "coop.floor";
    static inline bool ShowCostDiamonding = false;

    CoOpMatchListForm();
    std::string_view TypeName() const override { return "CoOpMatchListForm"; }
    // How many cards the list holds: min(floors, current + 5).
    static int CardCount(int floors, int current);
    // What a won floor pays: its first reward string, coins raised by the co-op medal.
    static std::vector<ItemData> FloorRewards(const DRDiscoverMatch& row);
    // The won floor's claim: advances the floor and owes its rewards in one commit.
    static GrantId OweFloor(int floor, const std::function<void()>& onClaimReward);
    // The won floor's rewards flying from their slots: a few icons for an amount, as every
    // reward flies, not one icon a coin.
    static std::vector<FlyObject> RewardFlies(const std::vector<Ref<Node>>& slots);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void Build();
    void ScrollToCurrent(float seconds);
    void Play(CoopCard& card);
    Routine Claim();
    void Claimed(GrantId grant);
    // The floor's new medal, once a grade-up its points brought (and what waits behind it) is answered.
    Routine OpenMedal(int floor);
    int m_From = 0;
    std::vector<Ref<CoopCard>> m_cards;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

} // namespace brindle
