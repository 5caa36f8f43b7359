/*
 * Shows a pick box's saved items as cards and hands the chosen id back through the caller's
 * delegate. OnOpen copies the ids into m_picks and gives each card its index; a tap travels from
 * the card's button through m_onclick to OnSelectMergeCell, which only moves the highlight.
 * Nothing is committed until BtnPick, which turns m_selectedIndex back into an id. OnInit must
 * have set up slotList before OnOpen sizes it.
 */
#include "game/merge/dialogs/UIMergePickOneDialog.h"

#include "game/merge/MergeCellData.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/merge/dialogs/UIMergeCellInfoDialog.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

#include <memory>

namespace brindle {

void MergePickChoice::Describe(FieldList<MergePickChoice>& f) { f.Add("bg", &MergePickChoice::bg).Add("icon", &MergePickChoice::icon); }
BRINDLE_REGISTER_COMPONENT(MergePickChoice, "MergePickChoice");

// The handler reads m_onclick and m_index when the tap comes, so UpdateElement can rebind the card
// later without adding a second handler.
void MergePickChoice::OnStart() {
    if (Button* tap = GetNode().GetComponent<Button>()) tap->onClick.Add(*this, [this] {
            if (m_onclick) m_onclick(m_index);
        });
}

void MergePickChoice::UpdateElement(int index, int itemId, std::function<void(int)> onclick) {
    m_index = index;
    m_onclick = std::move(onclick);
    const auto row = DataTables::Main().GetDataRow<DRMergeCell>(itemId);
    if (Image* picture = icon.TryGet(); picture && row) picture->SetSprite(Sprites::Find("MergeElement/" + row->Icon()));
}

void MergePickChoice::DoSelected(bool selected) {
    if (Image* back = bg.TryGet()) back->SetSprite(Sprites::Find(selected ? "MergeBoard/Item_Unlock" : "MergeBoard/Item_Lock"));
}

BRINDLE_REGISTER_COMPONENT(UIMergePickOneDialog, "UIMergePickOneDialog", [](FieldList<UIMergePickOneDialog>&) {});

UIMergePickOneDialog::UIMergePickOneDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("BtnPick", [this](Node*) { OnClick_BtnPick(); });
}

void UIMergePickOneDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // The choice template is found, not bound: a bound button would need a form handler of its own.
    Node* layout = GetRef("Layout");
    Node* pick = layout ? layout->Find("Pick") : nullptr;
    slotList.Init(pick ? pick->GetComponent<MergePickChoice>() : nullptr, layout, true, false);
}

void UIMergePickOneDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Emptied before the checks below, so an open that is refused leaves no ids from an earlier
    // box.
    m_picks.clear();
    const auto data = m_Params ? m_Params->GetAnyParams<std::shared_ptr<MergeCellData>>("MergeData") : nullptr;
    const auto box = data ? data->MergeCell() : nullptr;
    if (!box || !MergeTypeUtils::IsPickOne(box->Group())) {
        Close(true);
        return;
    }
    const auto& picks = data->Picks();
    // With no saved picks m_picks stays empty, slotList is sized to 0 and OnClick_BtnPick does
    // nothing.
    if (picks) m_picks = *picks;
    if (Image* target = GetRef<Image>("Target")) target->SetSprite(Sprites::Find("MergeElement/" + box->Icon()));
    slotList.SetCount(static_cast<int>(m_picks.size()));
    Ref<UIMergePickOneDialog> self(*this);
    for (size_t i = 0; i < m_picks.size(); ++i) {
        MergePickChoice* choice = slotList[static_cast<int>(i)];
        if (!choice) continue;
        const int id = m_picks[i];
        choice->GetNode().SetName(Format("Pick{0}", i));
        choice->UpdateElement(static_cast<int>(i), id, [self](int index) {
            if (UIMergePickOneDialog* dialog = self.TryGet()) dialog->OnSelectMergeCell(index);
        });
        if (Node* dot = choice->GetNode().Find("dot"))
            if (Button* info = dot->GetComponent<Button>()) {
                // A card reused from an earlier open would otherwise keep its old handler and also
                // open the previous item's info.
                info->onClick.Clear();
                info->onClick.Add(*this, [id] { UIMergeCellInfoDialog::Open(id); });
            }
    }
    OnSelectMergeCell(kPreselected);
}

// The index is stored unchecked. With a single pick, the preselected index 1 leaves card 0 unlit,
// and the range check in OnClick_BtnPick ignores the button until card 0 is tapped.
void UIMergePickOneDialog::OnSelectMergeCell(int index) {
    m_selectedIndex = index;
    for (int i = 0; i < slotList.SlotCount(); ++i) {
        MergePickChoice* choice = slotList[i];
        if (!choice) continue;
        choice->DoSelected(i == index);
        if (Node* selected = choice->GetNode().Find("selected")) selected->SetActive(i == index);
    }
}

void UIMergePickOneDialog::OnClick_BtnPick() {
    // A pick index past the box's picks answers nothing.
    if (m_selectedIndex < 0 || m_selectedIndex >= static_cast<int>(m_picks.size())) return;
    // The id and the delegate are copied out before Close(), because OnClose empties m_picks; the
    // callback runs last, after the dialog has been told to close.
    const int id = m_picks[static_cast<size_t>(m_selectedIndex)];
    GuiParamsDelegate pick = m_Params && m_Params->HasKey("PickOneCallBack") ? m_Params->GetDelegage("PickOneCallBack") : GuiParamsDelegate{};
    Close();
    if (pick) pick({id});
}

void UIMergePickOneDialog::OnClose(bool isShutdown, const UserData& userData) {
    m_picks.clear();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
