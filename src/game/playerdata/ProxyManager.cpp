/*
 * Owns the save proxies by name and moves mirrored saves between the device's store and the
 * server. The proxy list is guarded by a lock; hooks run on pointers copied out of it, after the
 * lock is released. SaveSystem drives the debounced writes each frame and flushes them on pause,
 * focus loss and quit. A mirrored save's unsent mark links both directions: an acknowledged upload
 * clears it if the text is still the same, and a download skips a save that has it. SyncAtStart
 * needs device activation to be settled, and writes downloads to the store before calling onReady.
 */
#include "game/playerdata/ProxyManager.h"

#include "game/match3/controller/MatchProxy.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/TextProxy.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/AdProxy.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace brindle {

namespace {

constexpr int kSaveOrder = 850;   // before the store's end-of-frame commit
constexpr std::string_view kMergeName = "MergeProxy";
constexpr std::string_view kMatchName = "MatchProxy";
constexpr std::string_view kAdName = "AdProxy";
constexpr std::string_view kActivityName = "ActivityProxy";

// Forwards the world's frame and lifecycle events. Pause and focus loss can both arrive for one
// switch away from the game, and each flushes by itself.
class SaveSystem : public System {
public:
    void Update() override { ProxyManager::Instance().Tick(); }
    void OnPause(bool paused) override {
        if (paused) ProxyManager::Instance().FlushAll();
    }
    void OnFocus(bool focused) override {
        if (!focused) ProxyManager::Instance().FlushAll();
    }
    void OnQuit() override { ProxyManager::Instance().FlushAll(); }
};

// Holds the store's commits for a scope, so that the saves written inside it commit once at its
// end, also when one of them throws.
struct HeldCommits {
    HeldCommits() { KeyValueStore::Instance().HoldCommits(); }
    ~HeldCommits() { KeyValueStore::Instance().ReleaseCommits(); }
    HeldCommits(const HeldCommits&) = delete;
    HeldCommits& operator=(const HeldCommits&) = delete;
};

// Gives the store key of a save's mark, such as "SaveUnsent.UserProxy" for "UserProxy".
std::string UnsentKey(std::string_view key) { return std::string(ProxyManager::kUnsentPrefix) + std::string(key); }

bool IsMirroredName(std::string_view key) {
    const auto& keys = ProxyManager::UserDataKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsJsonObject(std::string_view text) {
    // Parsing without exceptions turns broken text into a discarded value, which is no object, so
    // damaged input gives false instead of throwing.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object();
}

// Whether a stored mirrored text reads as its save; the reason when it does not.
bool ReadsAsSave(std::string_view key, std::string_view text, std::string& why) {
    // The user save is read into a temporary model, so the test covers its members without
    // touching a live proxy. The other saves are only tested for being a JSON object.
    if (key == UserProxy::kName) return UserModel().FromJson(text, why);
    if (IsJsonObject(text)) return true;
    why = "not a JSON object";
    return false;
}

// Sends the stored text of one save, if there is one. The mark itself is not looked at here; the
// callers choose which saves to send.
void UploadMarked(std::string_view key) {
    const auto text = BaseProxy::StoredText(key);
    if (!text) return;
    // The exact text sent travels with the callback, so that the acknowledgement can be compared
    // with what is stored by then.
    ProxyManager::SaveDataToServer(std::string(key), *text, [name = std::string(key), sent = *text] {
        ProxyManager::ClearUnsentIfCurrent(name, sent);
    });
}

// Calls onReady once whatever happens: at once for no keys, otherwise after the answer, and also
// when the request failed, in which case the store stays as it was. No retry is made, so start-up
// does not wait for a second attempt.
void Download(const std::vector<std::string>& keys, std::function<void()> onReady) {
    if (keys.empty()) {
        if (onReady) onReady();
        return;
    }
    ProxyManager::GetDataFromServer(keys, [onReady = std::move(onReady)](std::optional<std::vector<ProxyManager::UserData>> list) {
        if (list) {
            ProxyManager::WriteDownloaded(*list);
            // Commits the downloaded texts before onReady lets the caller go on to read them.
            KeyValueStore::Instance().Flush();
        }
        if (onReady) onReady();
    }, 0);
}

} // namespace

ProxyManager& ProxyManager::Instance() {
    static ProxyManager manager;
    return manager;
}

const std::vector<std::string>& ProxyManager::UserDataKeys() {
    static const std::vector<std::string> keys = {"UserProxy", "ActivityProxy", "MergeProxy"};
    return keys;
}

// A proxy whose name is already entered replaces the old one in the same place, so the order in
// which hooks and saves run does not change. A null proxy is ignored.
void ProxyManager::RegisterProxy(std::unique_ptr<BaseProxy> proxy) {
    if (!proxy) return;
    // Taken before ownership moves into the list, because OnRegister is called through it
    // afterwards.
    BaseProxy* entered = proxy.get();
    {
        std::lock_guard lock(m_lock);
        const std::string name = proxy->ProxyName();
        auto it = std::find_if(m_ProxyMap.begin(), m_ProxyMap.end(), [&](const auto& e) { return e.first == name; });
        if (it != m_ProxyMap.end()) it->second = std::move(proxy);
        else m_ProxyMap.emplace_back(name, std::move(proxy));
    }
    // Called after the lock is released and with the proxy already entered, so the hook can look
    // up itself and those registered before it.
    entered->OnRegister();
}

// Returns a pointer the registry still owns, or null for an unknown name; it is valid until the
// proxy is replaced, removed or cleared.
BaseProxy* ProxyManager::RetrieveProxy(std::string_view name) const {
    std::lock_guard lock(m_lock);
    for (const auto& [key, proxy] : m_ProxyMap)
        if (key == name) return proxy.get();
    return nullptr;
}

std::unique_ptr<BaseProxy> ProxyManager::RemoveProxy(std::string_view name) {
    std::unique_ptr<BaseProxy> removed;
    {
        std::lock_guard lock(m_lock);
        auto it = std::find_if(m_ProxyMap.begin(), m_ProxyMap.end(), [&](const auto& e) { return e.first == name; });
        if (it == m_ProxyMap.end()) return nullptr;
        removed = std::move(it->second);
        m_ProxyMap.erase(it);
    }
    // By now the name no longer finds the proxy. Ownership passes to the caller, and the proxy is
    // destroyed if the result is dropped.
    removed->OnRemove();
    return removed;
}

void ProxyManager::InitProxy() {
    {
        std::lock_guard lock(m_lock);
        // Starts from an empty list, so a second InitProxy builds fresh proxies. The old ones are
        // destroyed without an OnRemove call from here.
        m_ProxyMap.clear();
    }
    // The order is fixed: the user save's migration raises the flag the merge save reads next.
    RegisterProxy(std::make_unique<UserProxy>());
    RegisterProxy(std::make_unique<MergeProxy>());
    RegisterProxy(std::make_unique<MatchProxy>());
    RegisterProxy(std::make_unique<AdProxy>(std::string(kAdName)));
    RegisterProxy(std::make_unique<CommonProxy>());
    RegisterProxy(std::make_unique<ActivityProxy>());
    // Set last, after the OnRegister hooks of all six proxies have run.
    hasInited = true;
}

void ProxyManager::OnReloadTable() {
    // The pointers are copied under the lock and used after it, so a hook may register another
    // proxy without disturbing the loop. The proxies in the copy must stay alive until the loop
    // ends.
    std::vector<BaseProxy*> proxies;
    {
        std::lock_guard lock(m_lock);
        for (auto& entry : m_ProxyMap) proxies.push_back(entry.second.get());
    }
    for (BaseProxy* proxy : proxies) proxy->OnReloadTable();
}

void ProxyManager::Reset() {
    // Only these three are reset; a name not registered is skipped.
    for (std::string_view name : {std::string_view("UserProxy"), kMatchName, kActivityName})
        if (BaseProxy* proxy = RetrieveProxy(name)) proxy->OnReset();
}

void ProxyManager::FlushAll() {
    std::vector<BaseProxy*> proxies;
    {
        std::lock_guard lock(m_lock);
        for (auto& entry : m_ProxyMap) proxies.push_back(entry.second.get());
    }
    // One commit for all of them: a pause or quit leaves every save old or every save new.
    const HeldCommits together;
    for (BaseProxy* proxy : proxies) proxy->FlushPendingSave();
}

void ProxyManager::Tick() {
    // One time reading serves the whole pass, so proxies with the same due time are written in the
    // same frame and share its commit.
    const double now = Clock::Instance().RealTime();
    std::vector<BaseProxy*> proxies;
    {
        std::lock_guard lock(m_lock);
        for (auto& entry : m_ProxyMap) proxies.push_back(entry.second.get());
    }
    // The saves that come due this frame (an order's coins, the board and the task counts it
    // moved) land in one commit.
    const HeldCommits together;
    for (BaseProxy* proxy : proxies) proxy->Tick(now);
}

// Like the accessors below, gives null while the proxy is not registered and throws
// std::logic_error when the name holds another type.
UserProxy* ProxyManager::userProxy() { return Instance().RetrieveProxy<UserProxy>("UserProxy"); }
CommonProxy* ProxyManager::common() { return Instance().RetrieveProxy<CommonProxy>("CommonProxy"); }
MergeProxy* ProxyManager::Merge() { return Instance().RetrieveProxy<MergeProxy>(kMergeName); }
MatchProxy* ProxyManager::matchProxy() { return Instance().RetrieveProxy<MatchProxy>(kMatchName); }
AdProxy* ProxyManager::adProxy() { return Instance().RetrieveProxy<AdProxy>(kAdName); }
ActivityProxy* ProxyManager::activity() { return Instance().RetrieveProxy<ActivityProxy>(kActivityName); }

// The save's JSON is sent as a string value inside the body, not as a nested object, so the server
// hands back the same text. The last arguments to Post allow one retry, two attempts in all, and
// name the save, so that a newer text replaces one still waiting; the replaced one ends in `fail`.
void ProxyManager::SaveDataToServer(std::string key, std::string value, std::function<void()> success,
                                    std::function<void()> fail) {
    nlohmann::ordered_json body;
    body["key"] = key;
    body["value"] = value;
    RequestManager::Post(
        std::string(kSaveAddress), body.dump(),
        [success = std::move(success)](const std::string&) {
            if (success) success();
        },
        [fail = std::move(fail)](const RequestError&) {
            if (fail) fail();
        },
        1, std::move(key));
}

void ProxyManager::GetDataFromServer(const std::vector<std::string>& keys,
                                     std::function<void(std::optional<std::vector<UserData>>)> onResolved, int retries) {
    std::string joined;
    // Each name is escaped by itself and the commas stay plain, as in
    // "?keys=UserProxy,MergeProxy".
    for (const std::string& key : keys) joined += (joined.empty() ? "" : ",") + RequestManager::Escape(key);
    // Both callbacks need the one function, and a std::function moved into the first would be gone
    // for the second. Only one of the two runs.
    auto shared = std::make_shared<std::function<void(std::optional<std::vector<UserData>>)>>(std::move(onResolved));
    RequestManager::Get(
        std::string(kSaveAddress) + "?keys=" + joined,
        [shared](const std::string& data) {
            const auto json = nlohmann::json::parse(data, nullptr, false);
            std::vector<UserData> list;
            bool readable = json.is_array();
            if (readable)
                for (const auto& entry : json) {
                    // The list is taken whole or not at all: one entry without a text key and a
                    // text value gives none for everything. `contains` comes before the lookup
                    // because indexing a const object with an absent name is undefined.
                    if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
                        !entry.contains("value") || !entry["value"].is_string()) {
                        readable = false;
                        break;
                    }
                    list.push_back({entry["key"].get<std::string>(), entry["value"].get<std::string>()});
                }
            if (!readable) {
                Log::Warning("==> the saves answered by the server are no list of key and value; none is used");
                if (*shared) (*shared)(std::nullopt);
                return;
            }
            if (*shared) (*shared)(std::move(list));
        },
        [shared](const RequestError&) {
            if (*shared) (*shared)(std::nullopt);
        },
        retries);
}

void ProxyManager::SaveAllDataToServer() {
    // The uploads share one address, so the request queue sends them one after another; their
    // differing names keep them from replacing each other.
    for (const std::string& key : UserDataKeys()) UploadMarked(key);
}

bool ProxyManager::HasLocalUserData() {
    return std::any_of(UserDataKeys().begin(), UserDataKeys().end(),
                       [](const std::string& key) { return BaseProxy::StoredText(key).has_value(); });
}

// A missing mark reads as 0, which means the save counts as sent.
bool ProxyManager::IsUnsent(std::string_view key) { return KeyValueStore::Instance().GetInt(UnsentKey(key), 0) != 0; }

void ProxyManager::MarkUnsent(std::string_view key) { KeyValueStore::Instance().SetInt(UnsentKey(key), 1); }

// Example: text A is sent, text B is stored, then A is acknowledged. The stored text is no longer
// A, so the mark stays and B still counts as unsent.
void ProxyManager::ClearUnsentIfCurrent(std::string_view key, const std::string& acknowledgedText) {
    // A newer text written since this one left keeps its mark until its own upload lands.
    if (KeyValueStore::Instance().GetText(key, "") != acknowledgedText) return;
    KeyValueStore::Instance().Delete(UnsentKey(key));
}

std::vector<std::string> ProxyManager::WriteDownloaded(const std::vector<UserData>& entries) {
    std::vector<std::string> written;
    for (const UserData& entry : entries) {
        // An empty text or "{}" means the server has no save, and writing it would wipe the
        // device's copy.
        if (entry.key.empty() || entry.value.empty() || entry.value == "{}") continue;
        if (!IsMirroredName(entry.key)) {
            Log::Warning("==> download names no save: {}; not written", entry.key);
            continue;
        }
        if (!IsJsonObject(entry.value)) {
            Log::Warning("==> download of {} is no JSON object ({} bytes); not written", entry.key, entry.value.size());
            continue;
        }
        // The mark is read when the answer arrives, not when it was asked for, so a save changed
        // on the device during the download is kept.
        if (IsUnsent(entry.key)) {
            Log::Info("==> {} has changes the server has not acknowledged; the device's copy is kept", entry.key);
            continue;
        }
        KeyValueStore::Instance().SetText(entry.key, entry.value);
        written.push_back(entry.key);
    }
    return written;
}

std::vector<std::string> ProxyManager::WriteAccountSaves(const std::vector<UserData>& entries, bool replaceAll) {
    auto& store = KeyValueStore::Instance();
    std::vector<std::string> written;
    for (const std::string& key : UserDataKeys()) {
        const UserData* found = nullptr;
        // Runs through the whole list without stopping, so for a repeated name the last entry with
        // a text wins.
        for (const UserData& entry : entries)
            if (entry.key == key && !entry.value.empty()) found = &entry;
        if (found && found->value != "{}" && !IsJsonObject(found->value)) {
            Log::Warning("==> sign-in save {} is no JSON object ({} bytes); not written", key, found->value.size());
            // From here a damaged text counts as absent: it leaves the device's save alone, or
            // becomes "{}" when everything is replaced.
            found = nullptr;
        }
        // Without replaceAll a save is written only when the account has one and the device has
        // nothing unsent. With it neither condition matters, since changes of the previous player
        // must not reach the new account.
        if (!replaceAll && (!found || IsUnsent(key))) continue;
        store.SetText(key, found ? found->value : std::string("{}"));
        // The text now comes from the account, so nothing is left to upload. A leftover mark would
        // block later downloads of this save.
        store.Delete(UnsentKey(key));
        written.push_back(key);
    }
    for (const UserData& entry : entries)
        if (!IsMirroredName(entry.key)) Log::Warning("==> sign-in answer names no save; that entry is not written");
    // Puts the new texts and the removed marks into the store's commit before the caller hears
    // which saves were written.
    store.Flush();
    return written;
}

void ProxyManager::SyncAtStart(bool hadLocalToken, bool activationSucceeded, std::function<void()> onReady) {
    // A damaged device copy is set aside first; the server's copy of it is then always asked for.
    std::vector<std::string> damaged;
    for (const std::string& key : UserDataKeys()) {
        const auto text = BaseProxy::StoredText(key);
        std::string why;
        if (text && !ReadsAsSave(key, *text, why)) {
            BaseProxy::KeepDamagedAside(key, *text, why);
            // With the mark left in place, WriteDownloaded would refuse the server's copy that is
            // to replace the damaged one.
            KeyValueStore::Instance().Delete(UnsentKey(key));
            damaged.push_back(key);
        }
    }
    // Collected after the damaged saves lost their marks, so those are in this list too.
    std::vector<std::string> unmarked;
    for (const std::string& key : UserDataKeys())
        if (!IsUnsent(key)) unmarked.push_back(key);

    // The device had progress but no token before this activation, so its saves go up. Only the
    // damaged ones are asked for, as a general download could overwrite that progress.
    if (activationSucceeded && !hadLocalToken && HasLocalUserData()) {
        SaveAllDataToServer();
        Download(damaged, std::move(onReady));
        return;
    }
    // Until a sync has succeeded the device's saves win, whether marked or not.
    if (activationSucceeded && !UserProxy::HasSyncSuccess()) {
        SaveAllDataToServer();
        Log::Info("==> Use local data because last sync failed");
        Download(damaged, std::move(onReady));
        return;
    }
    // Download what the device has no unsent changes of; upload what it has.
    for (const std::string& key : UserDataKeys())
        if (IsUnsent(key)) UploadMarked(key);
    // Runs after a failed activation too; the request then fails or is answered, and onReady
    // follows either way. When every save is marked the list is empty and onReady runs at once.
    Download(unmarked, std::move(onReady));
}

void ProxyManager::Attach() {
    static SaveSystem system;
    // Removing it first keeps a repeated Attach from entering the same system twice.
    World::Instance().RemoveSystem(&system);
    World::Instance().AddSystem(kSaveOrder, &system);
}

void ProxyManager::ClearForTests() {
    std::lock_guard lock(m_lock);
    m_ProxyMap.clear();
    hasInited = false;
}

} // namespace brindle
