/*
 * Keeps each owe as one JSON record in the settings store and turns it into credited items later.
 * Owe takes the next id and writes the record, Amend replaces its items, and Settle deletes the
 * record and credits the user save. Reading goes through Read, which moves a record that does not
 * parse under another prefix, so even a lookup can change the store. Owe, Amend and Settle make
 * their changes inside a OneCommit scope. Settling needs the user proxy to exist; until then owes
 * stay where they are.
 */
#include "game/playerdata/Grants.h"

#include "game/playerdata/OneCommit.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/SaveJson.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/StoreUtils.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

constexpr std::string_view kCommitName = "owed grants";
constexpr int kGrantOrder = 840;   // before the saves' quit flush (850) and the store's commit

class GrantSystem : public System {
public:
    void OnQuit() override { Grants::SettleAll(); }
};

// The whole rest of the key must be a positive number: "Grant.12" gives 12, while "Grant.12x",
// "Grant." and "Grant.0" give none.
std::optional<GrantId> IdOfKey(std::string_view key) {
    if (!key.starts_with(Grants::kKeyPrefix)) return std::nullopt;
    key.remove_prefix(Grants::kKeyPrefix.size());
    GrantId id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc() || end != key.data() + key.size() || id <= 0) return std::nullopt;
    return id;
}

std::string ToJson(const GrantRecord& record) {
    nlohmann::json items = nlohmann::json::array();
    for (const ItemData& item : record.items)
        items.push_back({{"id", item.id}, {"num", item.num}, {"cardType", static_cast<int>(item.cardType)}});
    nlohmann::json json = {{"items", std::move(items)}, {"purchase", record.purchase}, {"source", record.source}};
    // Zero and empty values are left out, and FromJson fills the same defaults back in, so the
    // round trip loses nothing.
    if (record.sourceNum != 0) json["sourceNum"] = record.sourceNum;
    if (!record.tag.empty()) json["tag"] = record.tag;
    return json.dump();
}

std::optional<GrantRecord> FromJson(const std::string& text, std::string& why) {
    // Read with the saves' checked numbers: an owe is a save, and 1e300 is no item count.
    const auto json = SaveJson::SortedJson::parse(text, nullptr, false);
    // Parsing runs without exceptions; malformed text yields a discarded value, which is no object
    // and so ends here too.
    if (!json.is_object() || !json.contains("items") || !json["items"].is_array()) {
        why = "not an owe record";
        return std::nullopt;
    }
    GrantRecord record;
    try {
        // An item without "id" or "num" throws, and the catch below refuses the whole record, so
        // an owe is never credited in part. A missing "cardType" reads as -1.
        for (const auto& item : json["items"])
            record.items.emplace_back(item.at("id").get<int>(), item.at("num").get<int>(),
                                      static_cast<ChangeSetGrade>(item.value("cardType", -1)));
        record.purchase = json.value("purchase", false);
        record.source = json.value("source", std::string());
        record.sourceNum = json.value("sourceNum", 0);
        record.tag = json.value("tag", std::string());
    } catch (const nlohmann::json::exception& error) {
        why = error.what();
        return std::nullopt;
    }
    return record;
}

// Moves an owe that does not read out of the way, so it is neither credited nor read again.
void KeepAside(std::string_view key, const std::string& text, const std::string& why) {
    Log::Error("owed grant {} does not read ({}); kept as {}{}", key, why, Grants::kDamagedPrefix,
               key.substr(Grants::kKeyPrefix.size()));
    auto& store = KeyValueStore::Instance();
    // "GrantDamaged." does not start with "Grant.", so the copy is not found by Owed and is left
    // alone by RemoveAll.
    store.SetText(std::string(Grants::kDamagedPrefix) + std::string(key.substr(Grants::kKeyPrefix.size())), text);
    store.Delete(key);
    store.Flush();
}

} // namespace

std::string Grants::Key(GrantId id) { return std::string(kKeyPrefix) + std::to_string(id); }

std::optional<GrantRecord> Grants::Read(GrantId id) {
    const std::string key = Key(id);
    const auto text = KeyValueStore::Instance().GetText(key);
    if (!text) return std::nullopt;
    std::string why;
    auto record = FromJson(*text, why);
    if (!record) KeepAside(key, *text, why);
    return record;
}

// Neither flushes nor opens a commit; the callers hold the OneCommit scope.
void Grants::Write(GrantId id, const GrantRecord& record) { KeyValueStore::Instance().SetText(Key(id), ToJson(record)); }

GrantId Grants::Owe(std::vector<ItemData> items, std::string source, bool purchase, std::string tag) {
    // The record is filled by position, and its field order differs from the parameters: purchase
    // comes before source, and the 0 is sourceNum.
    return Owe(GrantRecord{std::move(items), purchase, std::move(source), 0, std::move(tag)});
}

GrantId Grants::Owe(GrantRecord record) {
    auto& store = KeyValueStore::Instance();
    // With the counter at 7 this owe gets id 7 and 8 is stored. A missing counter or one below 1
    // starts at 1, which keeps ids clear of kNone and acceptable to IdOfKey.
    const GrantId id = std::max<GrantId>(store.GetInt(kNextIdKey, 1), 1);
    OneCommit commit(kCommitName);
    // Counter and record change in the same scope; a record saved without its counter step would
    // be overwritten by the next owe.
    store.SetInt(kNextIdKey, id + 1);
    Write(id, record);
    return id;
}

bool Grants::Amend(GrantId id, std::vector<ItemData> items) {
    auto record = Read(id);
    if (!record) return false;
    OneCommit commit(kCommitName);
    // The items are replaced, not merged; purchase, source, sourceNum and tag stay as they were
    // owed.
    record->items = std::move(items);
    Write(id, *record);
    return true;
}

bool Grants::Settle(GrantId id) {
    // Checked before the record is touched, so an early call leaves the owe in place for a later
    // settle.
    UserProxy* user = ProxyManager::userProxy();
    if (!user) {
        Log::Error("owed grant {} cannot be settled before the user save exists", id);
        return false;
    }
    auto record = Read(id);
    if (!record) return false;
    OneCommit commit(kCommitName);
    // Removed before crediting, so that a listener of the credit settling it again finds nothing.
    KeyValueStore::Instance().Delete(Key(id));
    // The skin filter runs at settling and not when the owe is made, so the stored record keeps
    // the items as they were owed.
    user->AddItems(StoreUtils::GetItemDataWithSkinFilter(record->items), record->purchase, record->source,
                   record->sourceNum);
    return true;
}

int Grants::SettleAll() {
    int settled = 0;
    // Owed returns a copied list, so records may vanish during the loop. An id that a credit's
    // listener has already settled returns false here and is not counted; an owe added meanwhile
    // waits for the next call.
    for (GrantId id : Owed()) settled += Settle(id) ? 1 : 0;
    return settled;
}

void Grants::RemoveAll() {
    auto& store = KeyValueStore::Instance();
    // The id counter "GrantNextId" does not match the prefix and survives, so later owes do not
    // reuse the removed ids.
    for (const std::string& key : store.KeysWithPrefix(kKeyPrefix)) store.Delete(key);
    store.Flush();
}

std::optional<GrantRecord> Grants::Find(GrantId id) { return id > 0 ? Read(id) : std::nullopt; }

std::vector<GrantId> Grants::Owed() {
    std::vector<GrantId> ids;
    for (const std::string& key : KeyValueStore::Instance().KeysWithPrefix(kKeyPrefix)) {
        if (auto id = IdOfKey(key)) ids.push_back(*id);
        else KeepAside(key, KeyValueStore::Instance().GetText(key, ""), "no owe id");
    }
    // Sorted as numbers, because key text would put "Grant.10" before "Grant.9". Ids rise with
    // each owe, so this is also oldest first.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<GrantId> Grants::OwedWithTag(std::string_view tag) {
    std::vector<GrantId> ids;
    for (GrantId id : Owed())
        if (auto record = Read(id); record && record->tag == tag) ids.push_back(id);
    return ids;
}

// Pieces that are not positive whole numbers are skipped without failing the rest: "3, 7,x,0"
// gives 3 and 7. Text order and repeated ids are kept.
std::vector<GrantId> Grants::ParseIds(std::string_view text) {
    std::vector<GrantId> ids;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        GrantId id = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (error == std::errc() && end == piece.data() + piece.size() && id > 0) ids.push_back(id);
        // The last piece has no comma; without this break, npos + 1 would wrap to 0, remove
        // nothing and loop forever.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return ids;
}

void Grants::Attach() {
    // Static, because the world is handed a pointer that must stay valid after this call returns.
    static GrantSystem system;
    World::Instance().AddSystem(kGrantOrder, &system);
}

} // namespace brindle
