// Small stateless queries over design-table rows: which cells count as empty, numbered
// column groups read as leading lists, id arrays turned into row lists, and the values
// several features compute from one row (a product's shown price, a merge item's weight,
// a makeover task's coin price).
#pragma once

#include "game/tables/ItemData.h"
#include "game/tables/ItemUtils.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class ChangeJsonConfigModel;
class DRActivityInfo;
class DRChangeSets;
class DRDiscoverMatch;
class DRGameTask;
class DRItem;
class DRItemIAP;
class DRLegendExtraInfo;
class DRLegendTaskInfo;
class DRMergeCell;
class DRRabot;
class DRSkinInfo;
class DRSkinPaintInfo;
class DRTaskInfo;

// How a purchase completed outside a buy is granted (ItemIAP's RevType).
enum class PurchaseResumeType : int { Reward = 1, NewbieGift = 2, Vip = 3, GamePass = 4, NpcGift = 5 };

// What the purchase service knows of a product: its price text and number in local money.
struct ProductMetadata {
    std::string localizedPriceString;
    double localizedPrice = 0;
};

class DRExcelExtend {
public:
    using SkinRows = std::vector<std::shared_ptr<const DRSkinInfo>>;

    // Null, no characters, "-1" or "-1.0" exactly.
    static bool IsTableEmpty(const std::string* str);
    static bool IsTableEmpty(std::string_view str);
    // No elements or exactly {-1}.
    static bool IsEmptyArray(const std::vector<int>& arr);

    // Items.
    static ItemWayType GetItemWayType(const DRItem& item);
    static ItemShowStyle GetItemShowStyle(const DRItem& item);
    static bool HasInfiniteTag(const DRItem& item);
    static ItemSprite GetItemSprite(const DRItem& item);
    static ItemSprite GetItemSprite2(const DRItem& item);
    static ItemSprite GetItemSprite(const DRMergeCell& cell);

    // Story parts. The step groups are read by position: their numbers start at 1.
    static int GetLegendTaskCount(const DRLegendTaskInfo& row);
    static int GetLegendTaskCount(const DRLegendExtraInfo& row);
    static int GetLegendCount(const DRLegendExtraInfo& row);
    // The last non-empty task path; none when every one is empty.
    static std::optional<std::string> GetLegendNewStoryTask(const DRLegendTaskInfo& row);
    // The last task path's file name without folder and extension, as a number.
    static int GetLegendNewStorySectionId(const DRLegendTaskInfo& row, int defaultSectionId);
    // One task-file model per leading task path (none where a file does not load), each
    // cached by path for the run.
    static std::vector<std::shared_ptr<const ChangeJsonConfigModel>> GetLegendTaskModelList(const DRLegendExtraInfo& row);

    // Makeover rows.
    static int GetUnlockCost(const DRTaskInfo& task);
    static bool IsNeedCost(const DRSkinInfo& skin);
    static bool HasNeedCostSkin(const DRTaskInfo& task);
    static std::shared_ptr<const DRChangeSets> GetChangeSet(const DRSkinInfo& skin);
    // RemoveBodyType split at ","; none when the cell is empty.
    static std::optional<std::vector<std::string>> GetIncompatibleBodyTypeList(const DRSkinInfo& skin);
    static std::vector<std::string> GetSkinPath(const DRSkinInfo& skin);
    static bool EqualsSkinPath(const DRSkinInfo& skin, std::string_view skinPath);
    static std::vector<int> GetPaintAction(const DRSkinInfo& skin);
    static std::vector<int> GetPaintAction(const DRTaskInfo& task);
    static int GetPaintTargetCount(const DRSkinPaintInfo& paint);
    static int GetPaintToolSkinCount(const DRSkinPaintInfo& paint);

    // Skin id arrays as "SkinInfo" rows, in array order; ids without a row are passed over.
    static SkinRows GetDRSkinInfos(const DRTaskInfo& task);
    static SkinRows GetAddSkinInfos(const DRTaskInfo& task);
    static SkinRows GetAddSkinInfos4Action(const DRTaskInfo& task);
    static SkinRows GetRemoveSkinInfos4PreTask(const DRTaskInfo& task);
    static SkinRows GetRemoveSkinInfos(const DRTaskInfo& task);
    static SkinRows GetRemoveSkinInfos4Action(const DRTaskInfo& task);
    static SkinRows GetPostRemoveSkinInfos(const DRTaskInfo& task);
    static SkinRows GetPostAddSkinInfos(const DRTaskInfo& task);
    static SkinRows GetAddSkinInfos(const DRSkinPaintInfo& paint);
    static SkinRows GetAddTmpSkinInfos(const DRSkinPaintInfo& paint);
    static SkinRows GetRemoveSkinInfos(const DRSkinPaintInfo& paint);

    // Competitions.
    static float GetRabotExpectationScore(const DRRabot& rabot, int step);
    static int GetHighScoreMaxScore(const DRDiscoverMatch& match);
    static std::vector<ItemData> GetHighScoreRewards(const DRDiscoverMatch& match);

    // Store and tasks.
    static std::vector<int> GetIAPProductID(const DRActivityInfo& info);
    // The value of TaskActivity's task kind (1 Login ... 23 CostEnergy).
    static int GetGameTaskType(const DRGameTask& task);
    static PurchaseResumeType GetResumeType(const DRItemIAP& product);
    static std::string GetPrize(const DRItemIAP& product);
    static std::string GetPrize(const DRItemIAP& product, const ProductMetadata* metadata);
    static std::string GetOriginalPrize(const DRItemIAP& product);
    static std::string GetOriginalPrize(const DRItemIAP& product, const ProductMetadata* metadata);

    // Merge cells. GetMergeType is the cell's chain, a merge type value.
    static int GetMergeType(const DRMergeCell& cell);
    static bool IsBuilderAndCanProduct(const DRMergeCell& cell);
    static bool IsGeneratorById(const DRMergeCell& cell, int id);
    static int GetMainMinLimit(const DRMergeCell& cell);
    static int GetMainMaxLimit(const DRMergeCell& cell);
    static int GetViceMinLimit(const DRMergeCell& cell);
    static int GetViceMaxLimit(const DRMergeCell& cell);
    static std::shared_ptr<const DRMergeCell> GetNextNLevel(const std::shared_ptr<const DRMergeCell>& cell, int defalutLv);
    static bool IsImportantItem(const DRMergeCell& cell);
    static bool IsPreImportantItem(const DRMergeCell& cell);
    // Larger task value first: TaskValue(id2) - TaskValue(id1).
    static int SortByTaskValue(int id1, int id2);
};

} // namespace brindle
