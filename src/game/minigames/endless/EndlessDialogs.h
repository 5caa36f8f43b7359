// The endless game's two dialogs around its board: the entry banner (form 10102) that gives the
// first ticket free and spends one to play, and the finish dialog (form 10101) with the final
// score and a retry for one more ticket.
#pragma once

#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"

namespace brindle {

class CasualCurrencyGroup;

class EndlessMatchBanner : public GuiForm {
public:
    static constexpr int kFormId = 10102;
    static constexpr int kFreeTicketMask = 2;
    static constexpr int kTicket = 534;
    static constexpr const char* kFreeTicketTag = "ticket.endless";
    EndlessMatchBanner();

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnClickPlay();
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

class EndlessMatchFinish : public BaseDialog {
public:
    static constexpr int kFormId = 10101;
    EndlessMatchFinish();

    int m_BaseChargeTickets = 1;
    int m_UsingItemType = EndlessMatchBanner::kTicket;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void Finish(bool retry);
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

} // namespace brindle
