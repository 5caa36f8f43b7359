// The participants of a knockout or co-op match as the screens show them: the base cell (name,
// avatar, head colour, level), the knockout display's cell that slides to its place in the
// ranking and greys when knocked out, the co-op cell with its score, and the knockout display's
// red-candy meter that earns the booster.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>

namespace brindle {

class Image;
class Label;
class MatchPlayerData;
class PuzzleMatchData;

// A cell's name: at most 7 characters, else the first 5 and "..".
std::string ShortPlayerName(const std::string& name);

class MatchPlayerCell : public Component {
public:
    std::string_view TypeName() const override { return "MatchPlayerCell"; }

    // Binds the participant and shows its name, avatar, head colour, level and score; absent parts
    // of a layout are skipped.
    virtual void UpdateUI(std::shared_ptr<MatchPlayerData> player);
    const std::shared_ptr<MatchPlayerData>& Player() const { return m_PlayerData; }
    int PlayerId() const;
    // Where an emote bubble of this participant appears.
    Node* ExPoint() const;

protected:
    template <class T> T* Part(std::string_view path) const;
    void SetPartText(std::string_view path, const std::string& text) const;
    // A player's name comes from other players' records: shown as it stands, never as markup.
    void SetNameText(const std::string& name) const;
    std::shared_ptr<MatchPlayerData> m_PlayerData;
};

class PVPPlayerCell final : public MatchPlayerCell {
public:
    static constexpr float MoveSpeed = 650.f;          // units a second
    static constexpr float kEliminateDrop = -45.f;
    static constexpr float kEliminateSeconds = 0.5f;

    std::string_view TypeName() const override { return "PVPPlayerCell"; }
    void UpdateUI(std::shared_ptr<MatchPlayerData> player) override;
    // Score, done mark and the knocked-out look from the participant.
    void UpdatePlayer();
    void DoEliminate();
    // Slides to `target` at `MoveSpeed`; `done` runs on arrival.
    void DoPath(Vec2 target, std::function<void()> done);
    bool MoveFinish = true;

private:
    void SetGrey(bool grey);
};

class CoOpPlayerCell final : public MatchPlayerCell {
public:
    std::string_view TypeName() const override { return "CoOpPlayerCell"; }
    void UpdateUI(std::shared_ptr<MatchPlayerData> player) override;
    void UpdateScore();
};

// The knockout's red-candy meter under the booster it earns: "n/N", a fill with a spark riding its
// edge, the picked boosters' icons, and a glow and the charged text once full.
class PVPBoosterBtn final : public Component {
public:
    static constexpr float kFillSeconds = 1.2f;      // an empty to full meter
    static constexpr float kSparkOffset = -108.f;
    static constexpr int kChargedKey = 127;

    std::string_view TypeName() const override { return "PVPBoosterBtn"; }
    void InitBtn(std::shared_ptr<PuzzleMatchData> data);
    void SetRedCandy(int candyNum, bool animate, std::function<void()> done);
    float Fill() const { return m_fill; }
    // The button's tap (the board decides whether the booster goes off).
    std::function<void()> onClick;

protected:
    void OnCreate() override;

private:
    void Place(float fill, bool charged, bool trigger);
    std::shared_ptr<PuzzleMatchData> m_PVPMatchData;
    float m_fill = 0.f;
    TweenHandle m_tween;
};

} // namespace brindle
