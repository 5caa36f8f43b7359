/*
 * Shows what a merge item belongs to: its chain, what generates it and what it generates, with a
 * simpler panel for pick-one items. Open passes the item id in the form parameters, and OnOpen
 * hands it to the panels, which show or hide themselves by the item's group. The base panel passes
 * the id on to its lists, and a list asks MergeProxy for its rows and fills its squares. A tap
 * travels back from square to list to panel, which then refills its lists for the tapped item.
 * Lists report when they are filled, and the panel uses those reports to set its height.
 */
#include "game/merge/dialogs/UIMergeCellInfoDialog.h"

#include "game/merge/MergeProxy.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreDialogs.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

namespace brindle {

namespace {
// Gives the mergeItemInfoType field its names; the numbers have to stay equal to the values of
// MergeItemInfoType.
constexpr EnumName kInfoTypeNames[] = {{"MergeMatchStats", 0}, {"MergeGeneratedby", 1}, {"MergeGenerate", 2}, {"MergeNextLevel", 3}};
constexpr float kSwitchSeconds = 0.3f;
constexpr std::string_view kLevelKey = "1024";

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
const MergeProxy* Merge() { return ProxyManager::Merge(); }
std::shared_ptr<const DRMergeCell> RowOf(int id) { return DataTables::Main().GetDataRow<DRMergeCell>(id); }

// The store entry that sells the item while the merge shop is open; none otherwise.
const StoreMergeData* SaleEntry(int itemId) {
    const MergeProxy* merge = Merge();
    if (!merge || !merge->ShopUnlock() || itemId < 1) return nullptr;
    const auto& sale = StaticDataManager::Instance().SaleMergeItemList;
    const auto found = std::find_if(sale.begin(), sale.end(), [itemId](const StoreMergeData& d) { return d.itemId == itemId; });
    // Points into SaleMergeItemList, so it must not be kept across an update of that list. The
    // callers look the entry up each time.
    return found == sale.end() ? nullptr : &*found;
}
} // namespace

void MergeItemInfoCell::Describe(FieldList<MergeItemInfoCell>& f) {
    f.Add("btn", &MergeItemInfoCell::btn)
        .Add("flagSaleBtn", &MergeItemInfoCell::flagSaleBtn)
        .Add("bg", &MergeItemInfoCell::bg)
        .Add("icon", &MergeItemInfoCell::icon)
        .Add("arrow", &MergeItemInfoCell::arrow)
        .Add("selectTransform", &MergeItemInfoCell::selectTransform);
}
BRINDLE_REGISTER_COMPONENT(MergeItemInfoCell, "MergeItemInfoCell");
void MergeItemInfoBase::Describe(FieldList<MergeItemInfoBase>& f) {
    f.Add("parent", &MergeItemInfoBase::parent)
        .Add("cellTemplate", &MergeItemInfoBase::cellTemplate)
        .Add("m_LevelTxt", &MergeItemInfoBase::m_LevelTxt)
        .Add("mergeItemInfoType", &MergeItemInfoBase::mergeItemInfoType, kInfoTypeNames);
}
BRINDLE_REGISTER_COMPONENT(MergeItemInfoBase, "MergeItemInfoBase");
void MergeCellBasePanel::Describe(FieldList<MergeCellBasePanel>& f) {
    f.Add("title", &MergeCellBasePanel::title).Add("panelRect", &MergeCellBasePanel::panelRect).Add("contentRect", &MergeCellBasePanel::contentRect);
}
BRINDLE_REGISTER_COMPONENT(MergeCellBasePanel, "MergeCellBasePanel");
void MergeCellPickPanel::Describe(FieldList<MergeCellPickPanel>& f) {
    f.Add("title", &MergeCellPickPanel::title).Add("parent", &MergeCellPickPanel::parent).Add("cellTemplate", &MergeCellPickPanel::cellTemplate);
}
BRINDLE_REGISTER_COMPONENT(MergeCellPickPanel, "MergeCellPickPanel");
void MergeInfoTarget::Describe(FieldList<MergeInfoTarget>& f) { f.Add("cellId", &MergeInfoTarget::cellId); }
BRINDLE_REGISTER_COMPONENT(MergeInfoTarget, "MergeInfoTarget");
BRINDLE_REGISTER_COMPONENT(UIMergeCellInfoDialog, "UIMergeCellInfoDialog", [](FieldList<UIMergeCellInfoDialog>&) {});

// ---- A square ----------------------------------------------------------------------------------

void MergeItemInfoCell::OnStart() {
    if (Button* tap = btn.TryGet()) tap->onClick.Add(*this, [this] { OnClickCell(); });
}

void MergeItemInfoCell::OnInit_MergeItemInfoCell(std::shared_ptr<const DRMergeCell> row, std::function<void(int)> click, bool hideArrow,
                                                 bool select, bool noClick) {
    // May be empty: the pick panel passes no callback, and OnClickCell checks before calling.
    OnClickActionCallBack = std::move(click);
    noclick = noClick;
    if (Button* tap = btn.TryGet()) tap->SetInteractable(!noclick);
    Image* picture = icon.TryGet();
    Image* back = bg.TryGet();
    if (row) {
        curId = row->Id();
        if (picture) {
            picture->GetNode().SetSizeDelta(unlock_item_sizeDelta);
            picture->SetSprite(Sprites::Find("MergeElement/" + row->Icon()));
        }
        if (back) back->SetSprite(Sprites::Find("MergeBoard/Item_Unlock"));
    } else {
        // A missing row gives a locked square. Id 0 makes OnClickCell ignore taps and SaleEntry
        // find nothing, so the sale flag stays hidden.
        curId = 0;
        if (picture) {
            picture->GetNode().SetSizeDelta(lock_item_sizeDelta);
            picture->SetSprite(Sprites::Find("MergeBoard/Item_Lock_Wenhao"));
        }
        if (back) back->SetSprite(Sprites::Find("MergeBoard/Item_Lock"));
    }
    if (Node* a = arrow.TryGet()) a->SetActive(!hideArrow);
    if (Node* s = selectTransform.TryGet()) s->SetActive(select);
    if (Button* flag = flagSaleBtn.TryGet()) {
        flag->GetNode().SetActive(SaleEntry(curId) != nullptr);
        // This method can run again on the same square, so the earlier handler is dropped first;
        // otherwise one tap would call OnClickSaleFlag several times.
        flag->onClick.Clear();
        flag->onClick.Add(*this, [this] { OnClickSaleFlag(); });
    }
}

void MergeItemInfoCell::OnClickCell() {
    if (noclick || curId < 1) return;
    // One switch per rebuild: a second tap before the lists are redrawn is lost.
    noclick = true;
    if (OnClickActionCallBack) OnClickActionCallBack(curId);
}

void MergeItemInfoCell::OnClickSaleFlag() {
    // Looked up again at the tap, since the sale may have changed after the square was drawn.
    const StoreMergeData* entry = SaleEntry(curId);
    if (!entry) return;
    UIComponent& ui = GameFramework::Instance().UI();
    // If the store is already open, closing this dialog is enough; otherwise the store opens on
    // the tab that sells the item.
    if (!UIComponentExtend::HasUIForm(ui, StoreDialog::FormId)) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("Index", entry->tabIdx);
        UIComponentExtend::OpenUIForm(ui, StoreDialog::FormId, bag);
    }
    UIComponentExtend::CloseUIForm(ui, UIMergeCellInfoDialog::FormId);
}

// ---- A list ------------------------------------------------------------------------------------

void MergeItemInfoBase::OnInitMergeItem(int id, std::function<void()> finish, std::function<void(int)> click) {
    // Both callbacks are stored before Refresh, which calls the finish callback before it returns.
    OnFinishSpawnCellCallBack = std::move(finish);
    OnClickMergeItemCell = std::move(click);
    Refresh(id);
}

std::vector<std::shared_ptr<const DRMergeCell>> MergeItemInfoBase::Entries(const DRMergeCell& row) const {
    const MergeProxy* merge = Merge();
    if (!merge) return {};
    switch (mergeItemInfoType) {
        case MergeItemInfoType::MergeMatchStats: {
            // The call wants this second argument, but the list uses only the returned rows.
            std::shared_ptr<const DRMergeCell> first;
            return merge->GetMergeItemLessLevel(row, first);
        }
        case MergeItemInfoType::MergeGeneratedby: return merge->GetMergeGenerateBy(row);
        case MergeItemInfoType::MergeGenerate: return merge->GetMergeGenerates(row);
        case MergeItemInfoType::MergeNextLevel: return merge->GetMergeNextLvGenerates(row);
    }
    return {};
}

void MergeItemInfoBase::Refresh(int id) {
    // The slots are bound to their template and parent once; later refreshes only change the
    // count.
    if (!m_bound) {
        m_cells.Init(cellTemplate.TryGet(), parent.TryGet(), true, false);
        m_bound = true;
    }
    // Emptied before the row lookup, so an unknown id leaves no squares of the previous item
    // behind.
    OnDespawn();
    const auto row = RowOf(id);
    if (!row) return;
    if (Label* level = m_LevelTxt.TryGet()) level->SetText(Format("{0} {1}", Text(kLevelKey), row->Level()));
    const auto entries = Entries(*row);
    Node& self = GetNode();
    // A list with nothing to show is hidden and given height 0, so it takes no room in the panel.
    if (entries.empty()) {
        self.SetActive(false);
        self.SetSizeDelta({self.SizeDelta().x, 0.f});
    } else {
        self.SetActive(true);
        // Only the chain draws arrows, and none after the last item of a line or of the chain.
        // With six items, squares 0, 1, 2 and 4 have one, while 3 (line end) and 5 (last item)
        // don't.
        const bool chain = mergeItemInfoType == MergeItemInfoType::MergeMatchStats;
        const int n = static_cast<int>(entries.size());
        m_cells.SetCount(n);
        // The squares' callbacks hold the list by Ref, so a tap after the list is gone does
        // nothing.
        Ref<MergeItemInfoBase> me(*this);
        for (int i = 0; i < n; ++i) {
            MergeItemInfoCell* cell = m_cells[i];
            if (!cell) continue;
            cell->GetNode().SetName(Format("Cell{0}", i));
            // Arrows join the items of each line of four in the chain.
            const bool hideArrow = !chain || (i + 1) % kChainLineLength == 0 || i + 1 == n;
            const auto& entry = entries[static_cast<size_t>(i)];
            // The square of the item being shown is marked as selected. Only squares in the
            // MergeGeneratedby list can be tapped to switch the item; the other kinds pass noClick
            // as true.
            cell->OnInit_MergeItemInfoCell(entry, [me](int tapped) {
                if (MergeItemInfoBase* list = me.TryGet()) list->OnClick_MergeItemInfo(tapped);
            }, hideArrow, entry && entry->Id() == row->Id(), mergeItemInfoType != MergeItemInfoType::MergeGeneratedby);
        }
        if (Node* root = parent.TryGet()) {
            // The rebuild comes first, so that the height read below takes in the squares just
            // added.
            LayoutGroup::ForceRebuild(*root);
            self.SetSizeDelta({self.SizeDelta().x, root->SizeDelta().y + sizeDeltaOffset});
        }
    }
    // Empty lists report too; the panel counts reports against the number of its lists and would
    // otherwise wait for one that never comes.
    if (OnFinishSpawnCellCallBack) OnFinishSpawnCellCallBack();
}

void MergeItemInfoBase::OnDespawn() { m_cells.SetCount(0); }

void MergeItemInfoBase::OnClick_MergeItemInfo(int id) {
    if (OnClickMergeItemCell) OnClickMergeItemCell(id);
}

// ---- Panels ------------------------------------------------------------------------------------

void MergeCellPanel::OnInit(int id) {
    dRMergeCell = RowOf(id);
    if (!dRMergeCell) return;
    if (Label* t = title.TryGet()) t->SetText(Text(dRMergeCell->InfoTitle()));
    // The item's group decides which panel shows: the base panel when this is false, the pick
    // panel when it is true.
    IsPickOne = MergeTypeUtils::IsPickOne(dRMergeCell->Group());
}

void MergeCellBasePanel::OnInit(int id) {
    // Has to run first, as it sets the IsPickOne used on the next line.
    MergeCellPanel::OnInit(id);
    GetNode().SetActive(!IsPickOne);
    // The lists are collected again on each call; without the clear they would be held twice and
    // the report count would not be reached.
    mergeItemInfoBases.clear();
    std::vector<MergeItemInfoBase*> lists;
    GetNode().GetComponentsInChildren<MergeItemInfoBase>(lists, true);
    // All lists are stored before the first one is filled. The finish callback runs inside
    // OnInitMergeItem and compares with this size, so filling them in this same loop would make
    // the first report look like the last.
    for (MergeItemInfoBase* list : lists) mergeItemInfoBases.emplace_back(*list);
    refreshLayout = 0;
    Ref<MergeCellBasePanel> self(*this);
    for (MergeItemInfoBase* list : lists)
        list->OnInitMergeItem(id, [self] {
            if (MergeCellBasePanel* p = self.TryGet()) p->OnCalculate_SizeDelata();
        }, [self](int tapped) {
            if (MergeCellBasePanel* p = self.TryGet()) p->OnClickMergeItemCell(tapped);
        });
}

void MergeCellBasePanel::OnCalculate_SizeDelata() {
    Node* content = contentRect.TryGet();
    // With three lists, reports one and two only set the height from the content as it stands; the
    // third resets the counter and rebuilds the layout, so the height set after it is the final
    // one.
    if (++refreshLayout >= static_cast<int>(mergeItemInfoBases.size())) {
        refreshLayout = 0;
        if (content) LayoutGroup::ForceRebuild(*content);
    }
    // The panel follows its content plus a fixed offset, but grows no higher than kMostHeight.
    if (Node* panel = panelRect.TryGet(); panel && content)
        panel->SetSizeDelta({panel->SizeDelta().x, std::min(content->SizeDelta().y + UIMergeCellInfo_Offset, kMostHeight)});
}

void MergeCellBasePanel::OnClickMergeItemCell(int id) {
    Node* panel = panelRect.TryGet();
    if (!panel) return;
    Ref<MergeCellBasePanel> self(*this);
    // The panel shrinks to nothing, the lists are refilled while it can't be seen, and then it
    // grows back, 0.3 seconds each way.
    Tween::Scale(Ref<Node>(*panel), 0.f, kSwitchSeconds).SetEase(Ease::InBack).SetOwner(*this).OnComplete([self, id] {
        MergeCellBasePanel* p = self.TryGet();
        if (!p) return;
        // Starts a new round of reports, so that the rebuild again falls on the last list.
        p->refreshLayout = 0;
        for (auto& ref : p->mergeItemInfoBases)
            if (MergeItemInfoBase* list = ref.TryGet()) list->Refresh(id);
        if (Node* node = p->panelRect.TryGet()) Tween::Scale(Ref<Node>(*node), 1.f, kSwitchSeconds).SetEase(Ease::OutSine).SetOwner(*p);
    });
}

void MergeCellBasePanel::OnDespwan() {
    for (auto& ref : mergeItemInfoBases)
        if (MergeItemInfoBase* list = ref.TryGet()) list->OnDespawn();
}

void MergeCellPickPanel::OnInit(int id) {
    MergeCellPanel::OnInit(id);
    // Without a row there is nothing to draw, and the slots may still be unbound; OnDespwan allows
    // for that.
    if (!dRMergeCell) return;
    GetNode().SetActive(IsPickOne);
    if (!m_bound) {
        m_cells.Init(cellTemplate.TryGet(), parent.TryGet(), true, false);
        m_bound = true;
    }
    m_cells.SetCount(1);
    // The square is filled even when the panel was just hidden. It shows the item alone: no
    // callback, no arrow, marked as selected and not tappable.
    if (MergeItemInfoCell* cell = m_cells[0]) cell->OnInit_MergeItemInfoCell(dRMergeCell, nullptr, true, true, true);
}

void MergeCellPickPanel::OnDespwan() {
    // Closing reaches this panel even if OnInit returned before the slots were bound.
    if (m_bound) m_cells.SetCount(0);
}

// ---- Opening it ----------------------------------------------------------------------------------

void MergeInfoTarget::OnStart() {
    // Does nothing on a node without a Button. The id is read at the tap, so cellId may still be
    // changed after the start.
    if (Button* b = GetNode().GetComponent<Button>()) b->onClick.Add(*this, [this] { OnClick_Info(); });
}

void MergeInfoTarget::OnClick_Info() { UIMergeCellInfoDialog::Open(cellId); }

UIMergeCellInfoDialog::UIMergeCellInfoDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("PickCloseBtn", [this](Node*) { Close(); });
}

void UIMergeCellInfoDialog::Open(int mergeCellId) {
    GuiParamsRef bag = GuiParams::Create();
    // OnOpen reads the id under this same key, so the two must change together.
    bag->AddValue("UIMergeCellId", mergeCellId);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), FormId, bag);
}

void UIMergeCellInfoDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    std::vector<MergeCellPanel*> panels;
    // Gathers both kinds of panel through their common base, so OnOpen and OnClose needn't tell
    // them apart.
    GetNode().GetComponentsInChildren<MergeCellPanel>(panels, true);
    for (MergeCellPanel* panel : panels) mergeCellPanels.emplace_back(*panel);
}

void UIMergeCellInfoDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Must come before the panels are filled, because their squares look in the sale list to
    // decide whether to show the flag.
    StaticDataManager::Instance().UpdateSaleMergeItems();
    // Opened without an id, the dialog leaves its panels unfilled.
    if (!m_Params || !m_Params->HasKey("UIMergeCellId")) return;
    const int id = m_Params->GetIntParams("UIMergeCellId");
    for (auto& ref : mergeCellPanels)
        if (MergeCellPanel* panel = ref.TryGet()) panel->OnInit(id);
}

void UIMergeCellInfoDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The squares are given back before the base class closes the form; the panels stay stored for
    // the next opening.
    for (auto& ref : mergeCellPanels)
        if (MergeCellPanel* panel = ref.TryGet()) panel->OnDespwan();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
