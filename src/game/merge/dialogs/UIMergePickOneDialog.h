// The pick-one dialog (11006): a pick box on the board offers its three saved choices; the
// middle one is preselected, and the pick hands the chosen item id to the board
// ("PickOneCallBack"), which swaps the box for it. Each choice's dot opens its item info.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/GuiParams.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

#include <functional>
#include <vector>

namespace brindle {

class Image;

// One choice of the pick-one dialog: the item's icon on a card that lights up when chosen; the
// "dot" child opens its item info.
class MergePickChoice final : public Component {
public:
    BRINDLE_FIELDS(MergePickChoice);
    std::string_view TypeName() const override { return "MergePickChoice"; }
    Ref<Image> bg;
    Ref<Image> icon;
    void UpdateElement(int index, int itemId, std::function<void(int)> onclick);
    void DoSelected(bool selected);

protected:
    void OnStart() override;

private:
    int m_index = 0;
    std::function<void(int)> m_onclick;
};

class UIMergePickOneDialog final : public BaseDialog {
public:
    static constexpr int FormId = 11006;
    static constexpr int kPreselected = 1;

    UIMergePickOneDialog();
    std::string_view TypeName() const override { return "UIMergePickOneDialog"; }

    void OnSelectMergeCell(int index);
    int SelectedIndex() const { return m_selectedIndex; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnClick_BtnPick();

    int m_selectedIndex = kPreselected;
    std::vector<int> m_picks;
    SlotList<MergePickChoice> slotList;
};

} // namespace brindle
