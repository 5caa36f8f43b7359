// The card game's screen (form 10058): rounds of face-down cards against the clock. Two cards of
// one pair vanish and pay what they show; a round is won when the last card has left the board,
// and each won round leads to a larger one. Three boosters help (a look at every card, a pair
// taken away, five more seconds). The first game starts with an untimed study round while the
// card guide runs. The finish dialog credits what the cards paid.
#pragma once

#include "game/minigames/flip/CasualGameManager.h"
#include "game/tables/ItemType.h"
#include "game/ui/GuiForm.h"

#include "engine/core/OrderedMap.h"
#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <deque>
#include <optional>
#include <vector>

namespace brindle {

class BrandCell;
class CasualCurrencyGroup;
class FlipBooster;
class GridLayout;
class Node;

class UIFlipGame final : public GuiForm {
public:
    static constexpr int kFormId = 10058;
    static constexpr int kTicket = 532;
    static constexpr int ClickBrandCount = 2;
    static constexpr float kWrongPairSeconds = 2.f;
    static constexpr float kMatchSeconds = 0.25f, kRemovePairSeconds = 0.5f, kPreviewSeconds = 2.f;
    static constexpr int kMatchSound = 2019;
    static constexpr const char* kGrantTag = "flip.finish";
    static constexpr ItemType m_boosters[] = {ItemType::flip_preview, ItemType::flip_removepairs, ItemType::flip_add5seconds};
    struct Grid {
        int columns = 0, rows = 0;
        int Pairs() const { return columns * rows / 2; }
    };
    static constexpr Grid studyGrid{3, 2}, normalGrid{4, 5};

    UIFlipGame();

    std::vector<int> m_BoosterLimit;
    OrderedMap<int, int> m_BoosterUsedDic;
    int m_ExtendTimes = 0;
    bool m_UsingPreview = false;
    bool IsTutorial = false;
    Grid currentGrid = normalGrid;
    std::vector<Ref<BrandCell>> brandCells;
    std::deque<Ref<BrandCell>> currentClickCell;
    bool m_GameStarted = false, m_GamePaused = false, m_GameFinished = false, m_IsMatching = false;
    bool m_IsStudying = false;
    int m_CurrentRound = 0;
    float m_Duration = 0.f;
    std::vector<int> m_TimesConfig;
    float lastClickBrandTime = 0.f;

    int TotalTime() const;
    bool CanOperation() const { return m_GameStarted && !m_GamePaused && !m_GameFinished && !m_IsMatching; }
    // Rounds won when the game ends: the rounds passed, and the last one when it was won.
    int RoundsWon() const { return m_CurrentRound + (m_lastRoundWon ? 1 : 0); }

    void OnFlipGameBoosterChange(const EventArgs& args);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    void StartRound(bool study);
    static Routine Deal(Ref<UIFlipGame> self);
    static Routine Clock(Ref<UIFlipGame> self);
    static Routine AfterRound(Ref<UIFlipGame> self, bool won);
    static Routine Preview(Ref<UIFlipGame> self);
    static Routine AddTime(Ref<UIFlipGame> self, int boosterId);
    bool OnPreClick(BrandCell& cell);
    void OnCardGone(BrandCell& cell);
    void MatchAfter(Ref<BrandCell> a, Ref<BrandCell> b, float seconds);
    void TurnQueueBack();
    int PayOf(const BrandCell& cell) const;
    void ShowTime();
    void EndRound(bool won, bool quit);
    void GameOver(bool quit);
    void Retry();
    void ReportWins();
    void SetupBoosters();
    void RefreshBoosters();
    void OnClickBooster(ItemType type);
    void UseBooster(ItemType type);
    void OnClickClose();
    void ClearBoard();
    float FitBoard(Node& content, GridLayout& grid);
    void FitBetweenBars(Node& board);
    float RealNow() const;

    Ref<CasualCurrencyGroup> m_CasualCurrency;
    RoutineHandle m_timer;
    bool m_lastRoundWon = false;
    // The card cell, gap, card area and board of the layout, taken at the first deal.
    Vec2 m_cardCell{0.f}, m_cardGap{0.f}, m_contentSize{0.f}, m_boardSize{0.f};
    std::optional<Vec2> m_boardPos;   // the board's place where it fits
};

} // namespace brindle
