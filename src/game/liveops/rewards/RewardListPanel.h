// The reward list of every claim dialog: plain rewards in one row of large cells (three or fewer,
// and no card) or rows of four small ones, graded rewards (cards) in two card rows below. Laying a list out
// returns what the claim flight flies, one entry per shown reward, and what will be credited.
#pragma once

#include "game/store/ListCellReuse.h"
#include "game/tables/ItemData.h"
#include "game/ui/FlyParams.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <array>
#include <vector>

namespace brindle {

class Node;

class RewardListPanel : public Component {
public:
    static constexpr int kSmallRows = 5;
    static constexpr int kCellsPerRow = 4;
    static constexpr int kCardsInFirstRow = 4;
    static constexpr int kLargeCellLimit = 3;
    static constexpr float kPanelWidth = 600.f;

    std::string_view TypeName() const override { return "RewardListPanel"; }

    // Cell templates (hidden nodes of the layout) and the rows they are copied into.
    Ref<Node> rewardPrefab200, rewardPrefab130, CardPrefab;
    Ref<Node> root200, root130;
    Ref<Node> parent200;
    // parent130 of the layout: entries 0-4 the small rows of four, 5 and 6 the card rows.
    Ref<Node> parent130_0, parent130_1, parent130_2, parent130_3, parent130_4, parent130_5, parent130_6;
    static constexpr size_t kRowCount = 7;
    bool forceUse130 = false;

    // Empties every row; the next list copies all its cells afresh.
    void Clear();
    // Lays the list out again. Cells of the last list that stand at the same place, from the
    // same template, are kept and filled again (put back as their template stands first), so a
    // dialog opened again, or a list laid out again, copies only the cells that changed.
    std::vector<FlyObject> UpdateRewardInfo(const std::vector<ItemData>& rewards);
    // `convertRewards` receives each shown reward as it will be credited, in fly order.
    std::vector<FlyObject> UpdateRewardInfo(const std::vector<ItemData>& rewards, std::vector<ItemData>& convertRewards);

    Node* GetRewardParent(int rewardNum, int rewardIdx) const;
    Node* GetRewardPrefab(int rewardNum) const;
    Node* GetRewardParent4Card(int rewardIdx) const;

private:
    Node* Row(size_t index) const;
    void FitSize();
    Node* MakeCell(Node* prefab, Node* row);

    ListCellReuse m_cells{true};
};

} // namespace brindle
