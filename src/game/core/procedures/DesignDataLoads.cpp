/*
 * Asks the framework for the configuration, tables and dictionary and keeps one flag per asset
 * path. Start issues the loads; the requesting procedure passes the resulting events to OnSuccess
 * and OnFailure and can move on once AllLoaded is true. The requester travels as user data, which
 * is how answers to other loads are told apart. Failed loads collect in a list until Retry cleans
 * up after them and asks again.
 */
#include "game/core/procedures/DesignDataLoads.h"

#include "game/core/AssetUtility.h"
#include "game/core/boot/BuiltinDataComponent.h"
#include "game/core/boot/NetworkErrorUI.h"
#include "game/tables/config/LocalizationExtension.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "framework/GameFramework.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

const std::vector<std::string_view>& DesignDataLoads::DataTableNames() { return DataTables::DataTableNames(); }

std::string DesignDataLoads::ConfigAsset() { return AssetUtility::GetConfigAsset("GlobalConfig", false); }

// Follows the language set at the moment of the call, so the path, and with it the flag's key,
// changes with the language.
std::string DesignDataLoads::DictionaryAsset() { return DictionaryAssetOf(GameFramework::Instance().Localization().GetLanguage()); }

std::string DesignDataLoads::DictionaryAssetOf(Language language) {
    return AssetUtility::GetDictionaryAsset(fmt::format("uiText_{}", LanguageName(language)), false);
}

void DesignDataLoads::Clear() {
    m_flags.clear();
    m_failed.clear();
}

// Flags from an earlier run are not cleared here and still count in AllLoaded, so call Clear first
// for a fresh run.
void DesignDataLoads::Start(Procedure& requester, bool resetDictionaryParser) {
    Load(Kind::Config, "GlobalConfig", ConfigAsset(), requester);
    for (std::string_view table : DataTableNames())
        Load(Kind::Table, std::string(table), AssetUtility::GetDataTableAsset(table, true), requester);
    // Has to come before the dictionary is asked for, or the file could be read with whichever
    // parser was in place.
    if (resetDictionaryParser) LocalizationExtension::ResetDefaultLocalizationHelper(GameFramework::Instance().Localization());
    Load(Kind::Dictionary, "uiText", DictionaryAsset(), requester);
}

void DesignDataLoads::Load(Kind kind, const std::string& name, const std::string& assetName, Procedure& requester) {
    GameFramework& framework = GameFramework::Instance();
    // The flag is lowered before the request, so a success raised during the call itself is not
    // overwritten afterwards.
    m_flags[assetName] = false;
    // A copy kept from an earlier read is let go, so the load reads the file as it is now.
    framework.Resource().UnloadAsset(assetName);
    Assets::Instance().UnloadUnused();
    // Stored as a Procedure pointer, the type that OnSuccess and OnFailure ask for when they
    // compare it.
    UserData user = &requester;
    switch (kind) {
    case Kind::Config: framework.Config().ReadData(assetName, user); break;
    case Kind::Table: framework.DataTable().LoadDataTable(name, assetName, user); break;
    case Kind::Dictionary: framework.Localization().ReadData(assetName, user); break;
    }
}

void DesignDataLoads::MarkLoaded(const std::string& key) { m_flags[key] = true; }

bool DesignDataLoads::OnSuccess(const std::string& assetName, const UserData& userData, const Procedure& requester) {
    if (UserDataAs<Procedure>(userData) != &requester) return false;
    // Looked up with find, not by indexing, so a path that was never expected adds no flag and the
    // event is reported as not ours.
    auto it = m_flags.find(assetName);
    if (it == m_flags.end()) return false;
    it->second = true;
    return true;
}

bool DesignDataLoads::OnFailure(Kind kind, const std::string& name, const std::string& assetName, const std::string& error,
                                const UserData& userData, Procedure& requester) {
    if (UserDataAs<Procedure>(userData) != &requester) return false;
    Log::Warning("==> loading '{}' failed: {}", assetName, error);
    // A path that fails again before a retry is listed once, so Retry asks for it once.
    const bool known = std::any_of(m_failed.begin(), m_failed.end(), [&](const Failed& f) { return f.assetName == assetName; });
    if (!known) m_failed.push_back({kind, name, assetName});
    Procedure* self = &requester;
    // The callback keeps plain pointers to this object and the requester, so both must still exist
    // when the player presses the button.
    ShowErrorWindow([this, self] { Retry(*self); });
    return true;
}

void DesignDataLoads::Retry(Procedure& requester) {
    GameFramework& framework = GameFramework::Instance();
    std::vector<Failed> failed;
    // Emptying the list first lets a load that fails again during the loop be recorded without
    // disturbing the iteration. It also makes a repeated Retry harmless: if three tables failed,
    // the first call reloads all three and a second finds nothing to do.
    failed.swap(m_failed);
    for (const Failed& f : failed) {
        switch (f.kind) {
        case Kind::Config: framework.Config().RemoveAllConfigs(); break;
        case Kind::Table: framework.DataTable().DestroyDataTable(f.name); break;
        case Kind::Dictionary:
            LocalizationExtension::EmptyDictionary(framework.Localization(), BuiltinDataComponent::DefaultDictionaryText());
            break;
        }
        Load(f.kind, f.name, f.assetName, requester);
    }
}

bool DesignDataLoads::AllLoaded() const {
    // all_of is true for an empty range, so without this test the loads would count as finished
    // before Start had asked for any.
    if (m_flags.empty()) return false;
    return std::all_of(m_flags.begin(), m_flags.end(), [](const auto& entry) { return entry.second; });
}

void DesignDataLoads::ShowErrorWindow(std::function<void()> retry) {
    DialogParams params;
    params.Mode = 1;
    params.Title = LocalizationUtils::GetString("NetworkError.Title", "Connection problem");
    params.Message = LocalizationUtils::GetString("NetworkError.Message", "Something went wrong. Please try again.");
    params.ConfirmText = LocalizationUtils::GetString("NetworkError.Retry", "Retry");
    // Each callback holds its own copy of `retry`, so both still work after this function has
    // returned.
    params.OnClickConfirm = [retry](const std::any&) { retry(); };
    // Closing without retrying would leave the start stuck: the close button retries too.
    params.OnClickClose = [retry](const std::any&) { retry(); };
    NetworkErrorUI::OpenDialog(std::move(params));
}

} // namespace brindle
