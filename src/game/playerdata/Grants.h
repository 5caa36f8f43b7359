// Rewards and purchases that are owed but not yet credited. A claim saves what it pays as an owe
// in the same commit as the mark that stops the reward being offered again, before anything
// flies; the flight's end settles it, and whatever is still owed when a dialog closes, the scene
// is left, the game quits or starts again is settled then. Each owe is one key "Grant.<id>" in
// the settings store, local only, and is credited exactly once, whichever way it is settled.
#pragma once

#include "game/tables/ItemData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

using GrantId = int64_t;

// What an owe will credit.
struct GrantRecord {
    std::vector<ItemData> items;   // cards already drawn, so a settle draws nothing
    bool purchase = false;
    std::string source;
    int sourceNum = 0;             // the analytics number reported with the source (a purchase's price)
    std::string tag;               // names what the owe is for (a grade, a product), for the opener that adopts it
};

class Grants {
public:
    static constexpr std::string_view kKeyPrefix = "Grant.";
    static constexpr std::string_view kDamagedPrefix = "GrantDamaged.";
    static constexpr std::string_view kNextIdKey = "GrantNextId";
    static constexpr GrantId kNone = 0;

    // Saves the owe and commits it at once together with every waiting save, so a mark made just
    // before (a claimed task, a recorded purchase, a raised grade) lands in the same commit.
    static GrantId Owe(GrantRecord record);
    static GrantId Owe(std::vector<ItemData> items, std::string source = {}, bool purchase = false, std::string tag = {});
    // Rewrites the items of an unsettled owe under the same rule; false when it is settled.
    static bool Amend(GrantId id, std::vector<ItemData> items);
    // Credits the owe (an outfit the player already owns as its worth), removes it and commits
    // that with every waiting save. False, and nothing credited, when it is no longer owed.
    static bool Settle(GrantId id);
    // Settles every owe still held; returns how many were credited.
    static int SettleAll();
    // Removes every owe unpaid (the data reset).
    static void RemoveAll();

    static std::optional<GrantRecord> Find(GrantId id);
    static bool IsOwed(GrantId id) { return Find(id).has_value(); }
    static std::vector<GrantId> Owed();
    // The unsettled owes whose tag is `tag`, oldest first.
    static std::vector<GrantId> OwedWithTag(std::string_view tag);
    // The ids named in a comma-separated text, as route keys carry them.
    static std::vector<GrantId> ParseIds(std::string_view text);

    // Settles what is left on quit, before the saves' last write.
    static void Attach();

private:
    static std::string Key(GrantId id);
    static std::optional<GrantRecord> Read(GrantId id);
    static void Write(GrantId id, const GrantRecord& record);
};

} // namespace brindle
