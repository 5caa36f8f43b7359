/*
 * Answers the rig code's questions about skins from the main data tables: a row by id, by path and
 * expression or by hero, the paths to show for a status, and the skeleton holding a hero's skins.
 * Lookups by path or hero scan the rows in table order, so their cost grows with the table. A
 * failed lookup gives null or an empty list, which callers have to check.
 */
#include "game/makeover/rig/SkinHelper.h"

#include "game/core/AssetUtility.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRHeroInfo.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/rig/RigLibrary.h"

namespace brindle {

namespace {
const std::vector<std::shared_ptr<const DRSkinInfo>>& SkinRows() {
    // Lets the function return a reference even when the table is not there; callers then loop
    // over nothing.
    static const std::vector<std::shared_ptr<const DRSkinInfo>> none;
    const auto* table = DataTables::Main().GetDataTable<DRSkinInfo>();
    return table ? table->GetAllDataRows() : none;
}
} // namespace

std::shared_ptr<const DRSkinInfo> SkinHelper::GetSkinInfoById(int skinId) {
    return DataTables::Main().GetDataRow<DRSkinInfo>(skinId);
}

// The result points into the row, so it must not outlive it.
const std::string* SkinHelper::ExpressionPath(const DRSkinInfo& row, LegendHeroStatus status) {
    const int value = static_cast<int>(status);
    // The range test relies on the hit statuses being numbered without strangers between them: a
    // status inserted there would show the angry path too.
    if (value >= static_cast<int>(LegendHeroStatus::angryHit1) && value <= static_cast<int>(LegendHeroStatus::angryHit3_0))
        return &row.AngrySkinPath();
    switch (status) {
    case LegendHeroStatus::laugh: return &row.LaughSkinPath();
    case LegendHeroStatus::serious: return &row.SeriousSkinPath();
    case LegendHeroStatus::shy: return &row.ShySkinPath();
    case LegendHeroStatus::surprised: return &row.SurprisedSkinPath();
    case LegendHeroStatus::angry: return &row.AngrySkinPath();
    case LegendHeroStatus::winks: return &row.WinksSkinPath();
    case LegendHeroStatus::giggles: return &row.GigglesSkinPath();
    case LegendHeroStatus::shock: return &row.ShockSkinPath();
    case LegendHeroStatus::wry: return &row.WrySmileSkinPath();
    case LegendHeroStatus::sad: return &row.SadSkinPath();
    case LegendHeroStatus::scare: return &row.ScareSmileSkinPath();
    default: return nullptr;
    }
}

std::shared_ptr<const DRSkinInfo> SkinHelper::GetSkinInfo(std::string_view skinPath, LegendHeroStatus status) const {
    const auto& rows = SkinRows();
    // Two full passes, so an expression match anywhere beats a plain one. If a path is plain in
    // the first row and the laugh path of the fifth, status laugh returns the fifth.
    for (const auto& row : rows)
        if (const std::string* path = ExpressionPath(*row, status); path && *path == skinPath) return row;
    for (const auto& row : rows)
        if (DRExcelExtend::EqualsSkinPath(*row, skinPath)) return row;
    return nullptr;
}

std::vector<std::string> SkinHelper::GetSkinPathByStatus(const DRSkinInfo& skinInfo, LegendHeroStatus status) {
    // The expression stands in for all the plain paths, so the list then holds that one path. An
    // empty column counts as no expression.
    if (const std::string* path = ExpressionPath(skinInfo, status); path && !path->empty()) return {*path};
    return DRExcelExtend::GetSkinPath(skinInfo);
}

std::vector<std::shared_ptr<const DRSkinInfo>> SkinHelper::GetAllSkinInfo(int heroId) const {
    std::vector<std::shared_ptr<const DRSkinInfo>> rows;
    for (const auto& row : SkinRows())
        if (row->HeroID() == heroId) rows.push_back(row);
    return rows;
}

RigDataPtr SkinHelper::GetSkeletonDataBySkin(const DRSkinInfo& skin) const {
    const auto hero = DataTables::Main().GetDataRow<DRHeroInfo>(skin.HeroID());
    if (!hero || hero->RigPath().empty()) return nullptr;
    return LoadAsset(hero->RigPath());
}

RigDataPtr SkinHelper::GetSkeletonDataBySkin(std::string_view skinPath) const {
    const auto row = GetSkinInfo(skinPath, LegendHeroStatus::normal);
    // A row with hero id 0 is taken to have no owning rig, so the hero table is not asked.
    if (!row || row->HeroID() == 0) return nullptr;
    return GetSkeletonDataBySkin(*row);
}

RigDataPtr SkinHelper::LoadAsset(std::string_view filePath) {
    const std::string path = AssetUtility::GetAsset(filePath);
    // Checked before loading, so a missing rig is logged and comes back as null, which FindSkin
    // treats as skin not found.
    if (!Assets::Instance().Exists(path)) {
        Log::Error("{} is No Exist", path);
        return nullptr;
    }
    return RigLibrary::Get(path);
}

} // namespace brindle
