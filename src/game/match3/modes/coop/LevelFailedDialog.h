// The level-failed dialog (form 10008) of the ticket-paid modes: a lost co-op match and the card
// flip game ending without a reward. It offers another try for the mode's entry tickets (the ticket
// shop when too few are held) or the way back; the opener learns the choice through "OnCloseDel".
#pragma once

#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"

namespace brindle {

class CasualCurrencyGroup;

enum class LevelFailType : int { None = 0, Coop = 1, Flip = 2 };

class LevelFailedDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10008;
    static constexpr int kCurrencyBar = 12004;
    static constexpr int kGems = 2;
    static constexpr int kCoopTicket = 533, kFlipTicket = 532;

    LevelFailedDialog();
    std::string_view TypeName() const override { return "LevelFailedDialog"; }
    LevelFailType FailType() const { return failType; }
    int UsingItem() const { return m_UsingItemType; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void TryAgain();
    void Report(bool tryAgain);
    LevelFailType failType = LevelFailType::None;
    int m_BaseChargeTickets = 0;
    int m_UsingItemType = kCoopTicket;
    bool m_reported = false;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

} // namespace brindle
