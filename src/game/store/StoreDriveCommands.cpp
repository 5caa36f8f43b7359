/*
 * Registers the script commands and conditions that drive and check purchases. Each outer lambda
 * reads its arguments once, when the command is built, and returns a step or check that works from
 * the captured values. A command step reports Running or Done, while a condition reports whether
 * it holds and a text saying what it found.
 */
#include "game/store/StoreDriveCommands.h"

#include "device/billing/SandboxBilling.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/pass/GamePassDrive.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/RouterManger.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <algorithm>
#include <string>

namespace brindle {

namespace StoreDriveCommands {

namespace {

constexpr std::string_view kTestSource = "playtest";

// The success callback keeps a shared hold on the row, so its rewards can still be read when the
// buy completes later. It then opens the claim dialog with them, marked as a purchase.
void BuyRow(const std::shared_ptr<const DRItemIAP>& row) {
    LumoIAPManager::Instance().BuyProductID(
        row, IAPSourceType::shop,
        [row](const std::string&) {
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(row->Rewards(), ClaimRewardType::Purchase, true,
                                                                              SceneType::OTHER, true, 0, kTestSource, 0));
        },
        nullptr, 0, true);
}

} // namespace

void Register(DriveRegistry& registry) {
    GamePassDrive::Register(registry);
    registry.AddCommand("buy", [](DriveArgs& args) -> DriveTask {
        const int rowId = args.Integer("product row id");
        args.End();
        return [rowId](DriveContext&) {
            // Scripts give the full row id; GetItemIAP takes it with the offset removed.
            auto row = StoreUtils::GetItemIAP(rowId - StoreUtils::kIapRowOffset);
            if (!row) return DriveStep::Running();   // the tables are still loading
            BuyRow(row);
            return DriveStep::Done();
        };
    });
    registry.AddCommand("resume-purchases", [](DriveArgs& args) -> DriveTask {
        args.End();
        return [](DriveContext&) {
            LumoIAPManager::Instance().ResumePurchasedProducts({});
            return DriveStep::Done();
        };
    });
    registry.AddCondition("ledger", [](DriveArgs& args) -> DriveCondition {
        const std::string product = args.Word("product id");
        const int confirmed = args.Integer("confirmed purchases");
        const int open = args.Integer("open purchases");
        args.End();
        return [product, confirmed, open](DriveContext&) {
            // Null for no billing service or one of another kind; the check then fails with a
            // message instead of reading a ledger.
            auto* sandbox = dynamic_cast<SandboxBilling*>(BillingService::Current());
            if (!sandbox) return DriveCheck{false, "no sandbox store"};
            int done = 0, waiting = 0;
            // Records of other products are skipped. With two confirmed and one open record of P,
            // "ledger P 2 1" holds, while "ledger P 3 0" fails with "P: 2 confirmed, 1 open".
            for (const SandboxBilling::Record& r : sandbox->Ledger())
                if (r.productId == product) ++(r.confirmed ? done : waiting);
            const bool ok = done == confirmed && waiting == open;
            return DriveCheck{ok, ok ? "" : product + ": " + std::to_string(done) + " confirmed, " + std::to_string(waiting) + " open"};
        };
    });
    registry.AddCondition("player-item", [](DriveArgs& args) -> DriveCondition {
        const int id = args.Integer("item id");
        const int count = args.Integer("count");
        args.End();
        return [id, count](DriveContext&) {
            UserProxy* user = ProxyManager::userProxy();
            // With no user yet the count is -1, so a check for 0 items does not pass by accident.
            const int has = user ? user->ItemCount(id) : -1;
            return DriveCheck{has == count, "item " + std::to_string(id) + " is " + std::to_string(has)};
        };
    });
}

} // namespace StoreDriveCommands

} // namespace brindle
