// The booster purchase dialogs: one booster for gems or for a rewarded advert (never both), or one
// of three packs. `BuyBoosterDialog` (10617) opens from an empty in-level button, always offering
// packs 48 to 50; `BuyOuterBoosterDialog` (10094) from an empty pre-level slot of the goal dialog,
// offering the packs its template lists for that booster. Whatever is bought is owed in the commit
// that takes the payment and settled at once, then the opener hears the bought types ("BuyCB").
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/GuiParams.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Fields.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class DRItem;
class DRItemIAP;
class Image;
class Label;
class RewardItemOne;

// One pack of a purchase dialog: its rewards as cells, its price, and its buy button.
class BuyBoosterCell final : public Component {
public:
    BRINDLE_FIELDS(BuyBoosterCell);
    std::string_view TypeName() const override { return "BuyBoosterCell"; }

    Ref<Label> m_Price;
    Ref<Node> m_Layout;
    Ref<RewardItemOne> m_Temporary;
    Ref<Label> m_Tag;
    Ref<Label> m_Num;
    Ref<Image> icon;
    Ref<Node> buyBtn;

    void RefreshUI(std::shared_ptr<const DRItemIAP> iap, std::function<void(std::shared_ptr<const DRItemIAP>)> buyCallback);
    void OnClickBuy();

protected:
    void OnStart() override;

private:
    bool initial = false;
    std::shared_ptr<const DRItemIAP> m_Iap;
    std::function<void(std::shared_ptr<const DRItemIAP>)> m_BuyCallback;
    SlotList<RewardItemOne> m_RewardItems;
};

class BuyBoosterDialog : public BaseDialog {
public:
    static constexpr int FormId = 10617;
    static constexpr int kPackGoods[3] = {48, 49, 50};
    static constexpr std::string_view kAdPlacement = "rv_get_booster_";

    BuyBoosterDialog();
    std::string_view TypeName() const override { return "BuyBoosterDialog"; }

    // The gems of one piece bought (config "BuyBoosterGems").
    int CostGems() const { return m_CostGems; }

protected:
    void OnOpen(const UserData& userData) override;
    // The goods ids of the three packs shown for this booster.
    virtual std::vector<int> PackGoods(int itemId) const;
    // Pre-level dialogs show their own pack pictures on the cells.
    virtual void DressCells(int itemId) {}
    // After every purchase, once the opener has heard it.
    virtual void AfterPurchase(const std::vector<PuzzleBoosterType>& bought) {}
    // Whether the advert may pay for this booster now.
    virtual bool AdvertPays() const;
    virtual bool InLevel() const { return true; }

    std::shared_ptr<const DRItem> dRItem;
    GuiParamsDelegate buyBoosterCB;
    int m_CostGems = 0;
    int m_ItemId = 0;
    std::vector<Ref<BuyBoosterCell>> m_Cells;

private:
    void OnClick_GemsBtn();
    void OnClick_AdBtn();
    void BuyPack(std::shared_ptr<const DRItemIAP> iap);
    // The bought types go to the opener, the dialog closes.
    void Bought(std::vector<PuzzleBoosterType> bought);
    bool m_Paying = false;
};

class BuyOuterBoosterDialog final : public BuyBoosterDialog {
public:
    static constexpr int FormId = 10094;
    static constexpr int kBuyedOutBoosterEvent = 415;

    // The three packs offered for one pre-level booster.
    struct OutBoosterData {
        PuzzleBoosterType boosterType = PuzzleBoosterType::None;
        int iapId1 = 0, iapId2 = 0, iapId3 = 0;
    };

    std::string_view TypeName() const override { return "BuyOuterBoosterDialog"; }
    std::vector<OutBoosterData> boosterDatas;

protected:
    std::vector<int> PackGoods(int itemId) const override;
    void DressCells(int itemId) override;
    void AfterPurchase(const std::vector<PuzzleBoosterType>& bought) override;
    bool AdvertPays() const override;
    bool InLevel() const override { return false; }
};

} // namespace brindle
