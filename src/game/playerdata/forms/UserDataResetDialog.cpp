#include "game/playerdata/forms/UserDataResetDialog.h"

#include "game/core/CUtility.h"
#include "game/core/CoroutineHelper.h"
#include "game/playerdata/AccountTexts.h"
#include "game/playerdata/BaseProxy.h"
#include "game/playerdata/DataReset.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"

#include <limits>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UserDataResetDialog, "UserDataResetDialog", [](FieldList<UserDataResetDialog>&) {});

namespace {

void Failed() {
    UIManager::CloseLoading();
    UIManager::Toast(AccountTexts::Get(AccountTexts::NetworkErrorToast));
    // The "{}" uploads may have reached the server: the device's saves win at the next start.
    BaseProxy::ThawWrites();
    DataReset::MarkSavesUnsent();
}

void Succeeded() {
    if (!DataReset::WipeDevice()) Log::Warning("data reset: some files of the data folder stayed");
    UIManager::CloseLoading();
    UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), UIFormType::UserDataResetDialog);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::SystemRestartDialog);
}

} // namespace

UserDataResetDialog::UserDataResetDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    // The safe way out, beside the wipe, so that the dialog's one mint button is the one that
    // loses nothing.
    HandleClick("KeepBtn", [this](Node*) { Close(); });
    HandleClick("ConfirmBtn", [this](Node*) { OnClickConfirm(); });
}

void UserDataResetDialog::OnClickConfirm() {
    if (!CUtility::Net::NetReady()) {
        UIManager::Toast(AccountTexts::Get(AccountTexts::NetworkErrorToast));
        return;
    }
    RunReset();
}

void UserDataResetDialog::RunReset() {
    UIManager::ShowLoading(false, std::numeric_limits<float>::max());
    // Frozen before anything is wiped: no proxy writes or uploads its old progress afterwards.
    BaseProxy::FreezeWrites();
    RequestManager::DropWaitingSaveUploads();
    for (const std::string& key : ProxyManager::UserDataKeys()) ProxyManager::SaveDataToServer(key, "{}");
    // The wait outlives the dialog: it runs on the application's runner and captures nothing.
    CoroutineHelper::Instance().DoActionDelay(kUploadWaitSeconds, [] {
        RequestManager::Post(
            std::string(kResetPath), "{}", [](const std::string&) { Succeeded(); }, [](const RequestError&) { Failed(); }, 0);
    });
}

} // namespace brindle
