/*
 * Lists the archives as rows and keeps cells only for those near the viewport. OnOpen rebuilds the
 * rows from the archives read in OnCreate, and ValueChange then binds or frees cells; LateUpdate
 * repeats that pass when the content has moved. A row and its cell point at each other, and free
 * cells wait in m_idle for SpawnCell. A click goes from the cell to Load, which hands the archive
 * to DebugWipe.
 */
#include "game/debug/ArchiveSaveHelper.h"

#include "game/debug/DebugWipe.h"

#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextInput.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SaveDataCell, "SaveDataCell", [](FieldList<SaveDataCell>& f) {
    f.Add("loadButton", &SaveDataCell::loadButton).Add("numberText", &SaveDataCell::numberText).Add("nameText", &SaveDataCell::nameText);
});

BRINDLE_REGISTER_COMPONENT(ArchiveSaveHelper, "ArchiveSaveHelper", [](FieldList<ArchiveSaveHelper>& f) {
    f.Add("closeButton", &ArchiveSaveHelper::closeButton)
        .Add("saveButton", &ArchiveSaveHelper::saveButton)
        .Add("inputField", &ArchiveSaveHelper::inputField)
        .Add("scrollView", &ArchiveSaveHelper::scrollView)
        .Add("viewport", &ArchiveSaveHelper::viewport)
        .Add("content", &ArchiveSaveHelper::content)
        .Add("cellTemplate", &ArchiveSaveHelper::cellTemplate);
});

// ---- Cell -----------------------------------------------------------------------------------------

void SaveDataCell::Show(SaveDataCellData& row, ArchiveSaveHelper& list) {
    // Kept as a plain pointer: rows live behind unique_ptr, so it holds while m_rows grows, and
    // Show must run again when the cell gets another row.
    m_row = &row;
    m_list = Ref<ArchiveSaveHelper>(list);
    Node& node = GetNode();
    // Named after the row it shows, so a script finds "Row2/Load".
    node.SetName(fmt::format("Row{}", row.Index));
    // A recycled cell was hidden and a new clone comes from a hidden template, so both need waking
    // here.
    node.SetActive(true);
    node.SetAnchoredPosition(Vec2(ArchiveSaveHelper::kCellX, row.AnchorPoint()));
    if (Label* number = numberText.TryGet()) number->SetText(fmt::format("{}", row.Index));
    if (Label* name = nameText.TryGet()) name->SetText(row.archive.fileName);
}

void SaveDataCell::OnClick_LoadButton() {
    ArchiveSaveHelper* list = m_list.TryGet();
    if (list && m_row) list->Load(m_row->archive);
}

// ---- List -----------------------------------------------------------------------------------------

void ArchiveSaveHelper::OnCreate() {
    m_model = SaveDateModel::Load();
    if (Button* close = closeButton.TryGet()) close->onClick.Add(*this, [this] { GetNode().SetActive(false); });
    // The save button is part of the layout and does nothing.
    m_archives = ArchiveLibrary::LoadAll();
    if (Node* row = cellTemplate.TryGet()) row->SetActive(false);
    m_created = true;
}

void ArchiveSaveHelper::OnOpen() {
    if (!m_created) OnCreate();
    RefreshData();
}

void ArchiveSaveHelper::RefreshData() {
    // Must come before the clear: the rows hold the links to the cells in use, and dropping them
    // first would leave those cells on screen without ever reaching m_idle.
    RecycleAllCell();
    m_rows.clear();
    for (size_t i = 0; i < m_archives.size(); ++i) {
        auto row = std::make_unique<SaveDataCellData>();
        row->Index = static_cast<int>(i);
        row->archive = m_archives[i];
        m_rows.push_back(std::move(row));
    }
    if (Node* list = content.TryGet()) {
        list->SetSizeDelta(Vec2(list->SizeDelta().x, SaveDataCellData::kRowHeight * static_cast<float>(m_rows.size())));
        m_lastOffset = list->AnchoredPosition();
    }
    ValueChange(m_lastOffset);
}

void ArchiveSaveHelper::LateUpdate() {
    const Node* list = content.TryGet();
    if (!list || list->AnchoredPosition() == m_lastOffset) return;
    m_lastOffset = list->AnchoredPosition();
    ValueChange(m_lastOffset);
}

void ArchiveSaveHelper::ValueChange(Vec2) {
    const Node* list = content.TryGet();
    const Node* view = viewport.TryGet();
    if (!list || !view) return;
    // Rows count by their centre, 50 + 100 x Index below the content's top, bounds included. At
    // offset 250 with a viewport 600 high the range is 150 to 950: rows 1 to 9 get cells, rows 0
    // (at 50) and 10 (at 1050) do not.
    const float top = list->AnchoredPosition().y;
    const float max = top + view->Size().y + kMargin;
    const float min = top - kMargin;
    // Over a snapshot, taking cells back before giving any out, so a cell leaving the view is
    // free for a row entering it in the same pass.
    std::vector<SaveDataCellData*> rows;
    for (const auto& row : m_rows) rows.push_back(row.get());
    auto inView = [&](const SaveDataCellData& row) {
        const float place = -row.AnchorPoint();
        return place >= min && place <= max;
    };
    for (SaveDataCellData* row : rows)
        if (!inView(*row)) RecycleCell(*row);
    for (SaveDataCellData* row : rows)
        if (inView(*row)) SpawnCell(*row);
}

void ArchiveSaveHelper::SpawnCell(SaveDataCellData& row) {
    if (row.cell.TryGet()) return;
    SaveDataCell* cell = nullptr;
    // An idle cell may have been destroyed meanwhile; its empty reference is dropped and the next
    // is tried, until one is found or none are left.
    while (!m_idle.empty() && !cell) {
        cell = m_idle.back().TryGet();
        m_idle.pop_back();
    }
    if (!cell) {
        Node* rowTemplate = cellTemplate.TryGet();
        Node* list = content.TryGet();
        if (!rowTemplate || !list) return;
        Node& made = Instantiate(*rowTemplate, list);
        made.SetLocalScale(Vec3(1.f));
        cell = made.GetComponent<SaveDataCell>();
        if (!cell) return;
        // Wired once, when the cell is made. The handler asks the cell for its current row on each
        // click, so reuse needs no new handler, and wiring again would load twice per click.
        if (Button* load = cell->loadButton.TryGet()) {
            Ref<SaveDataCell> self(*cell);
            load->onClick.Add(made, [self] {
                if (SaveDataCell* c = self.TryGet()) c->OnClick_LoadButton();
            });
        }
    }
    row.cell = Ref<SaveDataCell>(*cell);
    cell->Show(row, *this);
}

void ArchiveSaveHelper::RecycleCell(SaveDataCellData& row) {
    SaveDataCell* cell = row.cell.TryGet();
    if (!cell) return;
    cell->GetNode().SetActive(false);
    m_idle.push_back(Ref<SaveDataCell>(*cell));
    row.cell = {};
}

void ArchiveSaveHelper::RecycleAllCell() {
    for (const auto& row : m_rows) RecycleCell(*row);
}

void ArchiveSaveHelper::Load(const ArchiveAsset& archive) {
    DebugWipe::Preferences preferences;
    // Parse refuses more values than keys, so each value has a key at its index. Three keys with
    // two values give two pairs, and the third key is left out.
    for (size_t i = 0; i < archive.data.size(); ++i) preferences.emplace_back(archive.dataName[i], archive.data[i]);
    DebugWipe::LoadArchive(std::move(preferences), m_model.ToJson());
}

} // namespace brindle
