// The kinds of badge a view can register. A kind's name is the first half of the badge's key,
// so the names are part of the registry's contract and never change.
#pragma once

#include <cstdint>
#include <string_view>

namespace brindle {

enum class RedDotType : int32_t {
    AlbumCell = 1,
    HomeEntrance = 2,
    StoreTab = 3,
    StoreCell = 4,
    AlbumCellNpc = 5,
    AlbumSubTab = 6,
    MergeHomeEntrance = 7,
};

constexpr std::string_view RedDotTypeName(RedDotType type) {
    switch (type) {
        case RedDotType::AlbumCell: return "AlbumCell";
        case RedDotType::HomeEntrance: return "HomeEntrance";
        case RedDotType::StoreTab: return "StoreTab";
        case RedDotType::StoreCell: return "StoreCell";
        case RedDotType::AlbumCellNpc: return "AlbumCellNpc";
        case RedDotType::AlbumSubTab: return "AlbumSubTab";
        case RedDotType::MergeHomeEntrance: return "MergeHomeEntrance";
    }
    return "Unknown";
}

} // namespace brindle
