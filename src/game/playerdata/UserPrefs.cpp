#include "game/playerdata/UserPrefs.h"

#include "engine/io/KeyValueStore.h"

namespace brindle {

bool UserPrefs::HasKey(std::string_view key) { return KeyValueStore::Instance().Has(key); }

std::vector<std::string> UserPrefs::SplitCommaList(std::string_view text) {
    std::vector<std::string> tokens(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) tokens.emplace_back();
        else tokens.back().push_back(c);
    }
    return tokens;
}

std::vector<std::string> UserPrefs::GetCollectionAsList(std::string_view key, std::vector<std::string> defaultCollection) {
    const auto stored = KeyValueStore::Instance().GetText(key);
    if (!stored) return defaultCollection;
    if (*stored == EmptyCollectionValue) return {};
    return SplitCommaList(*stored);
}

std::list<std::string> UserPrefs::GetCollectionAsLinkedList(std::string_view key, std::list<std::string> defaultCollection) {
    if (!KeyValueStore::Instance().GetText(key)) return defaultCollection;
    const auto items = GetCollectionAsList(key, {});
    return {items.begin(), items.end()};
}

void UserPrefs::SetCollection(std::string_view key, const std::vector<std::string>& collection) {
    if (collection.empty()) {
        KeyValueStore::Instance().SetText(key, std::string(EmptyCollectionValue));
        return;
    }
    std::string joined;
    for (size_t i = 0; i < collection.size(); ++i) joined += (i ? "," : "") + collection[i];
    KeyValueStore::Instance().SetText(key, std::move(joined));
}

} // namespace brindle
