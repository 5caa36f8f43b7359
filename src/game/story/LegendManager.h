// The player's place in the branching story: the planned line of parts, the current part and the
// step within it, the parts reached, the branch followed and whether the whole line was played.
// Its record is the user save's "LegendData" object itself, so every change here is the save's.
#pragma once

#include "game/core/Singleton.h"
#include "game/playerdata/ProgressModels.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRLegendExtraInfo;
class DRLegendTaskInfo;

// The rating of one episode as the server reports it.
struct LegendRatingsData {
    int episode = 0;
    int ratedUser = 0;
    int score = 0;
    float GetScore() const { return score * 0.1f; }
};

class LegendManager : public Singleton<LegendManager> {
public:
    static constexpr int kEndOfLine = -1;
    static constexpr int kSecondBranch = 2;
    static constexpr int kTaskEpisode = 2;
    static constexpr int kDefaultRatedUsers = 1000;
    static constexpr int kDefaultScore = 40;

    // The shared record: the user save's once it exists, else one of the manager's own.
    LegendModel& Model();
    // The manager's own record, which a first run's user save adopts.
    const std::shared_ptr<LegendModel>& OwnModel() const { return m_ownModel; }
    std::shared_ptr<const DRLegendTaskInfo> CurPartInfo;
    std::shared_ptr<const DRLegendTaskInfo> LastPartInfo;
    std::vector<LegendRatingsData> ratingsDatas;
    bool isReplaying = false;

    void Init();
    void CreateLineConfig();
    void AddLineConfig(int startPart);
    void LoadLineInfo();
    void GetRatings();
    // The episode ratings of a "/story/ratings" answer's data (a list); false with the reason when
    // it does not read.
    static bool ReadRatings(std::string_view dataJson, std::vector<LegendRatingsData>& ratings, std::string& why);
    // The player's rating of an episode (its ShowPartIdx), 10 to 50; complete says whether the
    // server took it.
    void Rate(int episode, int score, std::function<void(bool)> complete);
    void GetComments(int episode);
    void Comment(int episode, const std::string& content);

    static std::shared_ptr<const DRLegendTaskInfo> GetLegendPart(int partID);
    static std::shared_ptr<const DRLegendTaskInfo> _GetLegendPart(int partID);
    static std::shared_ptr<const DRLegendExtraInfo> _GetLegendExtraPart(int partID);
    static std::shared_ptr<const DRLegendExtraInfo> GetLegendExtraPartByActID(int actID);
    static int IndexOfLegendConfig(int partId);
    static std::vector<int> GetPartListInConfigBefore(int partId);
    static void ReplaceLegendHistroy(const std::vector<int>& arr) { Instance().ReplaceLegendHistory(arr); }

    bool IsLastPart(const DRLegendTaskInfo* info);
    bool IsFirstPart(const DRLegendTaskInfo* info);
    int FindNextId(int partId);
    int FindPreId(int partId);
    std::string GetLegendVersion();
    std::string GetCurTaskPath() const;
    std::string GetCurPartAssetPath() const;
    LegendRatingsData GetRatingsData(int episode) const;

    void UpdateLegendLine(int partID);
    void SwitchNextPart();
    void CheckAndSwitchLegendStatus();
    void SetLegendStatus(int status);
    void SetPartID(int id);
    void AddLegendHistory(int storyPartID);
    void AddLegendConfig(int line);
    void ReplaceLegendHistory(const std::vector<int>& data);
    void SetLegendVersion(int version);
    void SetIsAllLegendEnd(bool finish);
    void Save();

private:
    int NextOnBranch(const DRLegendTaskInfo& row);
    std::shared_ptr<LegendModel> m_ownModel = std::make_shared<LegendModel>();
};

} // namespace brindle
