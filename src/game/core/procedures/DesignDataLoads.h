// The loads that turn content into game data: the global configuration, the design tables in
// their fixed order and the dictionary of the current language, each counted by its asset path
// and done once its load succeeded. The preload and the table refresh both run them.
//
// A load that fails is logged with its file (and, for a table, the failing row) and shows the
// network-error window; its Retry first drops what the failed load left behind (the half-read
// table, the configuration, or the dictionary, after which the built-in dictionary is read again
// and the line parser is put back), then asks for the load again.
#pragma once
#include "framework/FrameworkEvents.h"
#include "framework/Language.h"
#include "framework/Procedure.h"

#include <functional>

#include <map>
#include <string>
#include <vector>

namespace brindle {

class DesignDataLoads {
public:
    enum class Kind { Config, Table, Dictionary };

    // The table names in load order.
    static const std::vector<std::string_view>& DataTableNames();
    static std::string ConfigAsset();
    static std::string DictionaryAsset();
    static std::string DictionaryAssetOf(Language language);

    // Forgets every flag and failure.
    void Clear();
    // Asks for every load with `requester` as user data. With `resetDictionaryParser` the
    // dictionary is read with the line parser (the built-in XML one may be in the slot).
    void Start(Procedure& requester, bool resetDictionaryParser);
    // Adds a flag the caller sets itself (the refresh's asset table).
    void Expect(const std::string& key) { m_flags[key] = false; }
    void MarkLoaded(const std::string& key);

    // True for the success of a load of this requester; the flag is set.
    bool OnSuccess(const std::string& assetName, const UserData& userData, const Procedure& requester);
    // Logs and shows the window for a failure of this requester's load.
    bool OnFailure(Kind kind, const std::string& name, const std::string& assetName, const std::string& error,
                   const UserData& userData, Procedure& requester);

    bool IsEmpty() const { return m_flags.empty(); }
    bool AllLoaded() const;
    size_t FailureCount() const { return m_failed.size(); }
    // Drops what every failed load left and asks for it again.
    void Retry(Procedure& requester);

    // The error window's texts (built-in dictionary keys).
    static void ShowErrorWindow(std::function<void()> retry);

private:
    struct Failed {
        Kind kind;
        std::string name;
        std::string assetName;
    };
    void Load(Kind kind, const std::string& name, const std::string& assetName, Procedure& requester);

    std::map<std::string, bool> m_flags;
    std::vector<Failed> m_failed;
};

} // namespace brindle
