// The piggy bank's screens: the bank dialog (10017) with one product cell per product of the
// current gear, grey and inert until the bank is full, and its explanation (10021). A bought cell
// breaks the bank at once, owes the product's rewards in the same commit, and opens the breaking
// dialog (10052) that flies them.
#pragma once

#include "game/store/piggy/PiggyBankActivity.h"
#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/routine/Timer.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Button;
class DRItemIAP;
class GuiForm;
class Image;
class Label;
class RigRenderer;
class UIGray;

namespace PiggyFigure {
// The pig of the bank and last-chance dialogs: pink while filling, gold with gems when full; it
// pops up ("Arise") and then breathes ("Idle").
void Show(RigRenderer* rig, bool full);
// The count's colour: slate while filling, warm brown when full.
Color CountColor(bool full);
// Breaks the bank with the product bought and owes its rewards as a purchase, in one commit;
// then opens the breaking dialog with that owe.
void BreakAndClaim(const std::shared_ptr<const DRItemIAP>& iap);
} // namespace PiggyFigure

// One product cell of the bank dialog.
class PiggyPack : public Component {
public:
    std::string_view TypeName() const override { return "PiggyPack"; }
    using BuyCallback = std::function<void(std::shared_ptr<const DRItemIAP>)>;

    Ref<Label> m_Price, m_Gems, m_TagDesc, m_Price2, m_OrignalPrice;
    Ref<Button> m_PriceBtn;
    Ref<UIGray> m_Gray;
    Ref<Node> m_OtherPrice;
    Ref<Image> m_IconImage;

    void RefreshUI(std::shared_ptr<const DRItemIAP> iap, BuyCallback iapCallback, int index);
    const std::shared_ptr<const DRItemIAP>& ItemIAP() const { return m_ItemIAP; }

private:
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    std::vector<ItemData> m_ItemDatas;
    BuyCallback m_IapCallback;
    int m_clickListener = -1;
};

class PiggyBankDialog : public BaseDialog {
public:
    static constexpr int FormId = 10017;
    PiggyBankDialog();
    std::string_view TypeName() const override { return "PiggyBankDialog"; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnRefreshUI(const std::vector<std::any>& = {});
    void RefreshTime();
    void OnPurchase(std::shared_ptr<const DRItemIAP> iap);

    SlotList<PiggyPack> piggyPacks;
    TimerHandle m_timer;
};

class PiggyBankExplain : public BaseDialog {
public:
    static constexpr int FormId = 10021;
    std::string_view TypeName() const override { return "PiggyBankExplain"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node& obj) override;
};

} // namespace brindle
