// The user save's creation, migration, saving and the identity preferences beside it.
#include "game/story/LegendManager.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/playerdata/UserProxy.h"

#include "game/playerdata/LocalDate.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/PrefsUtils.h"

#include "game/tables/Constant.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "engine/time/Clock.h"

#include <cstdio>

namespace brindle {

namespace {

constexpr std::string_view kHasSyncSuccess = "USER_HasSyncSuccess";
constexpr std::string_view kActivateDate = "ActivateDate";

// The Unix seconds of a local date-time text "YYYY-MM-DD HH:MM:SS" (also with "T"); none when
// it does not read as one.
std::optional<int64_t> ParseLocalDateTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &y, &mo, &d, &sep, &h, &mi, &s) < 3) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
    const int64_t days = LocalDate::DaysFromCivil(y, mo, d);
    const int64_t localSeconds = days * 86400 + h * 3600 + mi * 60 + s;
    return localSeconds - Clock::Instance().LocalOffsetSeconds(localSeconds);
}

} // namespace

UserProxy::UserProxy(std::string proxyName) : MirroredProxy(std::move(proxyName), std::string(kHasSyncSuccess)) {
    if (LoadModel()) Migrate();
    else CreateFirstRun();
}

bool UserProxy::LoadModel() {
    return LoadStored([this](const std::string& text, std::string& why) { return m_model.FromJson(text, why); });
}

void UserProxy::CreateFirstRun() {
    m_model = UserModel{};
    // The story manager's record becomes the save's, so both share one object from here on.
    m_model.LegendData = LegendManager::Instance().OwnModel();
    m_model.LegendData->PartID = 0;
    m_model.LegendData->LegendVersion = 1;
    SetItemCount(static_cast<int>(ItemType::coin), PlayerDataLinks::ConfigInt(Constant::Config::GameInitStar));
    SetItemCount(static_cast<int>(ItemType::diamond), PlayerDataLinks::ConfigInt(Constant::Config::GameInitDiamond));
    SetItemCount(static_cast<int>(ItemType::energy), PlayerDataLinks::ConfigInt(Constant::Config::GameInitEnergy));
    SetItemCount(static_cast<int>(ItemType::outfit_coin), PlayerDataLinks::ConfigInt(Constant::Config::GameInitOutfitCoin));
    m_model.sceneStatus = static_cast<int>(SceneStatus::Legend);
    m_model.Exp = 0;
    m_model.Grade = 1;
    m_model.payCurrency = "";
    m_model.ActivateTimeStamp = PlayerDataLinks::GameTimeSeconds();
    m_model.diffWithServeTime = static_cast<int>(Clock::Instance().UtcSeconds() - m_model.ActivateTimeStamp);
    m_model.version = UserModel::kCurrentVersion;
    Save();
}

void UserProxy::Migrate() {
    if (!m_model.LegendData) m_model.LegendData = std::make_shared<LegendModel>();
    if (m_model.ActivateTimeStamp < 1) {
        std::optional<int64_t> activated;
        if (KeyValueStore::Instance().Has(kActivateDate))
            activated = ParseLocalDateTime(KeyValueStore::Instance().GetText(kActivateDate, ""));
        m_model.ActivateTimeStamp = static_cast<int>(activated.value_or(PlayerDataLinks::GameTimeSeconds()));
        Save();
    }
    if (m_model.version < 1) {
        m_model.version = 1;
        SetItemCount(static_cast<int>(ItemType::outfit_coin), PlayerDataLinks::ConfigInt(Constant::Config::GameInitOutfitCoin));
        Save();
    }
    if (m_model.version <= 1 && m_model.LegendData->PartID == 1 && m_model.TaskData) {
        NeedResetMergeData = true;
        m_model.version = 2;
        SetItemCount(static_cast<int>(ItemType::coin), 20);
        m_model.sceneStatus = static_cast<int>(SceneStatus::Home);
        m_model.LegendData->LegendStatus = 1;
        m_model.TaskData->FinishTaskIDs.clear();
        m_model.TaskData->ClaimTaskIDs.clear();
        m_model.TaskData->TaskGroupID = 0;
        Save();
    } else if (m_model.version <= 1 && m_model.LegendData->PartID > 1) {
        m_model.version = 2;
        CreateHeroData(kDefaultHeroId);
        Save();
    }
    // The story manager works on this LegendData object itself (LegendManager::Model).
}

void UserProxy::OnRegister() {
    OnReloadTable();
    m_model.LegendData->CheckLineConfig();
    SaveGameVersion(-1);
    Save();
}

void UserProxy::OnReloadTable() {
    // The item, story, outfit and merge tables are read through DataTables::Main() at each use,
    // so a reload is seen at once and nothing is kept here.
}

void UserProxy::OnReset() {
    m_builtFromDamage = false;
    if (!LoadModel()) CreateFirstRun();
    if (!m_model.LegendData) m_model.LegendData = std::make_shared<LegendModel>();
    m_model.LegendData->CheckLineConfig();
    Save();
}

void UserProxy::Save() { RequestDebouncedSave(); }

void UserProxy::SaveGameVersion(int version) {
    m_model.gameVersion = version == -1 ? Device::BuildNumber() : version;
    if (const auto& record = ResUpdateManager::Instance().Version) m_model.ResourceVersion = record->InternalResourceVersion;
    Save();
}

void UserProxy::SaveLoginInfo(std::string loginType) {
    m_model.loginType = std::move(loginType);
    // Saved at once. A sign-in that froze the saves still stores the login type over the
    // account's record (and sends nothing); the next start uploads it.
    if (WritesFrozen()) {
        WriteNow(true);
    } else {
        Save();
        FlushPendingSave();
    }
    PlayerDataLinks::NotifyEvent(Constant::Event::UserDataStarChanged);
    PlayerDataLinks::NotifyEvent(Constant::Event::UserDataDiamondChanged);
}

void UserProxy::ClearLoginData() {
    m_model.loginType = "";
    Save();
    FlushPendingSave();
}

bool UserProxy::IsLoginUser() const { return m_model.loginType && !m_model.loginType->empty(); }

std::string UserProxy::UserId() { return PrefsUtils::GetString("USER_ID", ""); }
void UserProxy::SetUserId(std::string value) { PrefsUtils::SetString("USER_ID", std::move(value)); }
std::string UserProxy::UserName() { return PrefsUtils::GetString("USER_NAME", ""); }
void UserProxy::SetUserName(std::string value) { PrefsUtils::SetString("USER_NAME", std::move(value)); }
std::string UserProxy::UserMail() { return PrefsUtils::GetString("USER_MAIL", ""); }
void UserProxy::SetUserMail(std::string value) { PrefsUtils::SetString("USER_MAIL", std::move(value)); }
int UserProxy::UserRLevel() { return PrefsUtils::GetInt("USER_R_LEVEL", 0); }
void UserProxy::SetUserRLevel(int value) { PrefsUtils::SetInt("USER_R_LEVEL", value); }
bool UserProxy::IsCorePlayer() { return PrefsUtils::GetBool("USER_IsCorePlayer", false); }
void UserProxy::SetIsCorePlayer(bool value) { PrefsUtils::SetBool("USER_IsCorePlayer", value); }
bool UserProxy::IsLegendPlayer() { return PrefsUtils::GetBool("USER_IsLegendPlayer", false); }
void UserProxy::SetIsLegendPlayer(bool value) { PrefsUtils::SetBool("USER_IsLegendPlayer", value); }
std::string UserProxy::UserImage() {
    // The capture folder of the photos (CameraHelper.GetPngFilePath).
    return DataFolder::Path() + "/Capture/" + std::string(UserImageFileName);
}
bool UserProxy::HasSyncSuccess() { return PrefsUtils::GetBool(kHasSyncSuccess, true); }
void UserProxy::SetHasSyncSuccess(bool value) { PrefsUtils::SetBool(kHasSyncSuccess, value); }

} // namespace brindle
