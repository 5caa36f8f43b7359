// What follows a knockout match: the podium of the first two places (form 10311), which closes
// only once it has risen, and the result of a match without reward (form 10500), with the place,
// Back home and Try again.
#pragma once

#include "game/ui/BaseDialog.h"

#include "engine/routine/Routine.h"

namespace brindle {

class CasualCurrencyGroup;

class PVPAwardRankDialog final : public BaseDialog {
public:
    static constexpr int kAwardSound = 2017;
    static constexpr float kRiseSeconds = 0.35f;
    std::string_view TypeName() const override { return "PVPAwardRankDialog"; }
    PVPAwardRankDialog();
    bool CouldClose() const { return couldClose; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine Arise();
    bool couldClose = false;
};

class PVPLevelFinishDialog final : public BaseDialog {
public:
    static constexpr int kTicket = 531;
    std::string_view TypeName() const override { return "PVPLevelFinishDialog"; }
    PVPLevelFinishDialog();

    // "5th", "6th" ... for a place out of the rewards.
    static std::string PlaceText(int rank);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    // The ticket shop brings its own ticket counter to the same place: this one steps aside.
    void OnCover() override;
    void OnReveal() override;

private:
    void Finish(bool tryAgain);
    int m_BaseTickets = 0;
    int m_BaseChargeGems = 0;
    Ref<CasualCurrencyGroup> m_bar;
};

} // namespace brindle
