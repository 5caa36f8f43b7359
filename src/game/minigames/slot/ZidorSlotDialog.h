// The lucky ladder's prize wheel (form 10643) and the two small dialogs beside it: the ladder's
// event dialog (form 10654) and its explanation (form 10645). While the match event runs its
// slot variant, each target reached on the ladder of won levels grants slot coins; Go spends them
// on a spin of the wheel and the shared claim dialog pays the prize. Zidor, the wheel's host,
// talks the player through the first ladder, a lost ladder and a completed one.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class DRZidorSlot;
class DRZidorSlotGuide;
class Image;
class Label;
class RigRenderer;
class Typewriter;

enum class ZidorSlotGuideType : int { None = 0, OpenGuide = 1, SuccessGuide = 2, FailGuide = 3 };

// One prize cell of the wheel.
class ZidorSlotCell : public Component {
public:
    std::string_view TypeName() const override { return "ZidorSlotCell"; }
    Ref<Image> icon, lightImg, bg;
    Ref<Label> num;
    Ref<Node> fxFocus, fxTarget;

    ItemData m_ItemData;
    std::shared_ptr<const DRZidorSlot> m_Data;
    // The two tick sounds alternate over every lit cell of every wheel.
    static inline bool soundGap = false;

    void SetData(std::shared_ptr<const DRZidorSlot> row);
    void Light();
    void UnLight();
    void Reset();
    void Target();
};

// One lamp of the wheel's frame.
class ZidorSlotLight : public Component {
public:
    std::string_view TypeName() const override { return "ZidorSlotLight"; }
    Ref<Node> L1, L2;
    Ref<Image> imgL1;
    bool isOn = false;
    void SetOn(bool on);
};

// One target of the ladder above the wheel.
class ZidorSlotLevel : public Component {
public:
    std::string_view TypeName() const override { return "ZidorSlotLevel"; }
    Ref<Node> star, bgLight, imgB;
    Ref<Image> bg, badge;
    Ref<Label> txtLevel, txtDouble;
    bool isTargetLevel = false;
    int mLevel = 0;

    void SetData(int level);
    // The glow for half a second, then glow and badge off, then `complete`.
    void HighLight(std::function<void()> complete);
    // The glow stays; `complete` after a second.
    void HighLight2(std::function<void()> complete);
};

// The ladder's bar with its six targets, as the level dialogs show it (on the bar's own node).
class ZidorSlotLadder : public Component {
public:
    std::string_view TypeName() const override { return "ZidorSlotLadder"; }
    // Each target cell shows its target, in child order of the node's "SlotLevel" child.
    void Fill();
    // The bar from where it was last drawn to the current level; then the target waiting for its
    // spin glows and, a second later, `done(true)`; without one `done(false)` at once. The ladder
    // remembers the level it was drawn at.
    void Play(std::function<void(bool highlighted)> done);

private:
    Routine PlayRoutine(std::function<void(bool)> done);
    std::vector<ZidorSlotLevel*> Cells() const;
};

class ZidorSlotDialog : public BaseDialog {
public:
    static constexpr int FormId = 10643;
    static constexpr int kSlotCoin = 601;
    static constexpr int kSlotCoinFinal = 602;     // the final target's coin picture
    static constexpr int kCoinBurst = 31014;
    static constexpr float kCoinBurstScale = 80.f;
    static constexpr int kNoCoinText = 617;
    static constexpr const char* kOweTag = "slot.spin";
    static constexpr const char* kOpenGuideAnalytics = "stage_start";

    ZidorSlotDialog();
    std::string_view TypeName() const override { return "ZidorSlotDialog"; }

    // The ladder bar's fill for a ladder offset (the level and finish dialogs draw it too).
    static float GetProcess(int level);
    // The coins one spin of target `level` costs: three on the final target.
    static int CoinsFor(int level);
    // The wheel indices of `times` spins: none twice when several spin together.
    static std::vector<int> PickTargets(int times, int cells);
    // Whether the player can spin now: a target is waiting and the coins cover it.
    bool CanSpin() const;

    bool isSloting = false;
    bool isGuiding = false;
    bool isGuidPlaying = false;
    int curIdx = 0;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void Collect();
    void UpdateUI();
    void UpdateSlotLevel();
    void UpdateSlotList(bool normal);
    void UpdateSlotUI(bool normal);
    void UpdateSlotBtns(bool checkClose);
    void UpdateTime();
    ZidorSlotLevel* GetTargetLevel() const;
    void Show(const char* tag, bool shown);

    void StartGuide(ZidorSlotGuideType type);
    void PlayRow();
    void EndGuide();
    void OnClickGuide();
    Routine RowRoutine(int step);
    Routine DemoRoutine(int step);
    void ShowTalk(const DRZidorSlotGuide& row, std::function<void()> done);

    Routine ProgressRoutine(bool thenCoins);
    Routine CoinRoutine();
    void OnClickGo();
    Routine SpinRoutine(std::vector<int> targets, GrantId grant, std::vector<ItemData> prizes);
    Routine SpinTo(int target, std::vector<int> won);
    Routine LightShow();
    void OnClaimClosed();
    void PointAt(const char* hand, float delay);

    std::vector<Ref<ZidorSlotCell>> m_cells;
    std::vector<Ref<ZidorSlotLight>> m_lights;
    std::vector<Ref<ZidorSlotLevel>> m_levels;
    ZidorSlotGuideType guideType = ZidorSlotGuideType::None;
    std::vector<std::shared_ptr<const DRZidorSlotGuide>> guideList;
    int guideStep = 0;
    int guideTotal = 0;
    bool isGuideFirstTime = false;
    bool enableLightAnim = false;
    bool m_normalWheel = true;
};

// The ladder's event dialog: its start, its end, or its coming.
class ZidorSlotEventDialog : public BaseDialog {
public:
    static constexpr int FormId = 10654;
    ZidorSlotEventDialog();
    std::string_view TypeName() const override { return "ZidorSlotEventDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void Leave();
    int dialogEvent = 0;
    bool m_left = false;
};

// What the ladder is, under the event's name.
class ZidorSlotExplain : public BaseDialog {
public:
    static constexpr int FormId = 10645;
    ZidorSlotExplain();
    std::string_view TypeName() const override { return "ZidorSlotExplain"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node&) override { Close(); }
};

} // namespace brindle
