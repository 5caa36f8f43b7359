// A pooled row of currency counters that dialogs and mini-game screens put above themselves
// (under the cover form unless told otherwise): either mirroring the player's counts, each cell
// counting to a change when its item's currency event arrives, or counting a mini-game run's
// winnings from 0.
#pragma once

#include "game/core/EventManager.h"
#include "game/home/CasualCurrencyCell.h"
#include "game/home/ICurrencyGroup.h"
#include "game/ui/pool/PoolPrefabBase.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/core/OrderedMap.h"

#include <vector>

namespace brindle {

class UIDepth;

class CasualCurrencyGroup : public ActivatablePoolPrefabBase, public ICurrencyGroup {
public:
    std::string_view TypeName() const override { return "CasualCurrencyGroup"; }

    // Set by the template.
    Ref<Node> m_UserBtn;
    Ref<CasualCurrencyCell> m_Temp;

    void OnInit(PoolManager& ppm) override;
    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;

    Node* userIcon() const override { return m_UserBtn.TryGet(); }
    using ICurrencyGroup::GetItemTransform;
    Node* GetItemTransform(int type) const override;

    // One cell per id, in list order (an id at most once), under parent or the cover form.
    void InitialCurrency(Node* parent, const std::vector<int>& itemsId, bool usingSystemValue);
    void InitialCurrency(Node* parent, const std::vector<ItemType>& itemsType, bool usingSystemValue);
    // Lays out the full energy-gems-coins row, then shows only the listed cells where they stand.
    void KeepLayout(Node* parent, const std::vector<int>& itemsType, bool usingSystemValue);
    // The cell of an item; unlimited energy is counted on the energy cell.
    CasualCurrencyCell* GetCurrencyCell(int itemId) const;
    void SetDepth(int layer);
    // A mini-game run starts: every counter shows 0 and counts the run's winnings.
    void RefreshCurrency();
    // Event 413: one argument, the item id whose count changed.
    void OnCurrnecyChange(const EventArgs& args);

private:
    void Place(Node* parent);

    OrderedMap<int, Ref<CasualCurrencyCell>> m_CurrencyCellMap;
    SlotList<CasualCurrencyCell> m_SlotList;
    Ref<UIDepth> m_depth;
    struct TemplateRect {
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, size{0.f};
    };
    TemplateRect m_rect;
    int m_templateOrder = 0;
};

} // namespace brindle
