// The breaking dialog (10052): the bought bank wobbles until the player taps, cracks open and
// flies the gems to the counter. The bank was broken and its rewards owed when the purchase
// succeeded; this dialog adopts that owe, and its flight, its close, a quit or the next start
// settles it. And the last chance (10051): a full bank whose time ran out offers the gear's last
// product once more, or is lost.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"

#include "engine/routine/Routine.h"

#include <any>
#include <memory>
#include <vector>

namespace brindle {

class DRItemIAP;

class ClaimPiggyBankDialog : public BaseDialog {
public:
    static constexpr int FormId = 10052;
    static constexpr int kFlyIcons = 7;
    static constexpr float kFlyIconSize = 90.f;
    static constexpr float kBreakSeconds = 2.f;
    std::string_view TypeName() const override { return "ClaimPiggyBankDialog"; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnClickMask(Node& obj) override;

private:
    Routine Break();

    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    std::vector<ItemData> m_Items;
    GrantId m_grant = Grants::kNone;
    bool m_haseBreak = false;
    int m_rigListener = -1;
};

class LastChangcePiggyDialog : public BaseDialog {
public:
    static constexpr int FormId = 10051;
    LastChangcePiggyDialog();
    std::string_view TypeName() const override { return "LastChangcePiggyDialog"; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnRefreshUI(const std::vector<std::any>& = {});
    void OnPurchase();
    void OnLose();

    std::shared_ptr<const DRItemIAP> m_offered;
};

} // namespace brindle
