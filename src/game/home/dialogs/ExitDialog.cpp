/*
 * Asks the player to confirm quitting and may show an advert while the dialog is open. OnOpen
 * decides about the advert once and keeps the answer in showAdBanner, which OnClose reads to hide
 * it again.
 */
#include "game/home/dialogs/ExitDialog.h"

#include "game/core/boot/AppQuit.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ExitDialog, "ExitDialog", [](FieldList<ExitDialog>&) {});

namespace {

bool CanShowAdBanner() {
    // No strategy activity means no advert.
    const ADStrategyActivity* strategy = ActivityManager::ADStrategy();
    return strategy && strategy->CanShowAdBanner();
}

void ShowMRec(std::string_view placement) { LumoSDK::Ads().showMRecAD(std::string(placement)); }

void HideMRec(std::string_view placement) { LumoSDK::Ads().hideMRecAD(std::string(placement)); }

} // namespace

ExitDialog::ExitDialog() {
    HandleClick("ConfirmBtn", [](Node*) { AppQuit::Quit(); });
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
    HandleClick("CancleBtn", [this](Node*) { Close(true); });
}

void ExitDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    showAdBanner = CanShowAdBanner();
    if (showAdBanner) ShowMRec(AdPlacement);
}

void ExitDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    // Uses the answer stored on open instead of asking again, so a strategy that changes meanwhile
    // cannot leave the advert showing.
    if (showAdBanner) HideMRec(AdPlacement);
}

} // namespace brindle
