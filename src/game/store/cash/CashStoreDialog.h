// The cash store (form 10652): three fixed exchanges of gems for outfit coins from the
// "CashStore" table, with a currency bar of its own for the icons to fly to and from. The gems
// are spent and the coins owed in one commit; the second flight's end pays them.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"

#include <memory>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class DRCashStore;

class CashStoreDialog : public BaseDialog {
public:
    static constexpr int FormId = 10652;
    static constexpr int kCurrencyBar = 12004;
    static constexpr int kOffers = 3;
    static constexpr float kLackDelay = 0.3f;
    static constexpr int kGems = 2;
    static constexpr int kOutfitCoins = 27;

    CashStoreDialog();
    std::string_view TypeName() const override { return "CashStoreDialog"; }
    bool IsExchanging() const { return isExchanging; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnBuy(int offer);
    void Exchange(int diamondNum, int outfitNum, Node* diamondTf, Node* cashTf);
    void ReturnBar();
    static void Exchanged(Ref<CashStoreDialog> self, GrantId grant);

    CasualCurrencyGroup* m_CasualCurrency = nullptr;
    Ref<CasualCurrencyGroup> m_barRef;
    std::vector<std::shared_ptr<const DRCashStore>> m_Datas;
    bool isExchanging = false;
};

} // namespace brindle
