// The exchange events' dialogs: the welcome that joins the event, the last chance that sells more
// time after the deadline, the event dialog that previews the next event or reports its end or
// completion, the finish dialog after the reveal, the explanation, and the not-enough-tokens
// dialog that sends the player to earn more. Each NPC has her own copy of the first three, one
// class with her layout; the event row names which forms to open.
#pragma once

#include "game/ui/BaseDialog.h"

#include <functional>
#include <memory>

namespace brindle {

class DRActivityInfo;
class DRChangeNpcGift;
class DRItemIAP;
class DROp9Info;
class NpcHeroHelper;


// Her figure in a dialog: a look named by the rig ("Pack" her starting look, "Completed" the full
// outfit, "Chance" and "Closed" the starting look with a sad face), her start, then idling.
void ShowNpcFigure(NpcHeroHelper* figure, const DRChangeNpcGift* npc, std::string_view look);

class NpcGiftWelcomeDialog : public BaseDialog {
public:
    NpcGiftWelcomeDialog();
    std::string_view TypeName() const override { return "NpcGiftWelcomeDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnJoin();
    bool m_joining = false;
};

class NpcGiftLastChanceDialog : public BaseDialog {
public:
    NpcGiftLastChanceDialog();
    std::string_view TypeName() const override { return "NpcGiftLastChanceDialog"; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_LoseItBtn();
    void OnClick_DelayBtn();
    std::shared_ptr<const DRActivityInfo> m_Info;
    std::shared_ptr<const DRItemIAP> m_Iap;
};

class NpcGiftEventDialog : public BaseDialog {
public:
    NpcGiftEventDialog();
    std::string_view TypeName() const override { return "NpcGiftEventDialog"; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_ConfirmBtn();
    int activityId = 0;
    int eventType = 0;
};

class NpcGiftFinishDialog : public BaseDialog {
public:
    static constexpr int FormId = 10069;
    std::string_view TypeName() const override { return "NpcGiftFinishDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node& obj) override;
};

class NpcGiftExplain : public BaseDialog {
public:
    static constexpr int kTextKey = 536;
    static constexpr int kCoinImages = 14;
    NpcGiftExplain();
    std::string_view TypeName() const override { return "NpcGiftExplain"; }

protected:
    void OnOpen(const UserData& userData) override;
};

class NotEnoughDialog4Npc : public BaseDialog {
public:
    static constexpr int FormId = 11022;
    static constexpr int kNormalTextKey = 1015;
    static constexpr int kDefaultPuzzleRow = 5;
    static constexpr int kTokenLevel = 4;
    NotEnoughDialog4Npc();
    std::string_view TypeName() const override { return "NotEnoughDialog4Npc"; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_PlayBtn();
    std::function<void()> playCB;
    std::shared_ptr<const DRActivityInfo> CurrentInfo;
};

} // namespace brindle
