#include "game/debug/DebugWipe.h"

#include "game/core/boot/AppQuit.h"
#include "game/debug/ArchiveAsset.h"
#include "game/debug/DebugLinks.h"
#include "game/playerdata/BaseProxy.h"
#include "game/playerdata/BaseURL.h"
#include "game/playerdata/DataReset.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace brindle {

namespace {

constexpr std::string_view kArchiveSaveKey = "ArchiveSaveKey";

// The game server choice as it stands in the store: absent, or its stored value.
std::optional<int64_t> StoredServerChoice() {
    KeyValueStore& store = KeyValueStore::Instance();
    if (!store.Has(BaseURL::KEY_SELECT_SERVER)) return std::nullopt;
    return store.GetInt(BaseURL::KEY_SELECT_SERVER, 0);
}

// Freezes every save and drops the uploads still waiting, so nothing written before the wipe
// comes back after it.
void Freeze() {
    BaseProxy::FreezeWrites();
    RequestManager::DropWaitingSaveUploads();
}

} // namespace

void DebugWipe::SendServerWipe(std::function<void()> onAnswered) {
    const std::vector<std::string>& keys = ProxyManager::UserDataKeys();
    // Every call answers exactly once (its reply or the client's time-out); the last one goes on.
    auto waiting = std::make_shared<size_t>(keys.size() + 1);
    auto answered = [waiting, onAnswered = std::move(onAnswered)] {
        if (--*waiting == 0 && onAnswered) onAnswered();
    };
    for (const std::string& key : keys) ProxyManager::SaveDataToServer(key, "{}", answered, answered);
    RequestManager::Post(
        std::string(kResetPath), "{}", [answered](const std::string&) { answered(); },
        [answered](const RequestError& error) {
            Log::Warning("debug reset: the server did not reset ({})", error.statusCode);
            answered();
        },
        0);
}

void DebugWipe::ClearAll() {
    const std::optional<int64_t> server = StoredServerChoice();
    Freeze();
    // The requests carry this run's token, so they still reach the player after the wipe.
    SendServerWipe({});
    if (!DataReset::WipeDevice()) Log::Warning("debug clear: some files of the data folder stayed");
    KeyValueStore& store = KeyValueStore::Instance();
    if (server) {
        store.SetInt(BaseURL::KEY_SELECT_SERVER, *server);
        store.Flush();
    }
    // Nothing else of this run reaches the wiped store: counters and settings written from now on
    // would be the old player's, found by the next start.
    store.FreezeWrites();
    DebugLinks::Instance().Toast(std::string(kClearedToast));
}

void DebugWipe::WriteArchiveValue(const std::string& key, const std::string& value) {
    KeyValueStore& store = KeyValueStore::Instance();
    const ArchiveValue typed = ArchiveValue::Of(value);
    switch (typed.kind) {
    case ArchiveValue::Kind::Text: store.SetText(key, value); break;
    case ArchiveValue::Kind::Decimal: store.SetFloat(key, typed.decimal); break;
    case ArchiveValue::Kind::Whole: store.SetInt(key, typed.whole); break;
    }
}

void DebugWipe::LoadArchive(Preferences preferences, std::string modelJson) {
    Freeze();
    UIManager::ShowLoading(false, std::numeric_limits<float>::max());
    SendServerWipe([preferences = std::move(preferences), modelJson = std::move(modelJson)] {
        if (!DataReset::WipeDevice()) Log::Warning("debug archive: some files of the data folder stayed");
        for (const auto& [key, value] : preferences) WriteArchiveValue(key, value);
        KeyValueStore::Instance().SetText(kArchiveSaveKey, modelJson);
        // Marked in the same commit as the archive: the next start uploads it over the server's
        // emptied copies instead of taking them.
        DataReset::MarkSavesUnsent();
        KeyValueStore::Instance().FreezeWrites();
        AppQuit::Quit();
    });
}

} // namespace brindle
