// The installed emoji set: one JSON file of SVG bodies on a square grid, with aliases that name
// another icon (optionally mirrored). Gives the names it holds and a whole SVG for each.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace brindle {

class EmojiSource {
public:
    static constexpr const char* kIconsFile = "@iconify-json/fluent-emoji/icons.json";

    // Null, with a reason, when the file is missing or malformed.
    // The set is large, so only the drawings of `keep` are kept; every name is known.
    static std::unique_ptr<EmojiSource> Load(const std::filesystem::path& iconsJson, const std::set<std::string>& keep,
                                             std::string& error);
    static std::unique_ptr<EmojiSource> FromJson(std::string_view json, const std::set<std::string>& keep,
                                                 std::string& error);
    // The installed set's version, from its package file (the lock file pins it); empty when absent.
    static std::string Version(const std::filesystem::path& packagesRoot);

    bool Has(std::string_view name) const;
    // A stand-alone SVG of the emoji drawn `pixels` wide (its height in proportion).
    std::optional<std::string> Svg(std::string_view name, int pixels) const;

private:
    struct Icon {
        std::string body;
        double left = 0, top = 0, width = 0, height = 0;
        bool hFlip = false, vFlip = false;
    };
    const Icon* Find(std::string_view name, Icon& scratch) const;

    std::set<std::string, std::less<>> m_names;
    std::map<std::string, Icon, std::less<>> m_icons;
    struct Alias {
        std::string parent;
        bool hFlip = false, vFlip = false;
    };
    std::map<std::string, Alias, std::less<>> m_aliases;
};

} // namespace brindle
