// The merge board's three yes-or-no dialogs. Each hands its answer back to the opener through the
// callbacks of its parameter bag and changes nothing itself:
// - UIMergeConfirmDialog (11004): the items a step will use (bag items an order takes, a bubble to
//   break), with the question and its two side buttons swapped by the kind of question;
// - UIDoubleConfirmGemDialog (11005): the gem price of freeing a bubble;
// - UIMergeSellConfirmDialog (11008): deleting or selling an item worth keeping.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/GuiParams.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class Image;

// One item of the confirm dialog: its icon, and the bubble over it when a bubble is asked about.
class MergeConfirmCell final : public Component {
public:
    BRINDLE_FIELDS(MergeConfirmCell);
    std::string_view TypeName() const override { return "MergeConfirmCell"; }
    Ref<Image> icon;
    Ref<Node> bubble;
    void Show(int itemId, bool inBubble);
};

class UIMergeConfirmDialog final : public BaseDialog {
public:
    static constexpr int FormId = 11004;
    enum class UIMergeTipsType : int { OrderTips = 0, BrokenTips = 1 };

    UIMergeConfirmDialog();
    std::string_view TypeName() const override { return "UIMergeConfirmDialog"; }

    // Opens the dialog in the queue. `click` runs only after a confirmation; `close` on every close.
    static void Open(std::vector<int> cellIds, UIMergeTipsType type, std::function<void()> close,
                     std::function<void(const std::string&)> click);
    // Which side button confirms: the right one for an order, the left one for a bubble.
    static bool LeftConfirms(UIMergeTipsType type) { return type == UIMergeTipsType::BrokenTips; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnSideButton(bool left);

    SlotList<MergeConfirmCell> m_cells;
    UIMergeTipsType uIMergeTipsType = UIMergeTipsType::OrderTips;
    bool clickConfirm = false;
    std::function<void(const std::string&)> m_click;
};

class UIDoubleConfirmGemDialog final : public BaseDialog {
public:
    static constexpr int FormId = 11005;
    enum class UIDoubleConfirmGemDialogType : int { Bubble = 0, CoolDown = 1, Openning = 2 };

    UIDoubleConfirmGemDialog();
    std::string_view TypeName() const override { return "UIDoubleConfirmGemDialog"; }

    static void Open(int price, UIDoubleConfirmGemDialogType type, int itemId, std::function<void()> confirm,
                     std::function<void()> close);

protected:
    void OnOpen(const UserData& userData) override;

private:
    void Answer(const char* key);
};

class UIMergeSellConfirmDialog final : public BaseDialog {
public:
    static constexpr int FormId = 11008;

    UIMergeSellConfirmDialog();
    std::string_view TypeName() const override { return "UIMergeSellConfirmDialog"; }

    // Opens the dialog for a delete ("1146", "1145") or a sale ("1129", "1128").
    static void Open(int sellId, const std::string& buttonKey, const std::string& contentKey, std::function<void()> execute);

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
