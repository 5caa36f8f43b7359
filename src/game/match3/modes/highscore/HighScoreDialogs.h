// The forms of the single-player score modes. The banner (10310) lists the mode's score stages
// with their rewards, tells the free attempts left today or that an attempt costs a ticket, and
// starts an attempt; at the end of a run it first lights the stages newly reached and claims their
// rewards. The revive dialog (10007) shows how far the run got and offers an advert that adds moves
// (high score) or seconds (rush).
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class DRDiscoverMatch;
class Image;
class Label;
class UIEffectLoader;

// One stage row of the banner, the highest stage on top.
class HighScoreRewardCell final : public Component {
public:
    BRINDLE_FIELDS(HighScoreRewardCell);
    static constexpr int kTitleKey = 94;
    static constexpr int kHighScoreType = 3;

    Ref<Image> tagImg;
    Ref<Image> Win;
    Ref<Label> m_Title, m_TargetScore, m_StarNum;
    Ref<Image> m_BoxIcon, m_RndItem;
    Ref<Node> m_Diamond, m_Box, m_Card, m_CompletedTran;
    Ref<UIEffectLoader> vfx;
    int stage = 0;   // the stage this row shows, from 0

    void RefreshUI(int index, const DRDiscoverMatch& drMatch, int claimMaxState, bool hasReward);
    void DoLight();
};

class HighScoreBannerDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10310;
    static constexpr int kCurrencyBar = 12004;
    static constexpr int kFreeKey = 78;
    static constexpr float kClaimWait = 1.f, kLightStep = 0.7f;

    HighScoreBannerDialog();
    std::string_view TypeName() const override { return "HighScoreBannerDialog"; }
    bool Claiming() const { return m_claiming; }
    PuzzleMode Mode() const { return m_mode; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void RefreshUI(bool hasReward, int reachedStage);
    void ShowControls(bool show);
    void Play();
    void Finish();
    Routine Claim(int history, int current, GrantId grant);
    void ReturnBar();

    PuzzleMode m_mode = PuzzleMode::HighScore;
    bool m_fromBoard = false;
    bool m_claiming = false;
    std::shared_ptr<const DRDiscoverMatch> m_row;
    std::vector<Ref<HighScoreRewardCell>> m_cells;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

class HighScoreReviveDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10007;
    static constexpr float kEffectSpan = 545.f;
    static constexpr const char* kHighScoreAd = "rv_highscore_puzzle_revive";
    static constexpr const char* kRushAd = "rv_rush60s_puzzle_revive";

    HighScoreReviveDialog();
    std::string_view TypeName() const override { return "HighScoreReviveDialog"; }
    const std::string& AdKey() const { return adKey; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    std::string adKey;
};

} // namespace brindle
