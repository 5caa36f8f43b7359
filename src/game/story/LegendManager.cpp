/*
 * Plans the story as a line of part ids by following each part's next-part link through the story
 * table, and moves the player along that line step by step and part by part. Init has to plan the
 * line before it places the player, because a new player's first part is the front of that line.
 * Reads and changes of progress go through Model(), and the setters end in Save(), so progress
 * made before the user save is loaded stays in the manager's own record. Episode ratings come from
 * the server separately, with defaults for episodes that have none.
 */
#include "game/story/LegendManager.h"

#include "game/playerdata/PlayerDataLinks.h"
#include "game/services/UACManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLegendExtraInfo.h"
#include "game/tables/rows/DRLegendTaskInfo.h"

#include "game/playerdata/RequestManager.h"
#include "game/playerdata/SaveJson.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace brindle {

struct RatingsList {
    std::vector<LegendRatingsData> list;
};
struct CommentBody {
    int episode = 0;
    std::string content;
};
BRINDLE_SAVE_FIELDS(LegendRatingsData, episode, ratedUser, score)
BRINDLE_SAVE_FIELDS(RatingsList, list)
BRINDLE_SAVE_FIELDS(CommentBody, episode, content)

namespace {
constexpr int kFallbackPart = 1;
constexpr std::string_view kRatingsUrl = "/story/ratings";
constexpr int kRatingsRetries = 5;

// A table that is not loaded and one without rows count the same.
bool StoryTableEmpty() {
    const auto* table = DataTables::Main().GetDataTable<DRLegendTaskInfo>();
    return !table || table->Count() == 0;
}

void CheckUac25Event() { UACManager::Instance().CheckUAC25Event(); }
} // namespace

LegendModel& LegendManager::Model() {
    UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr;
    if (user) {
        // The pointer is shared, not the record copied, so what was changed before the save
        // existed carries over. A save that already has a record keeps it, and the own one is then
        // no longer used.
        if (!user->Model().LegendData) user->Model().LegendData = m_ownModel;
        return *user->Model().LegendData;
    }
    return *m_ownModel;
}

void LegendManager::Init() {
    CreateLineConfig();
    LoadLineInfo();
    GetRatings();
}

// Planning resumes at the last planned part, so parts added to the table later extend a saved line
// instead of rebuilding it.
void LegendManager::CreateLineConfig() {
    const auto& line = Model().LegendConfig;
    AddLineConfig(line.empty() ? 0 : line.back());
}

// The start part itself is not added, only those after it: a line ending in 3 continues with the
// part that 3 names next.
void LegendManager::AddLineConfig(int startPart) {
    if (StoryTableEmpty()) {
        // The story ships later; until then the line stays empty.
        Log::Warning("story: the story table is empty, so the planned line stays empty");
        return;
    }
    auto row = GetLegendPart(startPart);
    std::set<int> visited;
    while (row && !IsLastPart(row.get())) {
        // Recorded before the check below, so a part naming itself as next is caught too. With 1,
        // 2, 3 and back to 2, the walk stops at 3.
        visited.insert(row->Id());
        const int next = NextOnBranch(*row);
        auto nextRow = _GetLegendPart(next);
        // A chain that names a missing part or comes back on itself would never end.
        if (!nextRow) {
            Log::Error("story: part {} names the missing next part {}; the line stops there", row->Id(), next);
            return;
        }
        if (visited.contains(next)) {
            Log::Error("story: part {} comes back to part {}; the line stops there", row->Id(), next);
            return;
        }
        row = nextRow;
        AddLegendConfig(row->Id());
    }
}

// A saved part below 1 means none was reached yet; SwitchNextPart then finds no such id in the
// line and takes its front. With an empty line nothing is placed and CurPartInfo stays unset.
void LegendManager::LoadLineInfo() {
    if (Model().PartID < 1) SwitchNextPart();
    else UpdateLegendLine(Model().PartID);
}

void LegendManager::GetRatings() {
    RequestManager::Get(
        std::string(kRatingsUrl),
        [](const std::string& data) {
            // Read into a local list first, so an answer that does not read leaves the earlier
            // ratings in place.
            std::vector<LegendRatingsData> read;
            std::string why;
            if (!ReadRatings(data, read, why)) {
                Log::Warning("story: the episode ratings do not read ({})", why);
                return;
            }
            Instance().ratingsDatas = std::move(read);
        },
        [](const RequestError&) {}, kRatingsRetries);
}

bool LegendManager::ReadRatings(std::string_view dataJson, std::vector<LegendRatingsData>& ratings, std::string& why) {
    RatingsList read;
    // The answer is a bare list while the reader fills named fields, so it is wrapped: [..]
    // becomes {"list":[..]}.
    if (!SaveJson::FromText("{\"list\":" + std::string(dataJson) + "}", read, why)) return false;
    ratings = std::move(read.list);
    return true;
}

// The score is sent as given, without a range check here; complete may be empty.
void LegendManager::Rate(int episode, int score, std::function<void(bool)> complete) {
    const std::string body = SaveJson::ToText(LegendRatingsData{episode, 0, score});
    RequestManager::Post(
        std::string(kRatingsUrl), body,
        [complete](const std::string&) {
            if (complete) complete(true);
        },
        [complete](const RequestError&) {
            if (complete) complete(false);
        });
}

void LegendManager::GetComments(int episode) {
    RequestManager::Get(fmt::format("/story/comments?episode={}", episode), [](const std::string&) {}, [](const RequestError&) {},
                        kRatingsRetries);
}

void LegendManager::Comment(int episode, const std::string& content) {
    CommentBody body{episode, content};
    RequestManager::Post("/story/comments", SaveJson::ToText(body), [](const std::string&) {}, [](const RequestError&) {});
}

// An unknown id is logged and answered with part 1, so callers that must notice a missing part use
// _GetLegendPart. The result can still be null, as with an empty table.
std::shared_ptr<const DRLegendTaskInfo> LegendManager::GetLegendPart(int partID) {
    if (auto row = _GetLegendPart(partID)) return row;
    if (StoryTableEmpty()) return nullptr;
    Log::Error("==> no part : {}", partID);
    return _GetLegendPart(kFallbackPart);
}

std::shared_ptr<const DRLegendTaskInfo> LegendManager::_GetLegendPart(int partID) {
    return DataTables::Main().GetDataRow<DRLegendTaskInfo>(partID);
}

std::shared_ptr<const DRLegendExtraInfo> LegendManager::_GetLegendExtraPart(int partID) {
    return DataTables::Main().GetDataRow<DRLegendExtraInfo>(partID);
}

std::shared_ptr<const DRLegendExtraInfo> LegendManager::GetLegendExtraPartByActID(int actID) {
    const auto* table = DataTables::Main().GetDataTable<DRLegendExtraInfo>();
    if (!table) return nullptr;
    for (const auto& row : table->GetAllDataRows())
        if (row->ActivityID() == actID) return row;
    return nullptr;
}

int LegendManager::IndexOfLegendConfig(int partId) {
    const auto& line = Instance().Model().LegendConfig;
    const auto found = std::find(line.begin(), line.end(), partId);
    return found == line.end() ? -1 : static_cast<int>(found - line.begin());
}

std::vector<int> LegendManager::GetPartListInConfigBefore(int partId) {
    const int index = IndexOfLegendConfig(partId);
    if (index < 0) return {};
    const auto& line = Instance().Model().LegendConfig;
    return std::vector<int>(line.begin(), line.begin() + index + 1);
}

// Any version other than kSecondBranch follows the first branch.
int LegendManager::NextOnBranch(const DRLegendTaskInfo& row) {
    return Model().LegendVersion == kSecondBranch ? row.NextPartID2() : row.NextPartID1();
}

// Null asks about the current part; when there is none either, the answer is true, while
// IsFirstPart answers false.
bool LegendManager::IsLastPart(const DRLegendTaskInfo* info) {
    if (!info) info = CurPartInfo.get();
    if (!info) return true;
    return NextOnBranch(*info) == kEndOfLine;
}

bool LegendManager::IsFirstPart(const DRLegendTaskInfo* info) {
    if (!info) info = CurPartInfo.get();
    if (!info) return false;
    return info->ParentID1() < 1 && info->ParentID2() < 1;
}

int LegendManager::FindNextId(int partId) {
    const auto& line = Model().LegendConfig;
    if (line.empty()) return -1;
    const int index = IndexOfLegendConfig(partId);
    if (index < 0) return line.front();
    return index + 1 < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(index + 1)] : -1;
}

// Both the first part and an unlisted one give -1.
int LegendManager::FindPreId(int partId) {
    const int index = IndexOfLegendConfig(partId);
    return index >= 1 ? Model().LegendConfig[static_cast<std::size_t>(index - 1)] : -1;
}

std::string LegendManager::GetLegendVersion() { return std::to_string(Model().LegendVersion); }

std::string LegendManager::GetCurTaskPath() const {
    return CurPartInfo ? CurPartInfo->GetTaskPath(const_cast<LegendManager*>(this)->Model().LegendStatus) : std::string();
}

std::string LegendManager::GetCurPartAssetPath() const {
    return CurPartInfo ? CurPartInfo->GetPartAssetPath(const_cast<LegendManager*>(this)->Model().LegendStatus) : std::string();
}

LegendRatingsData LegendManager::GetRatingsData(int episode) const {
    for (const auto& data : ratingsDatas)
        if (data.episode == episode) return data;
    // The default score of 40 reads as 4.0 through GetScore.
    return {episode, kDefaultRatedUsers, kDefaultScore};
}

void LegendManager::UpdateLegendLine(int partID) {
    CurPartInfo = GetLegendPart(partID);
    // Taken before SetPartID overwrites it. Going from 3 to 5 counts one episode for the task; a
    // first placement, the same part again or a lower id counts none.
    const int saved = Model().PartID;
    if (saved != 0 && saved < partID) PlayerDataLinks::DoTask(kTaskEpisode, 1);
    SetPartID(partID);
    AddLegendHistory(partID);
    PlayerDataLinks::NotifyEvent(Constant::Event::UpdateSettingRedotBtn);
    const auto& history = Model().LegendHistroy;
    // The history already holds this part here, so the last entry but one is used; with fewer than
    // two entries LastPartInfo keeps its value.
    if (history.size() >= 2) LastPartInfo = GetLegendPart(history[history.size() - 2]);
}

void LegendManager::SwitchNextPart() {
    const int next = FindNextId(Model().PartID);
    // At the end of the line, or with no line, the part stays and no event is sent.
    if (next < 1) return;
    UpdateLegendLine(next);
    PlayerDataLinks::NotifyEvent(Constant::Event::SwitchNextPart, {true});
}

// Steps count from 1: a part with three steps goes 1, 2, 3, and the next call moves on to the
// following part at step 1. A step change sends the event without data, a part change sends it
// with true.
void LegendManager::CheckAndSwitchLegendStatus() {
    LegendModel& model = Model();
    const int steps = CurPartInfo ? DRExcelExtend::GetLegendTaskCount(*CurPartInfo) : 0;
    if (model.LegendStatus < steps) {
        ++model.LegendStatus;
        Save();
        PlayerDataLinks::NotifyEvent(Constant::Event::SwitchNextPart);
        return;
    }
    // Reset before the switch, so listeners told of the new part already see its first step.
    model.LegendStatus = 1;
    Save();
    SwitchNextPart();
}

void LegendManager::SetLegendStatus(int status) {
    Model().LegendStatus = status;
    Save();
}

void LegendManager::SetPartID(int id) {
    Model().PartID = id;
    Save();
    CheckUac25Event();
    PlayerDataLinks::CheckUac30Event();
}

// Parts stay in the order they were first reached; reaching one again neither moves it nor saves.
void LegendManager::AddLegendHistory(int storyPartID) {
    auto& history = Model().LegendHistroy;
    if (std::find(history.begin(), history.end(), storyPartID) != history.end()) return;
    history.push_back(storyPartID);
    Save();
}

// Each id stands in the line once, which lets the index lookups give one clear neighbour on either
// side.
void LegendManager::AddLegendConfig(int line) {
    auto& config = Model().LegendConfig;
    if (std::find(config.begin(), config.end(), line) != config.end()) return;
    config.push_back(line);
    Save();
}

void LegendManager::ReplaceLegendHistory(const std::vector<int>& data) {
    Model().LegendHistroy = data;
    Save();
}

// Parts already planned stay in the line; the new branch applies to links followed from now on.
void LegendManager::SetLegendVersion(int version) {
    Model().LegendVersion = version;
    Save();
}

void LegendManager::SetIsAllLegendEnd(bool finish) {
    Model().IsAllLegendEnd = finish;
    Save();
    PlayerDataLinks::NotifyEvent(Constant::Event::AllLegendEnd);
}

// Without a user save nothing is written and the change waits in the own record. The setters call
// Model() first, which makes sure LegendData is set.
void LegendManager::Save() {
    UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr;
    if (!user) return;
    // The same object the save already holds; handing it over schedules the save.
    user->SetLegendData(user->Model().LegendData);
}

} // namespace brindle
