/*
 * Lays a reward list out into rows of cells and returns what the claim flight needs.
 * UpdateRewardInfo hides every row, then makes two passes, plain rewards first and cards second;
 * MakeCell shows a row again when it puts a cell there. The returned flies and the credited items
 * follow that same order, not the order of the input: plain A, card B, plain C come out as A, C,
 * B. FitSize runs last, on the finished rows.
 */
#include "game/liveops/rewards/RewardListPanel.h"

#include "game/liveops/rewards/RewardItemOne.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RewardListPanel, "RewardListPanel", [](FieldList<RewardListPanel>& f) {
    f.Add("rewardPrefab200", &RewardListPanel::rewardPrefab200).Add("rewardPrefab130", &RewardListPanel::rewardPrefab130)
        .Add("CardPrefab", &RewardListPanel::CardPrefab).Add("root200", &RewardListPanel::root200)
        .Add("root130", &RewardListPanel::root130).Add("parent200", &RewardListPanel::parent200)
        .Add("parent130_0", &RewardListPanel::parent130_0).Add("parent130_1", &RewardListPanel::parent130_1)
        .Add("parent130_2", &RewardListPanel::parent130_2).Add("parent130_3", &RewardListPanel::parent130_3)
        .Add("parent130_4", &RewardListPanel::parent130_4).Add("parent130_5", &RewardListPanel::parent130_5)
        .Add("parent130_6", &RewardListPanel::parent130_6).Add("forceUse130", &RewardListPanel::forceUse130);
});

// Null for an index past the last row as well as for a row the layout lacks; Clear and MakeCell
// both accept that.
Node* RewardListPanel::Row(size_t index) const {
    const Ref<Node>* rows[kRowCount] = {&parent130_0, &parent130_1, &parent130_2, &parent130_3,
                                        &parent130_4, &parent130_5, &parent130_6};
    return index < kRowCount ? rows[index]->TryGet() : nullptr;
}

// The reuse list is cleared along with the rows, so that it does not offer cells whose nodes were
// just destroyed.
void RewardListPanel::Clear() {
    auto empty = [](Node* row) {
        if (!row) return;
        row->DestroyChildren(true);
        row->SetActive(false);
    };
    empty(parent200.TryGet());
    for (size_t i = 0; i < kRowCount; ++i) empty(Row(i));
    m_cells.Clear();
}

Node* RewardListPanel::MakeCell(Node* prefab, Node* row) {
    if (!prefab || !row) return nullptr;
    row->SetActive(true);
    return m_cells.Make(Ref<Node>(*prefab), row);
}

std::vector<FlyObject> RewardListPanel::UpdateRewardInfo(const std::vector<ItemData>& rewards) {
    std::vector<ItemData> thrownAway;
    return UpdateRewardInfo(rewards, thrownAway);
}

// Small rows fill four at a time: index 8 goes to row 2. Past the twentieth reward the index is
// held at row 4, so index 22, which would give row 5, stays out of the card rows and lengthens the
// last small row.
Node* RewardListPanel::GetRewardParent(int rewardNum, int rewardIdx) const {
    if (rewardNum <= kLargeCellLimit && !forceUse130 && parent200.TryGet()) return parent200.TryGet();
    return Row(static_cast<size_t>(std::min(rewardIdx / kCellsPerRow, kSmallRows - 1)));
}

// Tests the same limit and flag as GetRewardParent. Pass both the same count and change both
// together, or large cells end up in small rows.
Node* RewardListPanel::GetRewardPrefab(int rewardNum) const {
    return rewardNum > kLargeCellLimit || forceUse130 ? rewardPrefab130.TryGet() : rewardPrefab200.TryGet();
}

// Cards 0 to 3 go to row 5 and all later ones to row 6, which has no limit of its own.
Node* RewardListPanel::GetRewardParent4Card(int rewardIdx) const {
    return Row(rewardIdx < kCardsInFirstRow ? kSmallRows : kSmallRows + 1);
}

std::vector<FlyObject> RewardListPanel::UpdateRewardInfo(const std::vector<ItemData>& rewards,
                                                         std::vector<ItemData>& convertRewards) {
    // A row shows again once a cell goes into it; the cells not kept go at the end.
    if (!m_cells.HasCells()) Clear();
    if (Node* large = parent200.TryGet()) large->SetActive(false);
    for (size_t i = 0; i < kRowCount; ++i)
        if (Node* row = Row(i)) row->SetActive(false);
    m_cells.Begin(nullptr);
    // The large row lies where the card rows do, so a list with a card lays its plain rewards in
    // the small rows above them.
    const bool withCards = std::any_of(rewards.begin(), rewards.end(), [](const ItemData& r) { return r.cardType != ChangeSetGrade::none; });
    // One plain reward and one card give max(2, 4) = 4, which is over the large cell limit and so
    // selects small cells and rows. Two plain rewards without a card stay at 2 and use the large
    // row.
    const int n = withCards ? std::max(static_cast<int>(rewards.size()), kLargeCellLimit + 1) : static_cast<int>(rewards.size());
    std::vector<FlyObject> plain;
    std::vector<FlyObject> cards;

    int i = 0;
    for (const ItemData& item : rewards) {
        if (item.cardType != ChangeSetGrade::none) continue;
        // The index moves on for plain rewards only, so cards between them leave no gaps in the
        // rows.
        Node* cell = MakeCell(GetRewardPrefab(n), GetRewardParent(n, i++));
        // The entry is added even when no cell could be made, with an empty node, so that flies
        // and credited items keep matching by index.
        FlyObject fly{item.id, cell ? Ref<Node>(*cell) : Ref<Node>(), FlyParams::GetFlyNum(item.id, item.num)};
        plain.push_back(fly);
        convertRewards.push_back(item);
        if (RewardItemOne* one = cell ? cell->GetComponent<RewardItemOne>() : nullptr) one->SetData(item);
    }

    int j = 0;
    std::vector<ItemData> creditedCards;
    for (const ItemData& item : rewards) {
        if (item.cardType == ChangeSetGrade::none) continue;
        Node* cell = MakeCell(CardPrefab.TryGet(), GetRewardParent4Card(j++));
        if (RewardItemOne* one = cell ? cell->GetComponent<RewardItemOne>() : nullptr) one->SetData(item);
        const ItemData credited = RewardItemOne::CreditedAs(item);
        // An owned outfit flies as its worth, with as many icons as the card's own count gives.
        cards.push_back({credited.id, cell ? Ref<Node>(*cell) : Ref<Node>(), FlyParams::GetFlyNum(credited.id, item.num)});
        creditedCards.push_back(credited);
    }
    // Appended after the plain rewards, as the cards are in the returned list. The vector is not
    // emptied here, so the caller has to pass an empty one for the indexes to match.
    convertRewards.insert(convertRewards.end(), creditedCards.begin(), creditedCards.end());
    m_cells.End();

    // Only after End, when the cells that were not kept are gone and no longer add to the height.
    FitSize();
    plain.insert(plain.end(), cards.begin(), cards.end());
    return plain;
}

// The rebuild comes first so that the preferred height reflects the new cells. The panel never
// gets lower than the large root: with that at 300, small rows of 420 give 420 and small rows of
// 130 give 300. Without a large root the size stays as it is.
void RewardListPanel::FitSize() {
    Node* small = root130.TryGet();
    if (small) LayoutGroup::ForceRebuild(*small);
    Node* large = root200.TryGet();
    if (!large) return;
    // The engine's fitter sizes by preferred size only, so that is the fitted height.
    const float fitted = small ? PreferredSize(*small, 1) : 0.f;
    GetNode().SetSizeDelta({kPanelWidth, std::max(large->Size().y, fitted)});
}

} // namespace brindle
