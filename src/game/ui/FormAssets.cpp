/*
 * Maps form asset ids to template paths. Register and ScanTemplates fill one static table, which
 * PathOf asks before it falls back to the asset table. IdOfPath gives the scan its ids.
 */
#include "game/ui/FormAssets.h"

#include "game/core/AssetInfo.h"
#include "game/core/AssetTable.h"

#include "engine/io/PackageFiles.h"
#include "engine/io/TemplateLibrary.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <system_error>

namespace brindle {

namespace {

// Built on first use, so registering works even during static initialisation.
std::map<int, std::string>& Table() {
    static std::map<int, std::string> table;
    return table;
}

} // namespace

std::optional<std::string> FormAssets::PathOf(int assetId) {
    if (auto it = Table().find(assetId); it != Table().end()) return it->second;
    // The game's asset table, once the start-up has loaded it.
    if (!AssetTable::HasAnyProvider()) return std::nullopt;
    // An asset without a resource directory yields its bare name, with no leading slash.
    const auto info = AssetTable::AssetInfoByAssetID(assetId);
    if (!info) return std::nullopt;
    return info->ResourceDir().empty() ? info->NameWithoutExtension()
                                       : info->ResourceDir() + "/" + info->NameWithoutExtension();
}

void FormAssets::Register(int assetId, std::string path) { Table()[assetId] = std::move(path); }

void FormAssets::Forget(int assetId) { Table().erase(assetId); }

void FormAssets::ScanTemplates() {
    const std::string root = TemplateLibrary::Instance().Root();
    if (root.empty()) return;
    for (std::string relative : PackageFiles::ListFiles(root)) {
        if (!relative.ends_with(".xml")) continue;
        const int id = IdOfPath(relative);
        if (id <= 0) continue;
        relative.resize(relative.size() - 4);
        // try_emplace keeps an existing entry, so a path registered by hand survives a later scan;
        // Register itself overwrites.
        Table().try_emplace(id, std::move(relative));
    }
}

int FormAssets::IdOfPath(std::string_view path) {
    const size_t hash = path.rfind('#');
    const size_t dot = path.rfind('.');
    const size_t begin = hash == std::string_view::npos ? 0 : hash + 1;
    // A dot before the "#" does not end the id: "a.b#7" gives 7, and
    // "ui/forms/GlobalToast#10001.xml" gives 10001. Without a "#" the digits must start the path.
    const size_t end = dot == std::string_view::npos || dot < begin ? path.size() : dot;
    int id = 0;
    auto [ptr, err] = std::from_chars(path.data() + begin, path.data() + end, id);
    // The whole range must be digits, so "Name#12a.xml" gives 0 and not 12.
    if (err != std::errc{} || ptr != path.data() + end || begin == end) return 0;
    return id;
}

} // namespace brindle
