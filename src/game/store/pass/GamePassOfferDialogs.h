// The four small dialogs around the game pass: the last chance of a pass that ran out unbought
// (10091), the end dialog through which every pass closes (10092), the preview of the next pass
// (10093), and the activate dialog a level's out-of-moves dialog offers (10653). Each is drawn in
// its pass's colours and pictures, by the pass's row id.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include <functional>
#include <memory>

namespace brindle {

class DRActivityInfo;
class DRItemIAP;
class RewardItemOne;

// The parts the pass dialogs share: corners, ground, title ribbon (a title picture wider than 200
// units is drawn whole, with its own title text; a narrower one is stretched under the name) and
// the close button, all by the pass's id.
class GamePassOfferDialog : public BaseDialog {
protected:
    static constexpr float kWideTitle = 200.f;
    void DrawFrame(int activityId);
    void ApplySkin(int activityId);
    std::shared_ptr<const DRActivityInfo> m_ActivityInfo;
};

class GamePassLastChanceDialog : public GamePassOfferDialog {
public:
    static constexpr int FormId = 10091;
    GamePassLastChanceDialog();
    std::string_view TypeName() const override { return "GamePassLastChanceDialog"; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_LoseItBtn();
    void OnClick_PurchaseBtn();
    void GiveUp();

    SlotList<RewardItemOne> m_SlotRewards;
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
};

class GamePassEventCloseDialog : public GamePassOfferDialog {
public:
    static constexpr int FormId = 10092;
    GamePassEventCloseDialog();
    std::string_view TypeName() const override { return "GamePassEventCloseDialog"; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_CloseBtn();
    bool m_closing = false;
};

class GamePassPreivewDialog : public GamePassOfferDialog {
public:
    static constexpr int FormId = 10093;
    GamePassPreivewDialog();
    std::string_view TypeName() const override { return "GamePassPreivewDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
};

class ActivatePassDialog : public GamePassOfferDialog {
public:
    static constexpr int FormId = 10653;
    ActivatePassDialog();
    std::string_view TypeName() const override { return "ActivatePassDialog"; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_ConfirmBtn();
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    std::function<void()> buyCB;
};

} // namespace brindle
