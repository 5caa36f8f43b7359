// The bag dialog (11002): every place the "BagPlace" table allows, four a line. Unlocked places
// show their item (a tap puts it back on the board's lowest empty cell), the next place is for
// sale for gems, the rest are drawn empty. A purchase takes the gems and adds the place in one
// commit; the gem fly only shows it, and while it runs no second purchase (or close) is taken.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

namespace brindle {

class Button;
class CasualCurrencyGroup;
class Image;
class Label;

class BagItem final : public Component {
public:
    BRINDLE_FIELDS(BagItem);
    std::string_view TypeName() const override { return "BagItem"; }

    Ref<Node> itemPnl;
    Ref<Node> lockPnl;
    Ref<Image> mergeIcon;
    Ref<Image> diamondIcon;
    Ref<Label> costItem;
    Ref<Button> btnUnlock;
    int bagIndex = 0;

    void SetData(int index);
    void OnbtnUnlock();
    void onClickPupToBoard();

protected:
    void OnStart() override;
};

class BagLine final : public Component {
public:
    BRINDLE_FIELDS(BagLine);
    std::string_view TypeName() const override { return "BagLine"; }

    int lineIndex = 0;
    void SetData(BagItem* itemTemplate, int line);

private:
    SlotList<BagItem> slotItems;
    bool initial = false;
};

class UIMergeBagDialog final : public BaseDialog {
public:
    static constexpr int FormId = 11002;
    static constexpr int bagWidth = 4;
    static constexpr int kCurrencyBarAsset = 12004;
    // A place purchase is under way: further purchases and the close button wait for it.
    static inline bool isUsingGems = false;

    UIMergeBagDialog();
    std::string_view TypeName() const override { return "UIMergeBagDialog"; }

    CasualCurrencyGroup* CurrencyGroup() const { return m_CasualCurrency.TryGet(); }
    // The gem price of place `index` (row index + 1 of "BagPlace"); 0 without a row.
    static int PlacePrice(int index);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnAddBagPlace(const EventArgs& args);
    void Rebuild();

    SlotList<BagLine> slotLines;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

} // namespace brindle
