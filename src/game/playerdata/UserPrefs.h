// Collections of texts kept in one preference as a comma-joined text. An empty collection is
// stored as a marker, so that it reads back as empty rather than as the caller's default.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class UserPrefs {
public:
    // Several characters and a comma, so that no one-item collection can look like it.
    static constexpr std::string_view EmptyCollectionValue = "{,empty,}";

    static bool HasKey(std::string_view key);
    static std::vector<std::string> GetCollectionAsList(std::string_view key, std::vector<std::string> defaultCollection);
    static std::list<std::string> GetCollectionAsLinkedList(std::string_view key, std::list<std::string> defaultCollection);
    static void SetCollection(std::string_view key, const std::vector<std::string>& collection);

    // Splits at commas outside double quotes; tokens are not trimmed and empty ones are kept.
    static std::vector<std::string> SplitCommaList(std::string_view text);
};

} // namespace brindle
