// Row lookups of the rigs: which skin row a skin name belongs to (by expression), which skin
// names an expression shows, and which skeleton data holds a skin of another hero.
#pragma once

#include "game/makeover/rig/LegendHeroStatus.h"

#include "engine/rig/RigData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRSkinInfo;

class SkinHelper {
public:
    static std::shared_ptr<const DRSkinInfo> GetSkinInfoById(int skinId);
    std::shared_ptr<const DRSkinInfo> GetSkinInfo(int skinId) const { return GetSkinInfoById(skinId); }
    // The row of an expression path for the status, else the row one of whose plain paths it is.
    std::shared_ptr<const DRSkinInfo> GetSkinInfo(std::string_view skinPath, LegendHeroStatus status) const;
    // The expression's path when the row has one, else the row's plain paths.
    static std::vector<std::string> GetSkinPathByStatus(const DRSkinInfo& skinInfo, LegendHeroStatus status);
    std::vector<std::shared_ptr<const DRSkinInfo>> GetAllSkinInfo(int heroId) const;
    // The rig of the hero that owns the row (its hero row's rig path); none when missing.
    RigDataPtr GetSkeletonDataBySkin(const DRSkinInfo& skin) const;
    RigDataPtr GetSkeletonDataBySkin(std::string_view skinPath) const;
    // A rig by package path; logs "<path> is No Exist" when there is none.
    static RigDataPtr LoadAsset(std::string_view filePath);
    // The expression column of a status, or null for the statuses without one.
    static const std::string* ExpressionPath(const DRSkinInfo& row, LegendHeroStatus status);
};

} // namespace brindle
