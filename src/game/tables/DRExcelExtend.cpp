/*
 * Derives answers from the raw columns of table rows: "-1" markers become emptiness checks, id
 * lists become rows, and numbered columns become counts or lists. Small local helpers do the
 * shared work, such as counting filled columns, turning skin ids into rows, and reading the
 * player's save, the current task file and the purchase service. Results are worked out afresh on
 * each call, except for task models, which pass through the cache of StaticDataManager. Missing
 * tables, rows or text mostly give an empty or default result, while the two match score methods
 * throw std::out_of_range when their list is too short.
 */
#include "game/tables/DRExcelExtend.h"

#include "game/makeover/TaskManager.h"

#include "game/store/StoreUtils.h"
#include "game/store/LumoIAPManager.h"

#include "engine/core/Log.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataRowError.h"
#include "game/tables/io/DataTableExtension.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DataRows.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <stdexcept>

namespace brindle {

namespace {

// The number 101 occurs three times in this group with separate meanings: an item id here, a
// CreateBy value in kWardrobe and a Group value in kFirstNormalBuilder. Changing one must not
// carry over to the others.
constexpr int kTimedEnergyId = 101;
constexpr int kPurchaseTierWithSecondCost = 11;
constexpr int kDefaultMinLimit = 2;
constexpr int kDefaultMaxLimit = -1;
constexpr int kWardrobe = 101;
constexpr int kShoesBox = 102;
constexpr int kFirstNormalBuilder = 101;
constexpr int kLastNormalBuilder = 108;
constexpr int kFirstNonElement = 11;

// Both ends count, so groups 101 to 108 are builders. Elements are the groups below 11, which
// leaves 11 to 100 and everything from 109 up as neither.
bool IsNormalBuilder(int mergeType) { return mergeType >= kFirstNormalBuilder && mergeType <= kLastNormalBuilder; }
bool IsNormalElement(int mergeType) { return mergeType < kFirstNonElement; }

// Length of the leading run of non-empty values of a group, read by position.
template <class Row, class Get>
int LeadingNonEmpty(const Row& row, int count, Get get) {
    // Counting stops at the first gap: the columns "a", "", "c" give 1, not 2. The bound is tested
    // before get is called, so no column past count is read.
    int n = 0;
    while (n < count && !get(row, n).empty()) ++n;
    return n;
}

// Keeps the order and the repeats of ids but drops an id that has no row. The result can therefore
// be shorter than the id list, and positions in the two need not match. Every pointer in it is
// non-null, which callers rely on when they dereference.
DRExcelExtend::SkinRows SkinRowsOf(const std::vector<int>& ids) {
    DRExcelExtend::SkinRows rows;
    const auto* table = DataTables::Main().GetDataTable<DRSkinInfo>();
    if (!table) return rows;
    for (int id : ids)
        if (auto row = table->GetDataRow(id)) rows.push_back(std::move(row));
    return rows;
}

// "a/b/12.json" gives "12", and "12.a.json" gives "12.a" because only the last dot counts.
std::string FileNameWithoutExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    // The folders go first, so that a dot in a folder name is not taken for the extension:
    // "v1.2/7" gives "7".
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const std::size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return std::string(path);
}

// The player's purchase level, kept beside the user save ("USER_R_LEVEL").
int UserRLevel() { return UserProxy::UserRLevel(); }
// The section from which a tier-11 player pays the second cost (the user save's r11task).
int R11TaskSection() {
    const UserProxy* user = ProxyManager::userProxy();
    // With no user proxy the starting section is 0, so in GetUnlockCost any current section from 0
    // up reaches it.
    return user ? user->Model().r11task : 0;
}
// The section id of the task manager's current task file; none while there is none.
std::optional<int> CurrentTaskSection() {
    const auto& file = TaskManager::Instance().curJsonModel;
    return file ? std::optional<int>(file->sectionId) : std::nullopt;
}
// Whether the player owns the skin, pending ones counted.
bool OwnsSkin(int skinId) {
    const UserProxy* user = ProxyManager::userProxy();
    return user && user->HasHeroExSkin(skinId, true);
}
std::shared_ptr<const ChangeJsonConfigModel> LoadTaskData(const std::string& path) {
    return ChangeJsonConfigModel::Load(path);
}
// The purchase service's metadata of a product; none before it has answered.
const ProductMetadata* GetProductMetadata(const std::string& productId) {
    return LumoIAPManager::Instance().GetPriceMetadata(productId);
}
// A reward string's items, repeated ids summed.
std::vector<ItemData> GetItems(const std::string& rewards, bool removeRepeat) { return StoreUtils::GetItems(rewards, removeRepeat); }

} // namespace

// The null test has to come first, since the second half dereferences the pointer.
bool DRExcelExtend::IsTableEmpty(const std::string* str) { return !str || IsTableEmpty(std::string_view(*str)); }
// The markers are compared as text. "-1" and "-1.0" count as empty, while "0", "-1.00" or "-1"
// with a space beside it do not.
bool DRExcelExtend::IsTableEmpty(std::string_view str) { return str.empty() || str == "-1" || str == "-1.0"; }
// Only a lone -1 is the empty marker; {-1, 5} is a filled list.
bool DRExcelExtend::IsEmptyArray(const std::vector<int>& arr) { return arr.empty() || (arr.size() == 1 && arr[0] == -1); }

// The cast does not check the number, so a table value without an enumerator comes through
// unchanged and matches no named case.
ItemWayType DRExcelExtend::GetItemWayType(const DRItem& item) { return static_cast<ItemWayType>(item.Type()); }
ItemShowStyle DRExcelExtend::GetItemShowStyle(const DRItem& item) { return static_cast<ItemShowStyle>(item.Style()); }
// Every item of the Time way is tagged except the one with id 101.
bool DRExcelExtend::HasInfiniteTag(const DRItem& item) {
    return GetItemWayType(item) == ItemWayType::Time && item.Id() != kTimedEnergyId;
}
ItemSprite DRExcelExtend::GetItemSprite(const DRItem& item) { return {ItemSprite::Source::ItemAtlas, item.Icon()}; }
ItemSprite DRExcelExtend::GetItemSprite2(const DRItem& item) { return {ItemSprite::Source::ItemAtlas, item.Icon2()}; }
ItemSprite DRExcelExtend::GetItemSprite(const DRMergeCell& cell) {
    return {ItemSprite::Source::MergeElementAtlas, cell.Icon()};
}

int DRExcelExtend::GetLegendTaskCount(const DRLegendTaskInfo& row) {
    return LeadingNonEmpty(row, row.TaskPathCount(), [](const auto& r, int i) -> const std::string& { return r.GetTaskPathAt(i); });
}

int DRExcelExtend::GetLegendTaskCount(const DRLegendExtraInfo& row) {
    return LeadingNonEmpty(row, row.TaskPathCount(), [](const auto& r, int i) -> const std::string& { return r.GetTaskPathAt(i); });
}

int DRExcelExtend::GetLegendCount(const DRLegendExtraInfo& row) {
    return LeadingNonEmpty(row, row.PartAssetPathCount(),
                           [](const auto& r, int i) -> const std::string& { return r.GetPartAssetPathAt(i); });
}

// Searches from the end and so passes over gaps: "a", "", "c" gives "c", although
// GetLegendTaskCount gives 1 for the same row. No value comes back when all the columns are empty.
std::optional<std::string> DRExcelExtend::GetLegendNewStoryTask(const DRLegendTaskInfo& row) {
    for (int i = row.TaskPathCount() - 1; i >= 0; --i)
        if (!row.GetTaskPathAt(i).empty()) return row.GetTaskPathAt(i);
    return std::nullopt;
}

// The section id is the file name of the last filled path: "x/205.json" gives 205. The default is
// returned when the row has no path or the name does not parse as a number.
int DRExcelExtend::GetLegendNewStorySectionId(const DRLegendTaskInfo& row, int defaultSectionId) {
    const auto path = GetLegendNewStoryTask(row);
    if (!path) return defaultSectionId;
    try {
        return DataTableExtension::ParseInt32(FileNameWithoutExtension(*path));
    } catch (const DataRowError&) {
        return defaultSectionId;
    }
}

std::vector<std::shared_ptr<const ChangeJsonConfigModel>> DRExcelExtend::GetLegendTaskModelList(const DRLegendExtraInfo& row) {
    std::vector<std::shared_ptr<const ChangeJsonConfigModel>> models;
    auto& cache = StaticDataManager::Instance();
    const int count = GetLegendTaskCount(row);
    for (int i = 0; i < count; ++i) {
        const std::string& path = row.GetTaskPathAt(i);
        auto model = cache.GetJsonModel(path);
        if (!model) {
            model = LoadTaskData(path);
            // Caching comes before the push below, which moves from model and leaves it null.
            // Later calls can then take the model from the cache instead of loading it again.
            cache.CacheJsonModel(path, model);
        }
        models.push_back(std::move(model));
    }
    return models;
}

// With tier 11 and a starting section of 5, a current section of 5 or more gives the second cost
// and section 4 the ordinary one. Other tiers, and a tier-11 player with no current task file, pay
// the ordinary cost.
int DRExcelExtend::GetUnlockCost(const DRTaskInfo& task) {
    // The section check follows the current task file, whatever task is being priced.
    if (UserRLevel() == kPurchaseTierWithSecondCost) {
        const auto section = CurrentTaskSection();
        if (section && *section >= R11TaskSection()) return task.UnlockCost11R();
    }
    return task.UnlockCost();
}

// A cost of "0" still counts as a cost, because only blank and -1 cells are empty. Pending skins
// count as owned, and without a user proxy nothing is owned, so every skin with a cost needs
// paying.
bool DRExcelExtend::IsNeedCost(const DRSkinInfo& skin) { return !IsTableEmpty(skin.Cost()) && !OwnsSkin(skin.Id()); }

bool DRExcelExtend::HasNeedCostSkin(const DRTaskInfo& task) {
    for (const auto& skin : GetDRSkinInfos(task))
        if (IsNeedCost(*skin)) return true;
    return false;
}

std::shared_ptr<const DRChangeSets> DRExcelExtend::GetChangeSet(const DRSkinInfo& skin) {
    return DataTables::Main().GetDataRow<DRChangeSets>(skin.SetID());
}

// No value means that the cell is blank. Otherwise the pieces are kept exactly as written, neither
// trimmed nor filtered: "a,,b" gives "a", "" and "b".
std::optional<std::vector<std::string>> DRExcelExtend::GetIncompatibleBodyTypeList(const DRSkinInfo& skin) {
    const std::string& cell = skin.RemoveBodyType();
    if (cell.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma; (comma = cell.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(cell.substr(start, comma - start));
    // The loop stores only pieces that end in a comma, so the tail is added here. For a cell
    // without commas that is the whole cell.
    pieces.push_back(cell.substr(start));
    return pieces;
}

// Skips gaps instead of stopping at them: "a", "", "c" gives two paths. An index into the result
// is therefore not always the column number.
std::vector<std::string> DRExcelExtend::GetSkinPath(const DRSkinInfo& skin) {
    std::vector<std::string> paths;
    for (int i = 0; i < skin.SkinPathCount(); ++i)
        if (!skin.GetSkinPathAt(i).empty()) paths.push_back(skin.GetSkinPathAt(i));
    return paths;
}

// The match is exact, case included. An empty skinPath matches any blank column, so callers should
// pass a real path.
bool DRExcelExtend::EqualsSkinPath(const DRSkinInfo& skin, std::string_view skinPath) {
    for (int i = 0; i < skin.SkinPathCount(); ++i)
        if (skin.GetSkinPathAt(i) == skinPath) return true;
    return false;
}

// The first value of 0 or less ends the list, so {3, 0, 5} gives {3}.
std::vector<int> DRExcelExtend::GetPaintAction(const DRSkinInfo& skin) {
    std::vector<int> actions;
    for (int i = 0; i < skin.PaintActionCount() && skin.GetPaintActionAt(i) > 0; ++i) actions.push_back(skin.GetPaintActionAt(i));
    return actions;
}

// Follows the same rule as the skin overload, since for integers >= 1 and > 0 are the same test.
std::vector<int> DRExcelExtend::GetPaintAction(const DRTaskInfo& task) {
    std::vector<int> actions;
    for (int i = 0; i < task.PaintActionCount() && task.GetPaintActionAt(i) >= 1; ++i) actions.push_back(task.GetPaintActionAt(i));
    return actions;
}

int DRExcelExtend::GetPaintTargetCount(const DRSkinPaintInfo& paint) {
    return LeadingNonEmpty(paint, paint.PaintTargetCount(), [](const auto& r, int i) -> const std::string& { return r.GetPaintTargetAt(i); });
}

int DRExcelExtend::GetPaintToolSkinCount(const DRSkinPaintInfo& paint) {
    return LeadingNonEmpty(paint, paint.PaintToolSkinCount(),
                           [](const auto& r, int i) -> const std::string& { return r.GetPaintToolSkinAt(i); });
}

// This and the ten lookups below differ only in the id column they read; SkinRowsOf sets the order
// and the handling of unknown ids for all of them.
DRExcelExtend::SkinRows DRExcelExtend::GetDRSkinInfos(const DRTaskInfo& task) { return SkinRowsOf(task.SkinsArr()); }
DRExcelExtend::SkinRows DRExcelExtend::GetAddSkinInfos(const DRTaskInfo& task) { return SkinRowsOf(task.AddSkinArr()); }
DRExcelExtend::SkinRows DRExcelExtend::GetAddSkinInfos4Action(const DRTaskInfo& task) { return SkinRowsOf(task.AddSkinArr4Action()); }
DRExcelExtend::SkinRows DRExcelExtend::GetRemoveSkinInfos4PreTask(const DRTaskInfo& task) { return SkinRowsOf(task.RemoveSkinArr4Pre()); }
DRExcelExtend::SkinRows DRExcelExtend::GetRemoveSkinInfos(const DRTaskInfo& task) { return SkinRowsOf(task.RemoveSkinArr()); }
DRExcelExtend::SkinRows DRExcelExtend::GetRemoveSkinInfos4Action(const DRTaskInfo& task) { return SkinRowsOf(task.RemoveSkinArr4Action()); }
DRExcelExtend::SkinRows DRExcelExtend::GetPostRemoveSkinInfos(const DRTaskInfo& task) { return SkinRowsOf(task.PostRemoveSkinArr()); }
DRExcelExtend::SkinRows DRExcelExtend::GetPostAddSkinInfos(const DRTaskInfo& task) { return SkinRowsOf(task.PostAddSkinArr()); }
DRExcelExtend::SkinRows DRExcelExtend::GetAddSkinInfos(const DRSkinPaintInfo& paint) { return SkinRowsOf(paint.AddSkinArr()); }
DRExcelExtend::SkinRows DRExcelExtend::GetAddTmpSkinInfos(const DRSkinPaintInfo& paint) { return SkinRowsOf(paint.AddTmpSkinArr()); }
DRExcelExtend::SkinRows DRExcelExtend::GetRemoveSkinInfos(const DRSkinPaintInfo& paint) { return SkinRowsOf(paint.RemoveSkinArr()); }

// The mean of the two scores, times the mean of the two rates as a percentage, times step. Scores
// 100 and 300 with rates 40 and 60 at step 3 give 200 * 100 / 200 * 3 = 300.
float DRExcelExtend::GetRabotExpectationScore(const DRRabot& rabot, int step) {
    const auto& rate = rabot.MatchRate();
    // The two indexed reads below are unchecked, so a shorter list is refused first. Rates after
    // the second are ignored.
    if (rate.size() < 2)
        throw std::out_of_range(fmt::format("Rabot {} has {} match rates; it needs two", rabot.Id(), rate.size()));
    // 32-bit floats in this order, each integer sum converted before it is multiplied.
    const float scores = static_cast<float>(rabot.MinScore() + rabot.MaxScore());
    const float rates = static_cast<float>(rate[0] + rate[1]);
    // Evaluated from left to right; regrouping the factors could change the last bits of the
    // result.
    return scores * 0.5f * rates / 200.0f * static_cast<float>(step);
}

int DRExcelExtend::GetHighScoreMaxScore(const DRDiscoverMatch& match) {
    if (match.ScoreStage().empty())
        throw std::out_of_range(fmt::format("DiscoverMatch {} has no score stages", match.Id()));
    // Takes the last stage without comparing, so it is the maximum only when the table lists the
    // stages in ascending order.
    return match.ScoreStage().back();
}

std::vector<ItemData> DRExcelExtend::GetHighScoreRewards(const DRDiscoverMatch& match) {
    // The three strings are joined before parsing so that an item found in two of them is summed
    // into one entry. Parsing them one by one would leave it listed twice.
    return GetItems(fmt::format("{};{};{}", match.Rewards1(), match.Rewards2(), match.Rewards3()), true);
}

// A blank cell, or one holding just two quote marks, gives {-1}, which IsEmptyArray recognises.
// Quote marks are stripped from each piece, so a cell of "12,13" with its quotes gives 12 and 13.
std::vector<int> DRExcelExtend::GetIAPProductID(const DRActivityInfo& info) {
    const std::string& text = info.IAPProduct();
    if (text.empty() || text == "\"\"") return {-1};
    std::vector<int> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the piece runs to the end of the text, and start then becomes
        // size + 1, which ends the loop.
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string piece = text.substr(start, comma - start);
        // Has to move on before the continue below, or an empty piece would be read again forever.
        start = comma + 1;
        if (piece.empty()) continue;
        std::erase(piece, '"');
        try {
            ids.push_back(DataTableExtension::ParseInt32(piece));
        } catch (const DataRowError&) {
            // A piece that does not parse is logged and left out; the ids around it are kept.
            Log::Error("==> GetIAPProductID : {}", piece);
        }
    }
    return ids;
}

int DRExcelExtend::GetGameTaskType(const DRGameTask& task) { return task.TaskType(); }
PurchaseResumeType DRExcelExtend::GetResumeType(const DRItemIAP& product) {
    return static_cast<PurchaseResumeType>(product.RevType());
}

std::string DRExcelExtend::GetPrize(const DRItemIAP& product) {
    return GetPrize(product, GetProductMetadata(product.ProductId()));
}

// Traced through: "US$1.99" loses its letters and gives "$1.99", "USD 1.99" has no sign left and
// gives "$1.99" from the list, and "CHF 5.00" is unknown to the list and comes back whole. Without
// metadata, or with an empty price string, the table's own price is shown with a dollar sign.
std::string DRExcelExtend::GetPrize(const DRItemIAP& product, const ProductMetadata* metadata) {
    if (metadata && !metadata->localizedPriceString.empty()) {
        // A currency code goes; its symbol and digits stay.
        std::string shown, code;
        for (char c : metadata->localizedPriceString)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) shown += c;
            else code += c;
        // A price written with the code alone ("USD 1.99") would show bare digits: it takes the
        // code's sign, or keeps the code when we know no sign for it.
        const bool hasSign = std::any_of(shown.begin(), shown.end(), [](char c) {
            // Signs such as the euro's are stored in UTF-8 as bytes of 0x80 and above. Where char
            // is signed those bytes are negative, so the comparison needs the cast.
            return static_cast<unsigned char>(c) >= 0x80 || c == '$';
        });
        if (hasSign || code.empty()) return shown;
        static constexpr std::pair<std::string_view, std::string_view> kSigns[] = {
            {"USD", "$"}, {"EUR", "\u20AC"}, {"GBP", "\u00A3"}, {"JPY", "\u00A5"}};
        // Finds where the spaces left behind by the code end, so that the sign stands directly
        // before the digits.
        const size_t digits = shown.find_first_not_of(' ');
        for (const auto& [known, sign] : kSigns)
            if (code == known) return std::string(sign) + (digits == std::string::npos ? std::string() : shown.substr(digits));
        return metadata->localizedPriceString;
    }
    return fmt::format("${}", product.PrizeValue());
}

std::string DRExcelExtend::GetOriginalPrize(const DRItemIAP& product) {
    return GetOriginalPrize(product, GetProductMetadata(product.ProductId()));
}

// Scales the localized price by the table's ratio of original to current price: 10 against 5 with
// a localized price of 4.5 gives "9.00". This form has no currency sign, unlike the one used
// without metadata.
std::string DRExcelExtend::GetOriginalPrize(const DRItemIAP& product, const ProductMetadata* metadata) {
    if (!metadata) return fmt::format("${}", product.OriginalPrize());
    const float ratio = product.OriginalPrize() / product.PrizeValue();
    return fmt::format("{:.2f}", metadata->localizedPrice * static_cast<double>(ratio));
}

int DRExcelExtend::GetMergeType(const DRMergeCell& cell) { return cell.Group(); }

// A builder whose build list is empty or just {-1} does not count.
bool DRExcelExtend::IsBuilderAndCanProduct(const DRMergeCell& cell) {
    return IsNormalBuilder(cell.Group()) && !IsEmptyArray(cell.BBuildIds());
}

bool DRExcelExtend::IsGeneratorById(const DRMergeCell& cell, int id) {
    for (int built : cell.BBuildIds())
        if (built == id) return true;
    return false;
}

// The pair is used only when both values are present. A single value such as {5} is ignored, and
// the limits are then 2 and -1. The three methods below work in the same way.
int DRExcelExtend::GetMainMinLimit(const DRMergeCell& cell) {
    return cell.MainPtLimit().size() >= 2 ? cell.MainPtLimit()[0] : kDefaultMinLimit;
}
int DRExcelExtend::GetMainMaxLimit(const DRMergeCell& cell) {
    return cell.MainPtLimit().size() >= 2 ? cell.MainPtLimit()[1] : kDefaultMaxLimit;
}
int DRExcelExtend::GetViceMinLimit(const DRMergeCell& cell) {
    return cell.VicePtLimit().size() >= 2 ? cell.VicePtLimit()[0] : kDefaultMinLimit;
}
int DRExcelExtend::GetViceMaxLimit(const DRMergeCell& cell) {
    return cell.VicePtLimit().size() >= 2 ? cell.VicePtLimit()[1] : kDefaultMaxLimit;
}

// Climbs one level at a time within the same group and stops where the next level has no row: four
// steps from level 3 in a group that ends at level 5 give level 5. A count of zero or less returns
// the cell itself, and a null cell returns null.
std::shared_ptr<const DRMergeCell> DRExcelExtend::GetNextNLevel(const std::shared_ptr<const DRMergeCell>& cell, int defalutLv) {
    std::shared_ptr<const DRMergeCell> reached = cell;
    const auto* table = DataTables::Main().GetDataTable<DRMergeCell>();
    if (!reached || !table) return reached;
    for (int step = 0; step < defalutLv; ++step) {
        const int group = reached->Group();
        const int level = reached->Level() + 1;
        auto next = table->GetDataRow([&](const DRMergeCell& c) { return c.Group() == group && c.Level() == level; });
        if (!next) break;
        reached = std::move(next);
    }
    return reached;
}

namespace {
// Builders always pass, and groups that are neither builder nor element never do. Elements must be
// above a threshold of 5, or, when created by 101 or 102, of 7 for a main product and 3 otherwise.
// Raising lower by one lets an item pass one level earlier.
bool Exceeds(const DRMergeCell& cell, int lower) {
    if (IsNormalBuilder(cell.Group())) return true;
    if (!IsNormalElement(cell.Group())) return false;
    const bool fromWardrobeOrShoes = cell.CreateBy() == kWardrobe || cell.CreateBy() == kShoesBox;
    int threshold = 5;
    if (fromWardrobeOrShoes) threshold = cell.MainProduct() ? 7 : 3;
    return cell.Level() > threshold - lower;
}
} // namespace

bool DRExcelExtend::IsImportantItem(const DRMergeCell& cell) { return Exceeds(cell, 0); }
// An ordinary element passes from level 5 here and from level 6 in IsImportantItem. Whatever is
// important passes this test too, so ask IsImportantItem first to tell the two apart.
bool DRExcelExtend::IsPreImportantItem(const DRMergeCell& cell) { return Exceeds(cell, 1); }

// A three-way result for descending order: values 10 and 30 give 20, which puts id2 first. An id
// without a row counts as 0. It is not a less-than predicate; for std::sort, test whether the
// result is below zero.
int DRExcelExtend::SortByTaskValue(int id1, int id2) {
    auto value = [](int id) {
        const auto row = DataTables::Main().GetDataRow<DRMergeCell>(id);
        return row ? row->TaskValue() : 0;
    };
    return value(id2) - value(id1);
}

} // namespace brindle
