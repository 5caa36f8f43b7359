// The four Winner Share screens: the welcome dialog (opens a round, announces the next one or
// closes the event), the matchmaking dialog (fills the round with its crowd), the main dialog (the
// round's stages with the crowd gathered at the current one; plays each passed stage and shows a
// lost round) and the finish dialog (pays the player's share). They change the event only
// through MatchActivity.
#pragma once

#include "game/competitions/MatchActivity.h"
#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"

#include "engine/routine/Routine.h"

#include <optional>
#include <vector>

namespace brindle {

class SmallPlayerCell;

class WinnerShareWelcomeDialog final : public BaseDialog {
public:
    WinnerShareWelcomeDialog();
    std::string_view TypeName() const override { return "WinnerShareWelcomeDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnButton();
    void RefreshTime();

    MatchDialogEvent dialogEvent{};
};

class WinnerShareMatchActorDialog final : public BaseDialog {
public:
    static constexpr int kFigures = 40;
    static constexpr float kAreaX = (618.f - 90.f) / 2.f;
    static constexpr float kAreaY = (226.f - 90.f) / 2.f;
    static constexpr float kMinSquaredDistance = 500.f;

    WinnerShareMatchActorDialog();
    std::string_view TypeName() const override { return "WinnerShareMatchActorDialog"; }
    // The crowd counter after figure i (from 0): never above the round's players.
    static int CounterAfter(int figure, int players);

protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine Crowd();
    void OnTap();
};

class WinnerShareMainDialog final : public BaseDialog {
public:
    enum class Status : int { None = 0, Success = 1, Fail = 2 };
    static constexpr float kPlayerRadius = 60.f;
    static constexpr float kCrowdRaise = 120.f;

    WinnerShareMainDialog();
    std::string_view TypeName() const override { return "WinnerShareMainDialog"; }
    bool CanJumpMerge() const { return !isFailed; }
    bool IsPlayingAnimation() const { return isPlayingAnimation; }
    // Where figure i of n stands around a stage k stages into the round (centre at 0, 0).
    static Vec2 FigureSpot(int figure, int stage, float randomX, float randomY);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void Refresh(Status status);
    void OnRefreshEvent(const EventArgs& args);
    void BuildStages();
    void PlaceFigures(int stage, int count, bool animate);
    Node* StageButton(int orderCount) const;
    Routine StageRoutine();
    void OnCloseButton();
    void OnTapButton();
    void OnStageButton();
    void RefreshTime();

    Status status = Status::None;
    bool isFailed = false;
    bool isPlayingAnimation = false;
    bool locked = false;
    int previousActor = 0;
    std::vector<Ref<SmallPlayerCell>> figures;
};

class WinnerShareFinishDialog final : public BaseDialog {
public:
    static constexpr int kFlyIcons = 10;
    static constexpr int kFinishSound = 2017;

    WinnerShareFinishDialog();
    std::string_view TypeName() const override { return "WinnerShareFinishDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node& obj) override { Claim(); }

private:
    void Claim();
    void Landed();
    Routine CloseAfter();

    std::optional<ItemData> rewardGems;
    GrantId grant = Grants::kNone;
    bool flyingReward = false;
};

} // namespace brindle
