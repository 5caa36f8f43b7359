// The developer panel's list of save archives: a scroll view of rows, one per built-in archive,
// drawn by a few recycled cells. Every scroll runs the visibility pass: a row within 100 units of
// the viewport holds a cell, any other gives its cell back to the idle ones. Loading a row's
// archive wipes the player and quits (see DebugWipe).
#pragma once

#include "game/debug/ArchiveAsset.h"

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace brindle {

class ArchiveSaveHelper;
class Button;
class Label;
class Node;
class ScrollRect;
class TextInput;
class SaveDataCell;

// One row of the list.
struct SaveDataCellData {
    static constexpr float kRowHeight = 100.f;
    int Index = 0;
    Ref<SaveDataCell> cell;
    ArchiveAsset archive;
    // The row's vertical place in the content: -(100 x Index) - 50.
    float AnchorPoint() const { return -(kRowHeight * static_cast<float>(Index)) - kRowHeight / 2.f; }
};

// One recycled row view.
class SaveDataCell : public Component {
public:
    std::string_view TypeName() const override { return "SaveDataCell"; }

    Ref<Button> loadButton;
    Ref<Label> numberText;
    Ref<Label> nameText;

    void Show(SaveDataCellData& row, ArchiveSaveHelper& list);
    void OnClick_LoadButton();
    SaveDataCellData* Row() const { return m_row; }

private:
    SaveDataCellData* m_row = nullptr;
    Ref<ArchiveSaveHelper> m_list;
};

class ArchiveSaveHelper : public Component {
public:
    static constexpr float kMargin = 100.f;
    static constexpr float kCellX = 10.f;

    std::string_view TypeName() const override { return "ArchiveSaveHelper"; }

    Ref<Button> closeButton;
    Ref<Button> saveButton;
    Ref<TextInput> inputField;
    Ref<ScrollRect> scrollView;
    Ref<Node> viewport;
    Ref<Node> content;
    Ref<Node> cellTemplate;

    void OnOpen();
    void RefreshData();
    void ValueChange(Vec2 offset);
    void SpawnCell(SaveDataCellData& row);
    void RecycleCell(SaveDataCellData& row);
    void RecycleAllCell();

    void Load(const ArchiveAsset& archive);

    const std::vector<std::unique_ptr<SaveDataCellData>>& Rows() const { return m_rows; }
    size_t IdleCount() const { return m_idle.size(); }

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    std::vector<ArchiveAsset> m_archives;
    std::vector<std::unique_ptr<SaveDataCellData>> m_rows;
    std::vector<Ref<SaveDataCell>> m_idle;
    SaveDateModel m_model;
    Vec2 m_lastOffset{0.f};
    bool m_created = false;
};

} // namespace brindle
