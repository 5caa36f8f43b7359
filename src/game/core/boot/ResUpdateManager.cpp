/*
 * Answers what the content-update steps ask: whether updating is on, which chapter and app version
 * the save stands at, and where the version list is requested. Save-based answers come from the
 * live user proxy once there is one and from the raw saved JSON before that, so they also work
 * early in the start-up. CheckFilter sets the scope of the next check, the form methods share one
 * reference to the progress form, and OnStageResourcesDownloadFinish settles tasks and story state
 * afterwards.
 */
#include "game/core/boot/ResUpdateManager.h"

#include "game/core/boot/GameEntry.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/core/boot/UpdateResourceForm.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/BaseURL.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/object/Ref.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

bool g_updatable = false;
Ref<UpdateResourceForm> g_form;

// The story part of the saved user record, before the save proxies exist.
int SavedPart() {
    const std::string text = KeyValueStore::Instance().GetText(UserProxy::kName, "");
    // Exceptions are switched off by the last argument, so an empty or damaged record parses to a
    // discarded value, which is not an object, and the answer is 0.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return 0;
    auto legend = json.find("LegendData");
    if (legend == json.end() || !legend->is_object()) return 0;
    auto part = legend->find("PartID");
    return part != legend->end() && part->is_number_integer() ? part->get<int>() : 0;
}

int SavedGameVersion() {
    const nlohmann::json json = nlohmann::json::parse(KeyValueStore::Instance().GetText(UserProxy::kName, ""), nullptr, false);
    if (!json.is_object()) return 0;
    auto version = json.find("gameVersion");
    return version != json.end() && version->is_number_integer() ? version->get<int>() : 0;
}

} // namespace

ResUpdateManager& ResUpdateManager::Instance() {
    static ResUpdateManager manager;
    return manager;
}

void ResUpdateManager::SetUpdatable(bool updatable) { g_updatable = updatable; }
bool ResUpdateManager::Updatable() { return g_updatable; }

bool ResUpdateManager::Enable() const {
    return GameFramework::Instance().Base().GetResourceLoadMode() == ResourceLoadMode::AssetPack && g_updatable;
}

// A live proxy wins over the stored record even when it has no LegendData yet; part 0 then becomes
// chapter 1, so callers never see a chapter below 1.
int32_t ResUpdateManager::ChapterId() const {
    if (const UserProxy* user = ProxyManager::userProxy()) {
        const int part = user->Model().LegendData ? user->Model().LegendData->PartID : 0;
        return std::max(part, 1);
    }
    return std::max(SavedPart(), 1);
}

int32_t ResUpdateManager::UserDataAppVersion() const {
    if (const UserProxy* user = ProxyManager::userProxy()) return user->Model().gameVersion;
    const int saved = SavedGameVersion();
    // A missing or non-positive saved version counts as 100, the number AppVersionOf makes of
    // "1.0.0". The live proxy's value above is returned as it is, without this fallback.
    return saved > 0 ? saved : 100;
}

std::string ResUpdateManager::URL() const {
    return GameEntry::BuiltinData().GetBuildInfo().Official ? BaseURL::OFFICAL_URL() : BaseURL::TEST_URL();
}

int32_t ResUpdateManager::AppVersionOf(std::string_view dotted) {
    // The dots are dropped and the remaining text is read as one number: "1.2.3" gives 123 and
    // "1.10.0" gives 1100.
    std::string digits;
    for (char c : dotted)
        if (c != '.') digits += c;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be consumed: "1.2b" stops at the letter and gives 0, as do an empty
    // text and a number beyond the int32 range.
    return ec == std::errc{} && ptr == digits.data() + digits.size() ? value : 0;
}

int32_t ResUpdateManager::AppVersion() { return AppVersionOf(Device::Version()); }
std::string ResUpdateManager::AppName() { return std::string(GameEntry::AppIdentifier); }

std::string ResUpdateManager::ResourcesVersionFull() const {
    if (!Version) return {};
    // A record with game version "2.1.0" and internal version 37 gives "2_1_0_37".
    std::string latest = Version->LatestGameVersion;
    std::replace(latest.begin(), latest.end(), '.', '_');
    return fmt::format("{}_{}", latest, Version->InternalResourceVersion);
}

void ResUpdateManager::RequestVersion() {
    const std::string uri = fmt::format("{}{}?gameVersion={}&pkgName={}", URL(), hot_update_config, AppVersion(), AppName());
    Log::Info("==> RequestVersion {}", uri);
    // The manager's own address travels with the request, and IsVersionAnswer compares it to tell
    // this answer from those of other web requests.
    GameFramework::Instance().WebRequest().AddWebRequest(uri, std::nullopt, UserData(this));
}

bool ResUpdateManager::IsVersionAnswer(const std::any& userData) {
    return UserDataAs<ResUpdateManager>(userData) == &Instance();
}

void ResUpdateManager::CheckFilter() {
    if (DEBUG_UpdateAllRes || ChapterId() > ResAutoDownloadManager::GetDownloadedChapter()) {
        HasCheckAll = true;
        return;
    }
    // SetResourcesFiltrate throws outside the AssetPack load mode, so without initialized packs
    // the method leaves before reaching it.
    if (!ResourceExtension::PackMode()) {
        HasCheckAll = true;
        return;
    }
    const int chapter = ResAutoDownloadManager::GetUpdateChapter();
    // Without a version record the filter is still set, with an empty resource list, and the check
    // still counts as a partial one.
    ResourceExtension::SetResourcesFiltrate(Version ? Version->GetTargetResources(chapter) : std::vector<std::string>{}, {});
    HasCheckAll = false;
}

void ResUpdateManager::CheckOpenLoadingForm() {
    if (g_form.IsValid()) return;
    g_form = UpdateResourceForm::Create();
    Log::Info("==> the update form opens");
}

void ResUpdateManager::CloseLoadingForm() {
    // The shared reference is cleared before the node is destroyed, so SetProgress and LoadingForm
    // already find no form while it goes down, and a second close does nothing.
    UpdateResourceForm* form = g_form.TryGet();
    g_form = nullptr;
    if (!form) return;
    Log::Info("==> the update form closes");
    form->GetNode().SetActive(false);
    form->GetNode().Destroy();
}

UpdateResourceForm* ResUpdateManager::LoadingForm() const { return g_form.TryGet(); }

void ResUpdateManager::SetProgress(float progress, std::string_view desc) {
    if (UpdateResourceForm* form = g_form.TryGet()) form->SetProgress(progress, desc);
}

void ResUpdateManager::OnStageResourcesDownloadFinish() {
    LegendManager::Instance().Init();
    if (CommonProxy* common = ProxyManager::common()) common->RequestSampleConfig();
    // With MaxChapter 12, a player in chapter 11 has the all-ended flag cleared, while one in
    // chapter 12 keeps it. A missing MaxChapter reads as 0, which is below every chapter id, so
    // the flag stays too.
    auto lastChapter = [this] {
        const int maxChapter = GameFramework::Instance().Config().GetInt("MaxChapter", 0);
        if (maxChapter > ChapterId()) LegendManager::Instance().SetIsAllLegendEnd(false);
        if (UserProxy* user = ProxyManager::userProxy()) user->SaveGameVersion(-1);
    };
    if (HasSectionModel) {
        // The task that waited for its chapter is done now that the chapter is here.
        if (SectionModel) TaskManager::Instance().RemoveTask(SectionModel);
        if (Boot == BootType::LastChapter) lastChapter();
        TaskManager::Instance().CheckAndSwitchTaskList(true, nullptr);
        // Resetting both fields makes the next call skip this branch, so the same task is not
        // removed twice. Boot is not reset here.
        SectionModel = nullptr;
        HasSectionModel = false;
    } else if (Boot == BootType::LastChapter) {
        lastChapter();
    }
}

} // namespace brindle
