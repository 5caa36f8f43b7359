// The two screens between the knockout banner and the board. The pre-match dialog (form 10306)
// shows the stage's goals, offers three paid boosters and charges the entry ticket; the
// matchmaking dialog (form 10307) asks the server for rivals, lets them join one by one, has them
// pick boosters, counts down 30 seconds and enters the board.
#pragma once

#include "game/competitions/pvp/MatchPlayerCell.h"
#include "game/match3/board/BoardTypes.h"
#include "game/ui/BaseDialog.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class DRDiscoverMatch;
class MatchPlayerData;
class PuzzleMatchData;
class RandomStream;
struct PuzzleLevel;

// One offered booster: its picture, its price (less the knockout medal's discount) and a toggle.
class PVPBoosterCell final : public Component {
public:
    std::string_view TypeName() const override { return "PVPBoosterCell"; }
    static constexpr int kDiscountMedal = 203;

    void UpdateUI(PuzzleBoosterType type, std::function<void(PVPBoosterCell&)> onSelected, bool selected);
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);
    // The gems the cell costs: 0 when not selected.
    int Charge() const;
    // The table price ("PVP.<type>").
    static int TablePrice(PuzzleBoosterType type);
    PuzzleBoosterType boosterType = PuzzleBoosterType::None;
    int realGemsNum = 0;

protected:
    void OnCreate() override;

private:
    std::function<void(PVPBoosterCell&)> m_onSelected;
    bool m_selected = false;
};

// A participant while the match is being made: the base cell, a ready mark and its boosters.
class PVPMatchPlayerCell final : public MatchPlayerCell {
public:
    std::string_view TypeName() const override { return "PVPMatchPlayerCell"; }
    void UpdateUI(std::shared_ptr<MatchPlayerData> player) override;
    void SetReadyStatus();
};

// The three boosters offered for a level's default booster, in offer order.
std::vector<PuzzleBoosterType> OfferedBoosters(PuzzleBoosterType defaultBooster, bool rowRocket);

class PVPCollectTargetDialog final : public BaseDialog {
public:
    static constexpr int kTicket = 531, kGems = 2, kCurrencyBar = 12004, kLackGemsKey = 159;
    std::string_view TypeName() const override { return "PVPCollectTargetDialog"; }
    PVPCollectTargetDialog();

    // The boosters offered last; the matchmaking dialog offers the same.
    static std::vector<PuzzleBoosterType> lastestBoosters;
    int Tickets() const { return m_Tickets; }
    int ResultCharge() const { return m_ResultCharge; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    // The ticket shop brings its own ticket counter to the same place: this one steps aside.
    void OnCover() override;
    void OnReveal() override;

private:
    bool UpdateCharge(bool check);
    void OnClickStart();
    void OnClickClose();
    void RecheckSelection();
    std::vector<Ref<PVPBoosterCell>> m_cells;
    std::shared_ptr<const DRDiscoverMatch> m_DRMatch;
    std::shared_ptr<const PuzzleLevel> m_level;
    Ref<CasualCurrencyGroup> m_bar;
    int m_ResultCharge = 0;
    int m_Tickets = 1;
    int boosterNum = 0;
    float m_fullHeight = -1.f;   // the card's height with its booster area
};

class PVPMatchPlayerDialog final : public BaseDialog {
public:
    enum class PVPMatchStatus { RequestService, MatchedPlayer, ReSelectBst, WaitEntry, Success, Fail_Network, Fail_NotReady, WaitGuideFinish };
    struct ChangeBoosterEvent {
        static constexpr int OPT_ADD = 0, OPT_SUB = 1, OPT_DONothing = 2;
        float TriggerTime = 0.f;
        std::shared_ptr<MatchPlayerData> Player;
        int OptType = OPT_DONothing;
        bool CouldReady = false;
        std::vector<int> WillChangeBoosters;
    };
    static constexpr float RequestWaitMax = 10.f, TOTALMAXTime = 30.f;
    static constexpr int kCountdownSound = 2034, kSearchingKey = 1009, kJoiningKey = 1010;

    std::string_view TypeName() const override { return "PVPMatchPlayerDialog"; }
    PVPMatchPlayerDialog();
    PVPMatchStatus Status() const { return m_Status; }

    // Plans the rivals' booster changes at dialog time `now` (pure; the draws are the caller's).
    static std::vector<ChangeBoosterEvent> CalculateBoosterChange(const std::vector<std::shared_ptr<MatchPlayerData>>& players,
                                                                  const std::vector<PuzzleBoosterType>& offer, float now,
                                                                  RandomStream& draws);
    static void ApplyChange(const ChangeBoosterEvent& change, RandomStream& draws);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    Routine Tick();
    Routine Join(float totalWaitSecond);
    Routine TitleDots();
    bool UpdateCharge(bool check);
    void OnClickReady();
    void RefreshCells();
    void EnterMatch();
    void MatchFail();
    void OnGuideContinue(const std::vector<std::any>& args);
    static void OnGuideEvent(const std::vector<std::any>& args);

    std::shared_ptr<PuzzleMatchData> pvpData;
    std::vector<std::shared_ptr<MatchPlayerData>> joinedPlayers;
    std::vector<Ref<PVPBoosterCell>> m_cells;
    std::vector<ChangeBoosterEvent> changeEvents;
    Ref<CasualCurrencyGroup> m_bar;
    float m_Duration = 0.f;
    PVPMatchStatus m_Status = PVPMatchStatus::RequestService;
    int _mask = 0;
    double timeStamp = 0.0;
    bool pause = false;
    int m_ResultCharge = 0;
    bool m_entered = false;
    RoutineHandle m_tick;
};

} // namespace brindle
