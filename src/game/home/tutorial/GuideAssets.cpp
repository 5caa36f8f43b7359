/*
 * Turns an asset id into a parsed guide tree: the id gives a path, the bytes at that path give the
 * text, and the parser asks a reader for each included branch, which comes from the same resource
 * component.
 */
#include "game/home/tutorial/GuideAssets.h"

#include "game/core/boot/ResourceExtension.h"

#include "engine/core/Log.h"
#include "framework/GameFramework.h"

namespace brindle {

std::shared_ptr<const BehaviourTreeAsset> GuideAssets::Parse(std::string_view text, std::string shownName,
                                                             const BehaviourTreeAsset::IncludeReader& includes,
                                                             std::vector<std::string>& errors) {
    return BehaviourTreeAsset::Parse(text, std::move(shownName), includes, errors);
}

std::shared_ptr<const BehaviourTreeAsset> GuideAssets::LoadAsset(int assetId) {
    const std::string path = ResourceExtension::PathOf(assetId);
    if (path.empty()) return nullptr;
    ResourceComponent& resources = GameFramework::Instance().Resource();
    const std::shared_ptr<const std::string> text = resources.LoadBytesNow(path);
    if (!text) return nullptr;
    // An include name is relative to the package folder, so "home/a.tree" is looked up as
    // "Guides/home/a.tree"; nullopt tells the parser that no bytes were found.
    auto reader = [&resources](std::string_view name) -> std::optional<BehaviourTreeAsset::Source> {
        const std::string file = std::string(kPackageFolder) + std::string(name);
        const std::shared_ptr<const std::string> bytes = resources.LoadBytesNow(file);
        if (!bytes) return std::nullopt;
        return BehaviourTreeAsset::Source{*bytes, file};
    };
    std::vector<std::string> errors;
    auto asset = Parse(*text, path, reader, errors);
    // Logged whatever the parser returned, and its result is passed on unchanged.
    for (const std::string& error : errors) Log::Warning("[Guide] {}", error);
    return asset;
}

} // namespace brindle
