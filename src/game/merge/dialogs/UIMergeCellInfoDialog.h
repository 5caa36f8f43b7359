// The item info dialog (11003): one merge item explained. Its whole chain with the levels not yet
// reached blanked, the makers that produce it (a tap switches the dialog to that maker), what it
// produces and what its next level adds; a pick box shows itself alone. An item the merge shop
// sells carries a sale flag that opens the store at its tab.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class Button;
class DRMergeCell;
class Image;
class Label;

// One square: an item, or a question-mark blank for a level not yet reached.
class MergeItemInfoCell final : public Component {
public:
    BRINDLE_FIELDS(MergeItemInfoCell);
    std::string_view TypeName() const override { return "MergeItemInfoCell"; }
    static inline const Vec2 lock_item_sizeDelta{64.f, 90.f};
    static inline const Vec2 unlock_item_sizeDelta{118.f, 118.f};

    Ref<Button> btn;
    Ref<Button> flagSaleBtn;
    Ref<Image> bg;
    Ref<Image> icon;
    Ref<Node> arrow;
    Ref<Node> selectTransform;
    int curId = 0;
    bool noclick = true;

    void OnInit_MergeItemInfoCell(std::shared_ptr<const DRMergeCell> row, std::function<void(int)> click, bool hideArrow,
                                  bool select, bool noClick);
    void OnClickCell();

protected:
    void OnStart() override;

private:
    void OnClickSaleFlag();
    std::function<void(int)> OnClickActionCallBack;
};

// One list of the dialog: the chain, made by, makes, or what the next level adds.
class MergeItemInfoBase final : public Component {
public:
    BRINDLE_FIELDS(MergeItemInfoBase);
    std::string_view TypeName() const override { return "MergeItemInfoBase"; }
    enum class MergeItemInfoType : int { MergeMatchStats = 0, MergeGeneratedby = 1, MergeGenerate = 2, MergeNextLevel = 3 };
    static constexpr float sizeDeltaOffset = 60.f;
    static constexpr int kChainLineLength = 4;

    Ref<Node> parent;
    Ref<MergeItemInfoCell> cellTemplate;
    Ref<Label> m_LevelTxt;
    MergeItemInfoType mergeItemInfoType = MergeItemInfoType::MergeMatchStats;

    void OnInitMergeItem(int id, std::function<void()> finish, std::function<void(int)> click);
    void Refresh(int id);
    void OnDespawn();
    // The rows this list shows for `row`: null entries are blanks.
    std::vector<std::shared_ptr<const DRMergeCell>> Entries(const DRMergeCell& row) const;
    int ShownCount() const { return m_cells.Count(); }

private:
    void OnClick_MergeItemInfo(int id);
    SlotList<MergeItemInfoCell> m_cells;
    bool m_bound = false;
    std::function<void()> OnFinishSpawnCellCallBack;
    std::function<void(int)> OnClickMergeItemCell;
};

class MergeCellPanel : public Component {
public:
    Ref<Label> title;
    std::shared_ptr<const DRMergeCell> dRMergeCell;
    bool IsPickOne = false;
    virtual void OnInit(int id);
    virtual void OnDespwan() {}
};

class MergeCellBasePanel final : public MergeCellPanel {
public:
    BRINDLE_FIELDS(MergeCellBasePanel);
    std::string_view TypeName() const override { return "MergeCellBasePanel"; }
    static constexpr float UIMergeCellInfo_Offset = 180.f;
    static constexpr float kMostHeight = 1180.f;   // beyond it the lists scroll, so 9:16 holds

    Ref<Node> panelRect;
    Ref<Node> contentRect;
    void OnInit(int id) override;
    void OnDespwan() override;
    void OnCalculate_SizeDelata();
    void OnClickMergeItemCell(int id);

private:
    std::vector<Ref<MergeItemInfoBase>> mergeItemInfoBases;
    int refreshLayout = 0;
};

class MergeCellPickPanel final : public MergeCellPanel {
public:
    BRINDLE_FIELDS(MergeCellPickPanel);
    std::string_view TypeName() const override { return "MergeCellPickPanel"; }
    Ref<Node> parent;
    Ref<MergeItemInfoCell> cellTemplate;
    void OnInit(int id) override;
    void OnDespwan() override;

private:
    SlotList<MergeItemInfoCell> m_cells;
    bool m_bound = false;
};

// Put on any button to open the item info of `cellId`.
class MergeInfoTarget final : public Component {
public:
    BRINDLE_FIELDS(MergeInfoTarget);
    std::string_view TypeName() const override { return "MergeInfoTarget"; }
    int cellId = 0;
    void Init(int id) { cellId = id; }
    void OnClick_Info();

protected:
    void OnStart() override;
};

class UIMergeCellInfoDialog final : public BaseDialog {
public:
    static constexpr int FormId = 11003;
    UIMergeCellInfoDialog();
    std::string_view TypeName() const override { return "UIMergeCellInfoDialog"; }
    static void Open(int mergeCellId);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    std::vector<Ref<MergeCellPanel>> mergeCellPanels;
};

} // namespace brindle
