// The bundle, seasonal and speed sales: the bundle pack dialog (form 10016, reached by its route),
// the seasonal sale of a server bundle (form 10023), and the merge screen's speed pack with its
// five-minute entrance and its dialog (form 10658).
#pragma once

#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Ref.h"
#include "engine/render/Graphic.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class DRActivityInfo;
class DRItemIAP;
class Image;
class Label;
class RewardItemOne;
struct BundlePack;
struct RigNotice;

class BundlePackDialog : public BaseDialog {
public:
    static constexpr int FormId = 10016;

    BundlePackDialog();
    std::string_view TypeName() const override { return "BundlePackDialog"; }

    // The title pictures of rows 17 to 20.
    SpritePtr titleSprite0, titleSprite1, titleSprite2, titleSprite3;

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_PlayBtn();
    Routine Countdown();
    std::shared_ptr<const DRActivityInfo> m_ActivityInfo;
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    SlotList<RewardItemOne> slotItem1, slotItem2;
};

class MayDaySaleDialog : public BaseDialog {
public:
    static constexpr int FormId = 10023;

    MayDaySaleDialog();
    std::string_view TypeName() const override { return "MayDaySaleDialog"; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnRigEvent(const RigNotice& notice);
    void OnClick_PurchaseBtn();
    Routine Countdown();
    int m_bundleId = 0;
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    SlotList<RewardItemOne> slotItem1, slotItem2;
    int m_rigListener = -1;
};

// Sorts a bundle's rewards: gems (2) or coins (3) are the big numbers; counted items go to the
// first row and timed ones to the second; anything else is not shown.
struct BundleRewards {
    std::optional<ItemData> gems, coins, big;
    std::vector<ItemData> counted, timed;
    static BundleRewards Sort(const std::vector<ItemData>& items);
};

// The speed pack's rule: open for 300 s from the day's first qualifying look, on the device
// calendar and clock, and closed once bought.
namespace SpeedPack {
constexpr int SHOW_TIME = 300;
int GetRemainTime();
// The newbie gift ended on an earlier day, the merge guide is done, spending tier 0, energy 20 or
// less: the conditions before the offer of the day is drawn.
bool Qualifies();
} // namespace SpeedPack

class SpeedPackEntrance : public Component {
public:
    std::string_view TypeName() const override { return "SpeedPackEntrance"; }

    Ref<Node> entranceTf;
    Ref<Label> timeTxt;
    Ref<Node> btn;

    void CheckAndShow();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnEnergyChanged(const std::vector<std::any>& args);
    void Bob();
    float moveOffsetY = 0.f;
    float restY = 0.f;
    float _timeTick = 0.f;
    bool m_listening = false;
    TweenHandle m_move, m_scale;
};

class SpeedPackDialog : public BaseDialogUpdatePerSec {
public:
    static constexpr int FormId = 10658;

    SpeedPackDialog();
    std::string_view TypeName() const override { return "SpeedPackDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void UpdatePerSecond() override;

private:
    void OnClick_BuyBtn();
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
};

} // namespace brindle
