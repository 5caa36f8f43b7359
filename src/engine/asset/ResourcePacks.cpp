/*
 * Decides for each listed pack whether the shipped or the downloaded copy serves, fetches those
 * neither store supplies, and hands out asset bytes. A check rebuilds registrations and candidates
 * from the lists; an update run copies the candidates and marks each registration ready as its
 * pack is installed; reads go from asset path to pack name to registration to loaded bytes. Both
 * folders must be set before a list is read, and a check must precede an update. Private methods
 * take no lock and rely on the caller holding m_mutex, which is recursive because callbacks run
 * under it and may call back in.
 */
#include "engine/asset/ResourcePacks.h"

#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/pack/PackCompression.h"
#include "engine/pack/PackHash.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace brindle {

namespace {

constexpr std::string_view kVersionListStem = "GameFrameworkVersion";
constexpr std::string_view kStopped = "the update was stopped";

// Gives -1 when the size cannot be had, so a missing file never equals a listed length of zero or
// more.
int64_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// A missing file gives nullopt quietly, since a store without downloads has no list yet; a file
// that is there but does not parse also logs a warning.
std::optional<packs::VersionList> ReadListFile(const std::string& path) {
    auto text = FileIo::Read(path);
    if (!text) return std::nullopt;
    std::string error;
    auto list = packs::ReadVersionList(*text, &error);
    if (!list) Log::Warning("==> the version list {} does not read: {}", path, error);
    return list;
}

} // namespace

// State of one update from UpdateResources to its completion. It lives in m_update, and callbacks
// compare that pointer with the run they began with to learn whether it is still theirs.
struct ResourcePacks::UpdateRun {
    DoneCallback done;
    // The packs this run fetches, as the check that started it found them: a later check
    // re-registers everything but never changes what a running try refers to.
    std::vector<packs::PackRecord> packs;
    // Position in packs of the one being fetched; it moves on after a success or after the last
    // failed try, never between tries.
    size_t index = 0;
    // Zero means no request is under way, so StopUpdateResources has nothing to cancel.
    Http::RequestId request = 0;
    uint64_t attempt = 0;   // bumped by every try, so a late answer of an earlier one is dropped
    // One pack that used up its tries makes the whole run end as failed, though the packs after it
    // are still fetched.
    bool anyFailed = false;
    std::string lastError;
};

ResourcePacks& ResourcePacks::Instance() {
    static ResourcePacks packs;
    return packs;
}

// Addresses are built as prefix, slash, file name, so trailing slashes are dropped here: "a\b\\"
// becomes "a/b".
void ResourcePacks::SetUpdatePrefixUri(std::string uri) {
    std::lock_guard lock(m_mutex);
    std::replace(uri.begin(), uri.end(), '\\', '/');
    while (!uri.empty() && uri.back() == '/') uri.pop_back();
    m_prefix = std::move(uri);
}

// Any source but ReadOnly maps to the read-write folder, so callers must settle the source first.
std::string ResourcePacks::StorePath(Source source, const packs::PackRecord& record) const {
    return (source == Source::ReadOnly ? m_readOnlyPath : m_readWritePath) + "/" + record.FileName();
}

// Needs only the shipped list. Without it the method returns false before touching the
// registrations, and m_initialized keeps its value. Downloaded packs are not looked at here; they
// come into play with the first check.
bool ResourcePacks::InitResources() {
    std::lock_guard lock(m_mutex);
    m_readOnly = ReadListFile(m_readOnlyPath + "/" + std::string(packs::kReadOnlyListName));
    if (!m_readOnly) {
        Log::Error("the read-only store {} has no readable {}", m_readOnlyPath, packs::kReadOnlyListName);
        return false;
    }
    m_initialized = true;
    // Until a check says otherwise, what the game ships is what it reads.
    m_entries.clear();
    m_assetPack.clear();
    for (const packs::PackRecord& record : m_readOnly->packs) {
        m_entries[record.name] = {record, Source::ReadOnly, true};
        for (const std::string& asset : record.assets) m_assetPack[asset] = record.name;
    }
    return true;
}

// ---- The remote list ----------------------------------------------------------------------------

bool ResourcePacks::HasReadWriteVersionList() const {
    std::lock_guard lock(m_mutex);
    return FileIo::Exists(m_readWritePath + "/" + std::string(packs::kRemoteListName));
}

// Reads the list from disk each time instead of using m_remote, so it also answers before any
// check. The versions must be equal: with 12 installed, asking for 11 gives false. A missing or
// unreadable list is not current either.
bool ResourcePacks::VersionListIsCurrent(int32_t internalResourceVersion) const {
    std::lock_guard lock(m_mutex);
    auto list = ReadListFile(m_readWritePath + "/" + std::string(packs::kRemoteListName));
    return list && list->internalResourceVersion == internalResourceVersion;
}

int32_t ResourcePacks::LastInternalResourceVersion() const {
    std::lock_guard lock(m_mutex);
    auto list = ReadListFile(m_readWritePath + "/" + std::string(packs::kRemoteListName));
    return list ? list->internalResourceVersion : 0;
}

// Accepts the list in stages: sign of the figures, compressed size and hash, inflated size and
// hash, then parsing. Only after all of them is the plain text written and m_remote replaced, so a
// refused list changes neither the file nor the one in memory. Registrations stay as they are
// until the next check evaluates the new list.
bool ResourcePacks::InstallVersionList(std::string_view compressed, int32_t length, uint32_t hashCode, int32_t compressedLength,
                                       uint32_t compressedHashCode, std::string* error, std::string_view from) {
    std::lock_guard lock(m_mutex);
    auto fail = [&](std::string why) {
        if (error) *error = why;
        if (from.empty()) Log::Error("==> the version list was not installed: {}", why);
        else Log::Error("==> the version list {} was not installed: {}", from, why);
        return false;
    };
    // Both figures are signed but length is cast to size_t below, where a negative one would turn
    // into a huge size.
    if (length < 0 || compressedLength < 0) return fail("the record's list figures are negative");
    if (static_cast<int64_t>(compressed.size()) != compressedLength || packs::Hash32(compressed) != compressedHashCode)
        return fail(fmt::format("compressed {} bytes hash {:08x}, listed {} bytes hash {:08x}", compressed.size(),
                                packs::Hash32(compressed), compressedLength, compressedHashCode));
    auto plain = packs::Inflate(compressed, static_cast<size_t>(length));
    if (!plain || static_cast<int64_t>(plain->size()) != length || packs::Hash32(*plain) != hashCode)
        return fail(fmt::format("it does not inflate to the listed {} bytes with hash {:08x}", length, hashCode));
    std::string why;
    auto list = packs::ReadVersionList(*plain, &why);
    if (!list) return fail("it does not read: " + why);
    std::error_code ec;
    std::filesystem::create_directories(m_readWritePath, ec);
    if (!FileIo::WriteAtomic(m_readWritePath + "/" + std::string(packs::kRemoteListName), *plain))
        return fail("it could not be written");
    m_remote = std::move(list);
    return true;
}

void ResourcePacks::UpdateVersionList(int32_t length, uint32_t hashCode, int32_t compressedLength, uint32_t compressedHashCode,
                                      DoneCallback done) {
    std::lock_guard lock(m_mutex);
    const std::string url = m_prefix + "/" + packs::HashedFileName(kVersionListStem, "dat", hashCode);
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.progress = [compressedLength, url](int64_t received, int64_t) {
        if (received > compressedLength) Log::Warning("==> {} sends more than its listed {} bytes", url, compressedLength);
    };
    // The answer takes the lock itself because it arrives after this call has released it.
    // InstallVersionList then locks again on the same thread, which the recursive mutex allows.
    // Whether the answer failed or was refused, done is called once with the reason.
    Http::Send(std::move(request), nullptr,
               [this, url, length, hashCode, compressedLength, compressedHashCode, done = std::move(done)](const HttpResponse& response) {
                   std::lock_guard lock(m_mutex);
                   if (!response.Ok()) {
                       const std::string error = response.error.empty() ? fmt::format("HTTP {}", response.status) : response.error;
                       Log::Warning("==> the version list {} did not come: {}", url, error);
                       done(false, error);
                       return;
                   }
                   std::string error;
                   const bool ok = InstallVersionList(response.body, length, hashCode, compressedLength, compressedHashCode, &error, url);
                   done(ok, error);
               });
}

// ---- Checks -------------------------------------------------------------------------------------

void ResourcePacks::SetFilter(std::vector<std::string> names, std::vector<std::string> passNames) {
    std::lock_guard lock(m_mutex);
    m_filter = std::move(names);
    m_passFilter = std::move(passNames);
}

// The shipped list is kept once read, while the two lists in the read-write store are read anew
// because installs rewrite them. A list that is missing becomes nullopt, which Evaluate treats as
// empty or replaces with another.
void ResourcePacks::ReadLists() {
    if (!m_readOnly) m_readOnly = ReadListFile(m_readOnlyPath + "/" + std::string(packs::kReadOnlyListName));
    m_readWrite = ReadListFile(m_readWritePath + "/" + std::string(packs::kReadWriteListName));
    m_remote = ReadListFile(m_readWritePath + "/" + std::string(packs::kRemoteListName));
}

void ResourcePacks::CheckResources(const CheckCallback& callback) {
    std::lock_guard lock(m_mutex);
    ReadLists();
    const PackCheckResult result = Evaluate({});
    if (callback) callback(result);
}

void ResourcePacks::CheckResourcesHotBoot(const CheckCallback& callback) {
    std::lock_guard lock(m_mutex);
    // The running update must end before Evaluate rebuilds the candidates and registrations it
    // works towards. Its completion is called with a failure inside this call.
    StopUpdateResources();
    if (!m_readOnly && !m_remote) ReadLists();
    else m_readWrite = ReadListFile(m_readWritePath + "/" + std::string(packs::kReadWriteListName));
    const PackCheckResult result = Evaluate({});
    if (callback) callback(result);
}

// Serves a repair: the packs named by damaged lose their claim to be current and become candidates
// again, even though their size and listed content still match. An empty damaged marks nothing.
void ResourcePacks::CheckErrResources(std::string_view damaged, const CheckCallback& callback) {
    std::lock_guard lock(m_mutex);
    StopUpdateResources();
    if (!m_readOnly && !m_remote) ReadLists();
    else m_readWrite = ReadListFile(m_readWritePath + "/" + std::string(packs::kReadWriteListName));
    const PackCheckResult result = Evaluate(damaged);
    if (callback) callback(result);
}

// Rebuilds every registration from the lists in memory. The remote list says what is wanted, or
// the shipped list when there is no remote one; with neither, nothing is registered. For each pack
// the shipped copy is tried first, then the downloaded one, and what is left becomes a candidate
// if the filter lets it. Candidates are registered too, as not ready, so PackOf knows their assets
// before they can be read.
PackCheckResult ResourcePacks::Evaluate(std::string_view damaged) {
    PackCheckResult result;
    m_entries.clear();
    m_assetPack.clear();
    m_candidates.clear();
    static const packs::VersionList kNone;
    const packs::VersionList& wanted = m_remote ? *m_remote : m_readOnly ? *m_readOnly : kNone;
    const packs::VersionList& shipped = m_readOnly ? *m_readOnly : kNone;
    const packs::VersionList& downloaded = m_readWrite ? *m_readWrite : kNone;
    for (const packs::PackRecord& record : wanted.packs) {
        // Starts as not ready with no source; a candidate keeps these values until FinishPack
        // installs its pack.
        Entry entry{record, Source::None, false};
        const packs::PackRecord* ro = shipped.Find(record.name);
        const packs::PackRecord* rw = downloaded.Find(record.name);
        // Matches any part of the name: "art" marks both "art" and "chart". The mark is consulted
        // only for the downloaded copy, so a matching shipped pack stays ready.
        const bool markedDamaged = !damaged.empty() && record.name.find(damaged) != std::string::npos;
        if (ro && ro->SameContent(record)) {
            entry.source = Source::ReadOnly;
            entry.ready = true;
        } else if (rw && rw->SameContent(record) && !markedDamaged && FileSize(StorePath(Source::ReadWrite, record)) == record.length) {
            entry.source = Source::ReadWrite;
            entry.ready = true;
        } else if (m_filter.empty() || std::find(m_filter.begin(), m_filter.end(), record.name) != m_filter.end()) {
            // The totals count candidates alone. Two packs of 100 and 50 bytes, compressed to 40
            // and 30, give a count of 2, a length of 150 and a compressed length of 70.
            m_candidates.push_back(record);
            ++result.updateCount;
            result.totalLength += record.length;
            result.totalCompressedLength += record.compressedLength;
        } else {
            continue;   // outside the filter: unregistered until a check includes it
        }
        // An asset listed by several packs belongs to the last of them in list order, since each
        // assignment replaces the one before.
        for (const std::string& asset : record.assets) m_assetPack[asset] = record.name;
        m_entries[record.name] = std::move(entry);
    }
    m_initialized = true;
    return result;
}

void ResourcePacks::Reset() {
    std::lock_guard lock(m_mutex);
    StopUpdateResources();
    m_entries.clear();
    m_assetPack.clear();
    m_candidates.clear();
    m_filter.clear();
    m_passFilter.clear();
    m_remote.reset();
    m_readWrite.reset();
    m_readOnly.reset();
    // Resident packs survive the reset. erase returns the next iterator, so the loop must not
    // advance past it again.
    for (auto it = m_loaded.begin(); it != m_loaded.end();) it = it->second.resident ? std::next(it) : m_loaded.erase(it);
}

bool ResourcePacks::ResourceIsReady(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(name);
    return it != m_entries.end() && it->second.ready;
}

// The pointer leads into m_entries and outlives the lock, but not the next check, InitResources or
// Reset, which clear the map. Copy the record to keep it longer.
const packs::PackRecord* ResourcePacks::Registered(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second.record;
}

// ---- The updater --------------------------------------------------------------------------------

int ResourcePacks::AddListener(PackUpdateListener listener) {
    std::lock_guard lock(m_mutex);
    m_listeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

void ResourcePacks::RemoveListener(int id) {
    std::lock_guard lock(m_mutex);
    m_listeners.erase(id);
}

// Walks a copy, so listeners may be added or removed during the calls. The lookup in m_listeners
// skips one that an earlier listener removed in the same round; one added meanwhile is first
// called at the next event.
void ResourcePacks::Fire(const std::function<void(PackUpdateListener&)>& call) {
    auto listeners = m_listeners;   // a listener may remove itself
    for (auto& [id, listener] : listeners)
        if (m_listeners.contains(id)) call(listener);
}

// Stopping first lets the earlier run report its failure before the new run exists. With no
// candidates, done is called with true before this method returns.
void ResourcePacks::UpdateResources(DoneCallback done) {
    std::lock_guard lock(m_mutex);
    StopUpdateResources();
    m_update = std::make_unique<UpdateRun>();
    m_update->done = std::move(done);
    m_update->packs = m_candidates;
    StartNext();
}

void ResourcePacks::StopUpdateResources() {
    std::lock_guard lock(m_mutex);
    if (!m_update) return;
    if (m_update->request) Http::Cancel(m_update->request);
    // A stopped run did not finish: its completion hears so as a failure, or whoever waits on it
    // (a chapter download, a repair) would wait for ever.
    auto run = std::move(m_update);
    // m_update is already empty here, so the completion may start another update without this call
    // disturbing it.
    if (run->done) run->done(false, std::string(kStopped));
}

// Fetches the pack at index with a fresh count of tries, or ends the run when index has passed the
// last pack.
void ResourcePacks::StartNext() {
    if (!m_update) return;
    if (m_update->index >= m_update->packs.size()) {
        EndUpdate(!m_update->anyFailed, m_update->lastError);
        return;
    }
    TryPack(m_update->index, 0);
}

// Begins one try; attempt counts from 0, so a retryCount of 2 allows tries 0, 1 and 2. Listeners
// get a start event for every try, not just the first.
void ResourcePacks::TryPack(size_t index, int attempt) {
    // A copy, because a listener may stop the update during Fire and destroy the run that owns the
    // record.
    const packs::PackRecord record = m_update->packs[index];
    const std::string name = record.FileName();
    Fire([&](PackUpdateListener& l) { if (l.start) l.start(name, 0); });
    if (!m_update) return;   // a listener stopped the update
    HttpRequest request;
    request.url = m_prefix + "/" + packs::HashedFileName(record.name, record.extension, record.hashCode);
    request.timeoutSeconds = timeoutSeconds;
    UpdateRun* run = m_update.get();
    const uint64_t serial = ++run->attempt;
    // The pointer is compared first, so a run that has been destroyed is never read. The serial
    // then tells this try from later ones of the same run.
    auto current = [this, run, serial] { return m_update.get() == run && run->attempt == serial; };
    request.progress = [this, run, current, index, attempt, record, name](int64_t received, int64_t) {
        std::lock_guard lock(m_mutex);
        if (!current()) return;
        if (received > record.compressedLength) {
            // More than the list promised: stop reading now rather than fill memory or disk.
            Http::Cancel(run->request);
            HttpResponse cut;
            cut.error = fmt::format("{} sent more than its listed {} bytes", name, record.compressedLength);
            // The made-up response takes the ordinary failure path, with its event and retries.
            // FinishPack raises the serial, so an answer from the cancelled request is dropped.
            FinishPack(index, attempt, cut);
            return;
        }
        Fire([&](PackUpdateListener& l) { if (l.changed) l.changed(name, received); });
    };
    run->request = Http::Send(std::move(request), nullptr, [this, current, index, attempt](const HttpResponse& response) {
        std::lock_guard lock(m_mutex);
        if (!current()) return;
        FinishPack(index, attempt, response);
    });
}

// Ends one try and picks the next step: the following pack after a success, the same pack while
// tries remain, otherwise the following pack with the run marked as failed. Of three packs, if the
// second uses up its tries, the third is still fetched and done gets false with the last error
// recorded.
void ResourcePacks::FinishPack(size_t index, int attempt, const HttpResponse& response) {
    UpdateRun* run = m_update.get();
    run->request = 0;
    ++run->attempt;   // this try is over, whatever else still answers for it
    const packs::PackRecord record = run->packs[index];
    const std::string name = record.FileName();
    std::string error;
    if (!response.Ok()) {
        error = response.error.empty() ? fmt::format("HTTP {}", response.status) : response.error;
        // Recognises an oversized answer by the words TryPack puts into its error, so the two
        // texts must change together. It affects only the log level.
        if (response.error.find("more than its listed") != std::string::npos) Log::Error("==> pack {} refused: {}", name, error);
        else Log::Warning("==> pack {} did not come: {}", name, error);
    } else if (InstallPack(record, response.body, error)) {
        // The pack may have no registration any more if a later check left it out; its file and
        // list entry are installed all the same.
        auto entry = m_entries.find(record.name);
        if (entry != m_entries.end()) {
            entry->second.record = record;
            entry->second.source = Source::ReadWrite;
            entry->second.ready = true;
        }
        Fire([&](PackUpdateListener& l) { if (l.success) l.success(name, record.compressedLength); });
        // A listener may have stopped the run or started another during Fire, and run may then be
        // gone. It must not be touched before this test passes.
        if (m_update.get() != run) return;
        ++run->index;
        StartNext();
        return;
    }
    run->lastError = error;
    Fire([&](PackUpdateListener& l) { if (l.failure) l.failure(name, attempt, retryCount, error); });
    if (m_update.get() != run) return;
    if (attempt < retryCount) {
        TryPack(index, attempt + 1);
        return;
    }
    run->anyFailed = true;
    ++run->index;
    StartNext();
}

// Checks the whole pack in memory before touching the store. The file is then written before the
// list that names it, and m_readWrite changes only after both are on disk. A refusal fills error,
// which FinishPack passes to listeners and treats like a failed download.
bool ResourcePacks::InstallPack(const packs::PackRecord& record, const std::string& compressed, std::string& error) {
    const std::string name = record.FileName();
    auto refuse = [&](std::string why) {
        error = std::move(why);
        Log::Error("==> pack {} refused: {}", name, error);
        return false;
    };
    const uint32_t compressedHash = packs::Hash32(compressed);
    if (static_cast<int64_t>(compressed.size()) != record.compressedLength || compressedHash != record.compressedHashCode)
        return refuse(fmt::format("came {} bytes hash {:08x}, listed {} bytes hash {:08x}", compressed.size(), compressedHash,
                                  record.compressedLength, record.compressedHashCode));
    auto stored = packs::Inflate(compressed, static_cast<size_t>(record.length));
    if (!stored || static_cast<int64_t>(stored->size()) != record.length)
        return refuse(fmt::format("does not inflate to its listed {} bytes", record.length));
    // The listed hash is of the plain content, so binary packs are XORed in a copy. The file gets
    // the bytes as they were inflated, and Load applies the same XOR after reading them.
    std::string plain = *stored;
    if (record.loadType == packs::LoadType::Binary) packs::XorWithKey(plain, record.hashCode);
    if (const uint32_t hash = packs::Hash32(plain); hash != record.hashCode)
        return refuse(fmt::format("content hash {:08x}, listed {:08x}", hash, record.hashCode));
    std::string why;
    if (!packs::PackIndex::Read(plain, &why)) return refuse("does not read: " + why);

    std::error_code ec;
    std::filesystem::create_directories(m_readWritePath, ec);
    // The pack the list names now stays, set aside, until the list naming the new one is written:
    // a list that cannot be written puts it back, so the store's pack and list always agree.
    const std::string path = StorePath(Source::ReadWrite, record);
    const std::string aside = path + ".old";
    bool setAside = false;
    if (FileIo::Exists(path)) {
        std::filesystem::rename(path, aside, ec);
        if (ec) return refuse(fmt::format("the old pack could not be set aside: {}", ec.message()));
        setAside = true;
    }
    auto putBack = [&] {
        if (!setAside) return;
        std::error_code back;
        std::filesystem::rename(aside, path, back);
        if (back) Log::Warning("==> pack {} could not be put back: {}", name, back.message());
    };
    if (!FileIo::WriteAtomic(path, *stored)) {
        putBack();
        return refuse("could not be written");
    }
    // Works on a copy, so a list that cannot be written leaves m_readWrite matching the file on
    // disk.
    packs::VersionList next = m_readWrite ? *m_readWrite : packs::VersionList{};
    if (m_remote) next.internalResourceVersion = m_remote->internalResourceVersion;
    next.Put(record);
    if (!FileIo::WriteAtomic(m_readWritePath + "/" + std::string(packs::kReadWriteListName), packs::WriteVersionList(next))) {
        // The new pack must go before the old one takes its name back; if there was no old one,
        // the store is left without this pack, as before.
        FileIo::Remove(path);
        putBack();
        return refuse("the read-write list could not be written");
    }
    m_readWrite = std::move(next);
    FileIo::Remove(aside);   // also one a kill left behind
    return true;
}

// The run leaves m_update before done is called, so the completion sees no update under way and
// may start one. Candidates are cleared even after failures, so another check is needed before the
// failed packs can be fetched again.
void ResourcePacks::EndUpdate(bool ok, const std::string& error) {
    auto run = std::move(m_update);
    m_candidates.clear();
    if (run->done) run->done(ok, error);
}

// ---- Reading ------------------------------------------------------------------------------------

std::string ResourcePacks::PackOf(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_assetPack.find(path);
    return it == m_assetPack.end() ? std::string() : it->second;
}

// Knowing the asset is not enough: a candidate's assets are mapped too, so the pack must also be
// ready.
bool ResourcePacks::HasAsset(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_assetPack.find(path);
    return it != m_assetPack.end() && ResourceIsReady(it->second);
}

// Returns the cached pack or reads it whole from its store, checking its size and, for a
// downloaded one, its hash. The result points into m_loaded and holds only until that pack is
// erased, so callers use it under the lock. Nothing is cached on failure, so the next read tries
// the disk again.
ResourcePacks::Loaded* ResourcePacks::Load(const Entry& entry) {
    const std::string& name = entry.record.name;
    if (auto it = m_loaded.find(name); it != m_loaded.end()) {
        // A pack replaced since it was loaded is read again; holders keep the old bytes.
        if (it->second.hashCode == entry.record.hashCode && it->second.source == static_cast<int>(entry.source)) return &it->second;
        m_loaded.erase(it);
    }
    const std::string path = StorePath(entry.source, entry.record);
    auto bytes = FileIo::Read(path);
    std::string why = "it is missing";
    if (bytes) {
        if (static_cast<int64_t>(bytes->size()) != entry.record.length) {
            why = fmt::format("{} bytes, listed {}", bytes->size(), entry.record.length);
        } else {
            if (entry.record.loadType == packs::LoadType::Binary) packs::XorWithKey(*bytes, entry.record.hashCode);
            // Downloaded packs are checked against their hash; the shipped ones come with the game.
            if (entry.source == Source::ReadWrite && packs::Hash32(*bytes) != entry.record.hashCode) {
                why = "its hash is not the listed one";
            } else if (auto index = packs::PackIndex::Read(*bytes, &why)) {
                Loaded& loaded = m_loaded[name];
                loaded.bytes = std::make_shared<const std::string>(std::move(*bytes));
                loaded.index = std::move(*index);
                loaded.hashCode = entry.record.hashCode;
                loaded.source = static_cast<int>(entry.source);
                return &loaded;
            }
        }
    }
    // The error names the pack alone: the repair reads the name back out of it.
    Log::Warning("==> pack {} does not read: {}", entry.record.FileName(), why);
    Log::Error("Failed to read data for the AssetPack '{}'.", entry.record.FileName());
    return nullptr;
}

// The first read from a pack loads all of it; later ones only cut out their part. The result is a
// copy, so it stays valid after the pack is unloaded or replaced.
std::shared_ptr<const std::string> ResourcePacks::ReadAsset(std::string_view path) {
    std::lock_guard lock(m_mutex);
    auto pack = m_assetPack.find(path);
    if (pack == m_assetPack.end()) return nullptr;
    auto entry = m_entries.find(pack->second);
    if (entry == m_entries.end() || !entry->second.ready) return nullptr;
    Loaded* loaded = Load(entry->second);
    if (!loaded) return nullptr;
    const packs::PackEntryView* view = loaded->index.Find(path);
    if (!view) return nullptr;
    return std::make_shared<const std::string>(loaded->bytes->substr(view->offset, view->size));
}

// Loads the pack at once if need be, then sets the mark that makes Unload and Reset pass it over.
// False means the pack is not ready or could not be read.
bool ResourcePacks::MakeResident(std::string_view name) {
    std::lock_guard lock(m_mutex);
    auto entry = m_entries.find(name);
    if (entry == m_entries.end() || !entry->second.ready) return false;
    Loaded* loaded = Load(entry->second);
    if (!loaded) return false;
    loaded->resident = true;
    return true;
}

// Paths come in the map's sorted order, and those of packs still waiting for download are left
// out.
std::vector<std::string> ResourcePacks::AssetPaths() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [path, pack] : m_assetPack)
        if (auto it = m_entries.find(pack); it != m_entries.end() && it->second.ready) out.push_back(path);
    return out;
}

bool ResourcePacks::Unload(std::string_view name) {
    std::lock_guard lock(m_mutex);
    auto it = m_loaded.find(name);
    // A use count of 1 is the cache's own reference; a higher one means someone else still holds
    // the bytes.
    if (it == m_loaded.end() || it->second.resident || it->second.bytes.use_count() > 1) return false;
    m_loaded.erase(it);
    return true;
}

} // namespace brindle
