// The guide trees of the package: content/<feature>/guides/*.tree, compiled to "Guides/<feature>/".
// A tree with an asset id is named "<Name>#<id>.tree" (the main guide 20001, the merge-board guide
// 20002); a branch file has no id and is pulled in by an include line naming "<feature>/<file>".
#pragma once

#include "framework/BehaviourTreeAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

namespace GuideAssets {

inline constexpr const char* kPackageFolder = "Guides/";

// Reads a tree with the game's node types; includes resolve through `includes`.
std::shared_ptr<const BehaviourTreeAsset> Parse(std::string_view text, std::string shownName,
                                                const BehaviourTreeAsset::IncludeReader& includes,
                                                std::vector<std::string>& errors);
// The package's tree of an asset id; null (each fault logged as a warning) when it is missing or
// does not read.
std::shared_ptr<const BehaviourTreeAsset> LoadAsset(int assetId);

} // namespace GuideAssets

} // namespace brindle
