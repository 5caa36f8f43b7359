// The race screens of the match event. The form lists the racers with their progress on a track,
// animates the progress made since it was last seen, shows the time left and the prizes of the
// first three places, settles the round once it is decided and leads into the next round or the
// end of the event. The themed forms differ in their track (the star hunt's stars run across,
// the red carpet's figures climb) and title; the stage derby shows only the shared part. The
// event dialog announces a round's start, the event's end or the coming event.
#pragma once

#include "game/competitions/MatchActivity.h"
#include "game/ui/BaseDialog.h"

#include "engine/routine/Routine.h"

#include <vector>

namespace brindle {

class DRMatchActivity;
class Label;
class SmallPlayerCell;

class MultTussleForm : public BaseDialog {
public:
    MultTussleForm();
    std::string_view TypeName() const override { return "MultTussleForm"; }
    bool IsAnimating() const { return executeAnimation; }

    // The round's goal line: its text with the goal count. On a coin round the count carries the
    // coin picture, or, for a label that draws no pictures (Toffee's talk), the word for coins.
    static std::string GoalText(const DRMatchActivity& row, bool inlineCoin = true);
    // Lets a goal label draw the coin picture of a coin round's line.
    static void ShowGoalCoin(Label& label);

protected:
    // Where the racers' markers run: the part of the marker that moves and its range.
    struct Track {
        bool used = false;
        bool alongX = false;     // star hunt: across; red carpet: up
        float start = 0.f, length = 0.f;
        bool animateAll = false; // every cell moves once any racer changed
        bool waitWhenStill = false;
        bool clearBeforeSettle = false;
        Vec2 rewardOffset{0.f, 0.f};
    };

    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

    virtual Track RaceTrack() const { return {}; }
    virtual void UpdateTitle() {}
    virtual void UpdatePlayer();
    virtual void UpdateRewardView(int rank);
    virtual void CheckProcess();
    virtual const char* AnalyticsName() const { return "Zezar's Star Hunt"; }

    void CollectCells();
    void CheckGotoNext();
    void OnTutorialContinue(const EventArgs& args);
    void RefreshTime();
    Routine ProgressRoutine();
    Routine ContinueWithoutGuide();
    float MarkerAt(int progress, int goal) const;
    void PlaceMarker(SmallPlayerCell& cell, float at) const;
    int PlaceOf(int racerId) const;

    std::vector<Ref<SmallPlayerCell>> allPlayers;
    std::vector<TusslePlayer> finishedPlayer;
    MatchActivity::TussleStatus m_TussleStatus = MatchActivity::TussleStatus::None;
    int m_rank = -1;
    bool executeAnimation = false;
    bool m_NeedGotoNext = false;
};

class ZezarStarHuntForm final : public MultTussleForm {
public:
    std::string_view TypeName() const override { return "ZezarStarHuntForm"; }

protected:
    Track RaceTrack() const override;
    void UpdateTitle() override;
};

class RedCarpetRaceForm final : public MultTussleForm {
public:
    std::string_view TypeName() const override { return "RedCarpetRaceForm"; }

protected:
    Track RaceTrack() const override;
    void UpdateTitle() override;
    void UpdatePlayer() override;
    const char* AnalyticsName() const override { return "Red Carpet Race"; }
};

class VuzOruraDadadForm final : public MultTussleForm {
public:
    std::string_view TypeName() const override { return "VuzOruraDadadForm"; }
};

// The event dialog of a race variant: Start (join), Close (the event is over) or Comming.
class RaceEventDialog : public BaseDialog {
public:
    RaceEventDialog();
    std::string_view TypeName() const override { return "RaceEventDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    virtual bool Themed() const { return true; }
    virtual const char* AnalyticsName() const { return "Zezar's Star Hunt"; }
    virtual bool IsRedCarpet() const { return false; }
    void OnAnyButton();
    void Join();

    MatchDialogEvent eventType{};
};

class ZezarStarHuntEventDialog final : public RaceEventDialog {
public:
    std::string_view TypeName() const override { return "ZezarStarHuntEventDialog"; }
};

class RedCarpetRaceEventDialog final : public RaceEventDialog {
public:
    std::string_view TypeName() const override { return "RedCarpetRaceEventDialog"; }

protected:
    const char* AnalyticsName() const override { return "Red Carpet Race"; }
    bool IsRedCarpet() const override { return true; }
};

class VuzOruraDadadEventDialog final : public RaceEventDialog {
public:
    std::string_view TypeName() const override { return "VuzOruraDadadEventDialog"; }

protected:
    bool Themed() const override { return false; }
};

} // namespace brindle
