// The resource manager over content packs. Two stores: the read-only store shipped with the game
// and the read-write store in the data folder, where downloads go. Three lists: the remote list
// (what the content server offers, kept whole in the read-write store), the read-only list and
// the read-write list (what was downloaded, rewritten whole after every pack).
//
// A check compares the remote list with both stores and registers every pack as ready or as an
// update candidate; a chapter filter, when set, leaves outdated packs outside it unregistered.
// The updater downloads the candidates one at a time, with retries and a time-out, and installs a
// pack only when its compressed and plain lengths and hashes are the list's: the pack is written
// whole, then the read-write list naming it. A failure of any kind leaves the old pack and list.
//
// Everything runs on the main thread; answers of checks come inside the call, downloads on the
// frames the network answers.
#pragma once

#include "engine/net/Http.h"
#include "engine/pack/PackFile.h"
#include "engine/pack/VersionList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct PackCheckResult {
    int moved = 0;
    int removed = 0;
    int updateCount = 0;
    int64_t totalLength = 0;
    int64_t totalCompressedLength = 0;
};

// The four update events; each names the pack by its file name ("art.dat").
struct PackUpdateListener {
    std::function<void(const std::string& name, int64_t currentLength)> start;
    std::function<void(const std::string& name, int64_t currentLength)> changed;
    std::function<void(const std::string& name, int64_t compressedLength)> success;
    std::function<void(const std::string& name, int retryCount, int totalRetryCount, const std::string& error)> failure;
};

class ResourcePacks {
public:
    using CheckCallback = std::function<void(const PackCheckResult& result)>;
    using DoneCallback = std::function<void(bool ok, const std::string& error)>;

    static ResourcePacks& Instance();

    void SetReadOnlyPath(std::string folder) { m_readOnlyPath = std::move(folder); }
    void SetReadWritePath(std::string folder) { m_readWritePath = std::move(folder); }
    const std::string& ReadOnlyPath() const { return m_readOnlyPath; }
    const std::string& ReadWritePath() const { return m_readWritePath; }
    // Where the remote list and packs are fetched from; back slashes become forward ones.
    void SetUpdatePrefixUri(std::string uri);
    const std::string& UpdatePrefixUri() const { return m_prefix; }

    // Reads the read-only list and registers every shipped pack as ready; false (with a logged
    // error) when the store has no readable list.
    bool InitResources();
    bool Initialized() const { return m_initialized; }

    // ---- The remote list ----------------------------------------------------------------------
    // True when the read-write store holds a remote list of that internal resource version.
    bool VersionListIsCurrent(int32_t internalResourceVersion) const;
    bool HasReadWriteVersionList() const;
    // Fetches "GameFrameworkVersion.<hash>.dat" from the prefix and installs it.
    void UpdateVersionList(int32_t length, uint32_t hashCode, int32_t compressedLength, uint32_t compressedHashCode,
                           DoneCallback done);
    // Installs a compressed remote list whose figures must be the given ones; written whole.
    // `from` (the request's address, or the shipped file) is named when the list is refused.
    bool InstallVersionList(std::string_view compressed, int32_t length, uint32_t hashCode, int32_t compressedLength,
                            uint32_t compressedHashCode, std::string* error = nullptr, std::string_view from = {});
    // The internal resource version of the installed remote list; 0 without one.
    int32_t LastInternalResourceVersion() const;

    // ---- Checks -------------------------------------------------------------------------------
    void SetFilter(std::vector<std::string> names, std::vector<std::string> passNames = {});
    const std::vector<std::string>& Filter() const { return m_filter; }
    // The full check: reads the remote and read-write lists again.
    void CheckResources(const CheckCallback& callback);
    // The quick re-check over the lists already read.
    void CheckResourcesHotBoot(const CheckCallback& callback);
    // As the quick re-check, with every read-write pack whose name contains `damaged` taken as
    // outdated, so it is fetched again (when inside the filter).
    void CheckErrResources(std::string_view damaged, const CheckCallback& callback);
    // Forgets every registration, list, candidate and loaded pack.
    void Reset();
    bool ResourceIsReady(std::string_view name) const;

    // ---- The updater --------------------------------------------------------------------------
    int AddListener(PackUpdateListener listener);
    void RemoveListener(int id);
    void UpdateResources(DoneCallback done);
    void StopUpdateResources();
    bool Updating() const { return m_update != nullptr; }
    int CandidateCount() const { return static_cast<int>(m_candidates.size()); }
    int retryCount = 2;            // tries after the first, per pack
    float timeoutSeconds = 60.f;   // per try

    // ---- Reading ------------------------------------------------------------------------------
    bool HasAsset(std::string_view path) const;
    // The asset's bytes; null when it is in no ready pack. A pack that cannot be read logs
    // "Failed to read data for the AssetPack '<name>.dat'." (the repair starts from it).
    std::shared_ptr<const std::string> ReadAsset(std::string_view path);
    // The pack holding an asset, or empty.
    std::string PackOf(std::string_view path) const;
    const packs::PackRecord* Registered(std::string_view name) const;
    // Keeps a pack loaded for the run.
    bool MakeResident(std::string_view name);
    // Drops a loaded pack nobody holds; true when it was loaded and is now gone.
    bool Unload(std::string_view name);
    bool IsLoaded(std::string_view name) const {
        std::lock_guard lock(m_mutex);
        return m_loaded.contains(std::string(name));
    }
    // Every asset path of the ready packs.
    std::vector<std::string> AssetPaths() const;

private:
    enum class Source { None, ReadOnly, ReadWrite };
    struct Entry {
        packs::PackRecord record;
        Source source = Source::None;
        bool ready = false;
    };
    struct Loaded {
        std::shared_ptr<const std::string> bytes;   // plain content
        packs::PackIndex index;
        uint32_t hashCode = 0;
        int source = 0;
        bool resident = false;
    };
    struct UpdateRun;

    void ReadLists();
    PackCheckResult Evaluate(std::string_view damaged);
    std::string StorePath(Source source, const packs::PackRecord& record) const;
    Loaded* Load(const Entry& entry);
    void StartNext();
    void TryPack(size_t index, int attempt);
    void FinishPack(size_t index, int attempt, const HttpResponse& response);
    bool InstallPack(const packs::PackRecord& record, const std::string& compressed, std::string& error);
    void Fire(const std::function<void(PackUpdateListener&)>& call);
    void EndUpdate(bool ok, const std::string& error);

    // Worker threads read assets while the main thread checks and installs.
    mutable std::recursive_mutex m_mutex;
    std::string m_readOnlyPath, m_readWritePath, m_prefix;
    bool m_initialized = false;
    std::optional<packs::VersionList> m_remote, m_readOnly, m_readWrite;
    std::vector<std::string> m_filter, m_passFilter;
    std::map<std::string, Entry, std::less<>> m_entries;   // by pack name
    std::map<std::string, std::string, std::less<>> m_assetPack;   // asset path -> pack name
    std::vector<packs::PackRecord> m_candidates;
    std::map<std::string, Loaded, std::less<>> m_loaded;
    std::map<int, PackUpdateListener> m_listeners;
    int m_nextListener = 1;
    std::unique_ptr<UpdateRun> m_update;
};

} // namespace brindle
