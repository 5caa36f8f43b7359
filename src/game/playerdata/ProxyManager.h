// The registry of the named save proxies: creates them in a fixed order at start, hands them out
// by name, forwards the table-reload and reset hooks, writes waiting saves on pause, focus loss
// and quit, and mirrors "UserProxy", "ActivityProxy" and "MergeProxy" to the game server. At
// start it decides per save whether the device's or the server's copy wins: a save written but
// not yet acknowledged (its unsent mark) is uploaded and never downloaded over, and a download
// writes only those three names, and only texts that are JSON objects.
#pragma once

#include "game/playerdata/BaseProxy.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

class AdProxy;
class UserProxy;
class CommonProxy;
class TextProxy;
class ActivityProxy;
class MatchProxy;
class MergeProxy;

class ProxyManager {
public:
    // One save as the server keeps it: a proxy name and its JSON text.
    struct UserData {
        std::string key;
        std::string value;
    };

    static ProxyManager& Instance();
    static inline bool hasInited = false;
    static const std::vector<std::string>& UserDataKeys();
    static constexpr std::string_view kSaveAddress = "/client-custom-data";
    static constexpr std::string_view kUnsentPrefix = "SaveUnsent.";

    void RegisterProxy(std::unique_ptr<BaseProxy> proxy);
    BaseProxy* RetrieveProxy(std::string_view name) const;
    template <class T> T* RetrieveProxy(std::string_view name) const {
        BaseProxy* proxy = RetrieveProxy(name);
        if (!proxy) return nullptr;
        auto* typed = dynamic_cast<T*>(proxy);
        if (!typed) throw std::logic_error("proxy " + std::string(name) + " is of another type");
        return typed;
    }
    std::unique_ptr<BaseProxy> RemoveProxy(std::string_view name);
    bool HasProxy(std::string_view name) const { return RetrieveProxy(name) != nullptr; }
    void InitProxy();
    void OnReloadTable();
    void Reset();
    // Writes every waiting debounced save and commits the store.
    void FlushAll();
    // Writes the debounced saves whose wait has passed (every frame).
    void Tick();

    static UserProxy* userProxy();
    static CommonProxy* common();
    static MergeProxy* Merge();
    static MatchProxy* matchProxy();
    static AdProxy* adProxy();
    static ActivityProxy* activity();

    // ---- Server mirror -------------------------------------------------------------------
    static void SaveDataToServer(std::string key, std::string value, std::function<void()> success = {},
                                 std::function<void()> fail = {});
    static void GetDataFromServer(const std::vector<std::string>& keys,
                                  std::function<void(std::optional<std::vector<UserData>>)> onResolved, int retries);
    // Uploads each mirrored save the device holds (not empty, not "{}").
    static void SaveAllDataToServer();
    static bool HasLocalUserData();

    // Unsent marks, committed with the text they stand for.
    static bool IsUnsent(std::string_view key);
    static void MarkUnsent(std::string_view key);
    static void ClearUnsentIfCurrent(std::string_view key, const std::string& acknowledgedText);

    // Writes downloaded saves into the store before any proxy exists: only the mirrored names,
    // only JSON object texts, never over an unsent save. Returns the keys written.
    static std::vector<std::string> WriteDownloaded(const std::vector<UserData>& entries);

    // Writes the saves a sign-in brought into the store (values of the three names that are JSON
    // objects; "{}" too, which reads as no save). `replaceAll` (the device changed player): every
    // mirrored save becomes the account's, "{}" where the account has none, and loses its unsent
    // mark; otherwise a save with unsent changes keeps the device's text. Returns the keys written.
    static std::vector<std::string> WriteAccountSaves(const std::vector<UserData>& entries, bool replaceAll);

    // The start-up sync after device activation. `hadLocalToken`: asked before activating.
    static void SyncAtStart(bool hadLocalToken, bool activationSucceeded, std::function<void()> onReady);

    // Puts the debounce tick and the pause, focus-loss and quit flushes in the world's systems.
    static void Attach();
    // Empties the registry (tests only).
    void ClearForTests();

private:
    ProxyManager() = default;

    mutable std::recursive_mutex m_lock;
    std::vector<std::pair<std::string, std::unique_ptr<BaseProxy>>> m_ProxyMap;
};

// The element of the saves list in the sign-in answer.
using ClientCustomData = ProxyManager::UserData;

} // namespace brindle
