// The base of every save proxy: one named model kept in memory for the run and stored as one JSON
// text in the settings store under the proxy's name. A proxy saves at once on every change, or,
// when it changes often, debounced: each change asks for a save and only the last request within
// 0.3 s of real time writes, with the state of that moment. The debounced saves that come due in
// one frame commit together, so after a crash they are all old or all new. A stored text that cannot be read is
// kept aside as "<name>.damaged" and never overwritten by what is built in its place. While writes
// are frozen (a sign-in that brought another player's saves, a data reset under way) no proxy
// stores or uploads anything, so stale progress in memory cannot land over what replaced it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindle {

class BaseProxy {
public:
    static constexpr std::string_view NAME = "Proxy";
    // Seconds of real time a debounced save waits; time scale 0 does not hold it.
    static constexpr double SAVE_WAIT_TIME = 0.3;
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    explicit BaseProxy(std::string proxyName = {});
    virtual ~BaseProxy() = default;
    BaseProxy(const BaseProxy&) = delete;
    BaseProxy& operator=(const BaseProxy&) = delete;

    const std::string& ProxyName() const { return m_proxyName; }
    // Save requests since the last debounced write; 0 once written.
    int SaveSyncFlag() const { return mSaveSyncFlag; }
    bool HasPendingSave() const { return m_deadline >= 0; }
    // The stored text could not be read this run, and the model was built without it.
    bool IsBuiltFromDamage() const { return m_builtFromDamage; }

    virtual void OnRegister() = 0;
    virtual void OnReloadTable() = 0;
    virtual void OnRemove() {}
    // Commits the settings store; derived proxies write their model first.
    virtual void Save();
    virtual void OnReset() {}

    // Writes a waiting debounced save now (pause, focus loss, quit, restart).
    void FlushPendingSave();
    // Writes a debounced save whose wait has passed; the registry calls it every frame.
    virtual void Tick(double realNow);

    // Stops every proxy write and upload for the rest of the run (or until thawed); waiting
    // debounced writes are dropped when they come due.
    static void FreezeWrites() { s_writesFrozen = true; }
    static void ThawWrites() { s_writesFrozen = false; }
    static bool WritesFrozen() { return s_writesFrozen; }

    // The text a proxy stores under `name`: none when absent, empty or "{}" (a first run).
    static std::optional<std::string> StoredText(std::string_view name);
    // Logs the damage and moves the text to "<name>.damaged", so that it is neither lost nor
    // read again as a save.
    static void KeepDamagedAside(std::string_view name, const std::string& text, const std::string& why);

protected:
    // The model as its compact JSON text (null members left out).
    virtual std::string Serialize() const = 0;
    // Immediate form: serialise, store, commit. `throughFreeze`: the one write a frozen run still
    // makes (the sign-in's login type over the account's record).
    void WriteNow(bool throughFreeze = false);
    // Debounced form: the write happens SAVE_WAIT_TIME after the last request.
    void RequestDebouncedSave();
    // Whether the stored text still waits for the server's acknowledgement, so that a save asked
    // for unchanged sends it again.
    virtual bool HasUnsentText() const { return false; }
    // Runs after the text was put in the store and before the commit, so that what it writes
    // beside the text commits with it (the mirrored saves' unsent marks).
    virtual void BeforeCommit(const std::string& text) {}
    // Runs once a debounced write's text is in the store, before its commit; what it tells the
    // world waits for that commit through KeyValueStore::AfterCommit (the mirrored saves' upload).
    virtual void AfterDebouncedWrite(const std::string& text) {}

    // Reads the stored record with `read`; a text it refuses is kept aside and the proxy marked as
    // built from damage. True when a record was read.
    template <class Read> bool LoadStored(Read&& read) {
        const auto text = StoredText(m_proxyName);
        if (!text) return false;
        std::string why;
        if (read(*text, why)) return true;
        KeepDamagedAside(m_proxyName, *text, why);
        m_builtFromDamage = true;
        return false;
    }

    int mSaveSyncFlag = 0;
    bool m_builtFromDamage = false;

private:
    void WriteDebounced();

    static inline bool s_writesFrozen = false;

    std::string m_proxyName;
    double m_deadline = -1;   // real time of the waiting debounced write; negative: none
};

} // namespace brindle
