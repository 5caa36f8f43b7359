/*
 * Fills, places and empties a pooled bar of currency counters. InitialCurrency first puts the bar
 * back to its template's shape, then makes one slot per item id and records each cell under its
 * id. The map made there serves the rest: a currency event, a fly target lookup and the start of a
 * run find their cells through it. Spawn and despawn empty the map and the slot list together, so
 * that no cell of an earlier use answers an event.
 */
#include "game/home/CasualCurrencyGroup.h"

#include "game/services/DeviceUtils.h"
#include "game/home/UITopCoverForm.h"
#include "game/tables/Constant.h"
#include "game/ui/pool/UIDepth.h"

#include "engine/object/Fields.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <string>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(CasualCurrencyGroup, "CasualCurrencyGroup", [](FieldList<CasualCurrencyGroup>& f) {
    f.Add("AssetId", &PoolPrefabBase::AssetId).Add("userBtn", &CasualCurrencyGroup::m_UserBtn).Add("temp", &CasualCurrencyGroup::m_Temp);
});

namespace {

constexpr int kEnergy = 1;
constexpr int kUnlimitedEnergy = 101;
constexpr float kTopOffset = -50.f;
// Lower under a dynamic island.
constexpr float kIslandTopOffset = -65.f;

} // namespace

void CasualCurrencyGroup::OnInit(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnInit(ppm);
    m_SlotList.Init(m_Temp.TryGet(), &GetNode(), true, true);
    m_depth = Ref<UIDepth>(GetNode().GetComponent<UIDepth>());
    const Node& node = GetNode();
    // Keeps the template's rect and order before a screen alters them; Place writes them back on
    // each use, so a bar from the pool starts alike whoever had it last.
    m_rect = {node.AnchorMin(), node.AnchorMax(), node.Pivot(), node.SizeDelta()};
    if (const UIDepth* depth = m_depth.TryGet()) m_templateOrder = depth->order;
}

void CasualCurrencyGroup::OnSpawn(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnSpawn(ppm);
    m_CurrencyCellMap.Clear();
    m_SlotList.SetCount(0);
    EventManager::Instance().AddEventListener(Constant::Event::UserCurrencyChange,
                                              EventDelegate::Bind(*this, &CasualCurrencyGroup::OnCurrnecyChange));
}

void CasualCurrencyGroup::OnDeSpawn(PoolManager& ppm) {
    // Names the same object and method as the listener added in OnSpawn; left in place, it would
    // go on reaching a bar that waits in the pool.
    EventManager::Instance().RemoveEventListener(Constant::Event::UserCurrencyChange,
                                                 EventDelegate::Bind(*this, &CasualCurrencyGroup::OnCurrnecyChange));
    for (auto& [id, cell] : m_CurrencyCellMap)
        if (CasualCurrencyCell* c = cell.TryGet()) c->ClearData();
    m_CurrencyCellMap.Clear();
    m_SlotList.SetCount(0);
    ActivatablePoolPrefabBase::OnDeSpawn(ppm);
}

void CasualCurrencyGroup::Place(Node* parent) {
    Node& node = GetNode();
    // KeepLayout leaves the layout group off, so it comes back on before new slots need arranging.
    if (LayoutGroup* layout = node.GetComponent<LayoutGroup>()) layout->SetEnabled(true);
    if (!parent)
        if (UITopCoverForm* cover = UITopCoverForm::Instance()) parent = &cover->GetNode();
    if (parent) node.SetParent(parent, false);
    // Back to the template's rect and order: a bar given a depth draws as a canvas of its own,
    // which the pool's root, holding no canvas, fits to the whole screen while it waits there.
    node.SetAnchors(m_rect.anchorMin, m_rect.anchorMax);
    node.SetPivot(m_rect.pivot);
    node.SetSizeDelta(m_rect.size);
    if (UIDepth* depth = m_depth.TryGet(); depth && depth->IsRefreshed()) {
        depth->order = m_templateOrder;
        depth->Refresh();
    }
    node.SetLocalScale(Vec3(1.f));
    node.SetAnchoredPosition({0.f, DeviceUtils::HasDynamicIsland() ? kIslandTopOffset : kTopOffset});
}

void CasualCurrencyGroup::InitialCurrency(Node* parent, const std::vector<int>& itemsId, bool usingSystemValue) {
    Place(parent);
    m_SlotList.SetCount(static_cast<int>(itemsId.size()));
    for (size_t i = 0; i < itemsId.size(); ++i) {
        CasualCurrencyCell* cell = m_SlotList[static_cast<int>(i)];
        if (!cell) continue;
        cell->SetData(itemsId[i], usingSystemValue);
        cell->GetNode().SetName("Currency_" + std::to_string(itemsId[i]));
        m_CurrencyCellMap.Set(itemsId[i], Ref<CasualCurrencyCell>(cell));
    }
}

void CasualCurrencyGroup::InitialCurrency(Node* parent, const std::vector<ItemType>& itemsType, bool usingSystemValue) {
    std::vector<int> ids;
    ids.reserve(itemsType.size());
    for (ItemType type : itemsType) ids.push_back(static_cast<int>(type));
    InitialCurrency(parent, ids, usingSystemValue);
}

// Fills the bar with items 1, 2 and 3 whatever is asked, so the positions come from the full row.
// Asked for item 3 alone, it hides cells 1 and 2 and leaves 3 in third place; an id outside these
// three gets no cell.
void CasualCurrencyGroup::KeepLayout(Node* parent, const std::vector<int>& itemsType, bool usingSystemValue) {
    InitialCurrency(parent, std::vector<int>{1, 2, 3}, usingSystemValue);
    // The rebuild must come before the group is switched off: positions are settled now, and
    // hiding cells below can no longer close the gaps.
    LayoutGroup::ForceRebuild(GetNode());
    if (LayoutGroup* layout = GetNode().GetComponent<LayoutGroup>()) layout->SetEnabled(false);
    for (auto& [id, cell] : m_CurrencyCellMap)
        if (CasualCurrencyCell* c = cell.TryGet())
            c->GetNode().SetActive(std::find(itemsType.begin(), itemsType.end(), id) != itemsType.end());
}

// Looks in the map first, then compares the type each cell reports. An id of 101 becomes 1
// beforehand, so a change of either lands on the cell of item 1. Null when no cell matches.
CasualCurrencyCell* CasualCurrencyGroup::GetCurrencyCell(int itemId) const {
    if (itemId == kUnlimitedEnergy) itemId = kEnergy;
    if (const auto* cell = m_CurrencyCellMap.Find(itemId)) return cell->TryGet();
    for (const auto& [id, cell] : m_CurrencyCellMap)
        if (CasualCurrencyCell* c = cell.TryGet(); c && c->CurrencyType() == itemId) return c;
    return nullptr;
}

Node* CasualCurrencyGroup::GetItemTransform(int type) const {
    CasualCurrencyCell* cell = GetCurrencyCell(type);
    return cell ? cell->m_icon.TryGet() : nullptr;
}

void CasualCurrencyGroup::SetDepth(int layer) {
    if (UIDepth* depth = m_depth.TryGet()) {
        depth->order = layer;
        depth->Refresh();
    }
}

void CasualCurrencyGroup::RefreshCurrency() {
    // With nothing recorded, the cells are gathered from the node's children and filed under the
    // type they report; the template cell is left out, being just the pattern for the slots.
    if (m_CurrencyCellMap.Empty()) {
        std::vector<CasualCurrencyCell*> found;
        GetNode().GetComponentsInChildren<CasualCurrencyCell>(found, true);
        for (CasualCurrencyCell* cell : found)
            if (cell != m_Temp.TryGet()) m_CurrencyCellMap.Set(cell->CurrencyType(), Ref<CasualCurrencyCell>(cell));
    }
    for (auto& [id, cell] : m_CurrencyCellMap)
        if (CasualCurrencyCell* c = cell.TryGet()) c->OnRefresh();
}

// Ignores an event unless it carries exactly one argument and that is an int; the pointer form of
// any_cast yields null on another type instead of throwing.
void CasualCurrencyGroup::OnCurrnecyChange(const EventArgs& args) {
    if (args.size() != 1) return;
    const int* id = std::any_cast<int>(&args[0]);
    if (!id) return;
    if (CasualCurrencyCell* cell = GetCurrencyCell(*id)) cell->OnCurrencyChange();
}

} // namespace brindle
