// The collect event: a timed match-3 event that opens by itself from a level on. Each run asks for
// one target, a candy colour or a booster kind, and fills a chain of tasks with what first-time
// wins destroy of it; a task done pays its rewards with the level's own. The run lives in the
// match-3 save and never closes while a level is shown.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/playerdata/Grants.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRCollectionTask;

enum class CollectType : int { None = 0, Puzzle = 1, Booster = 2 };

class CollectActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 9;
    static constexpr int kLevelsAfterClose = 3;   // a new run opens more than this many levels on
    static constexpr int kColours[] = {4, 0, 1, 5};        // red, blue, green, yellow
    static constexpr int kBoosters[] = {11, 12, 13, 14};   // the board's rockets, bomb and firework

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::Collect; }
    bool IsEnabled() const override;
    int RemainTime() const override;
    void Initial() override;
    void Activate() override;
    void Close() override;
    void Update() override;
    void CheckActivity() override;
    bool CheckEndActivity() override;

    int CurrentCollectType() const;
    int CurrentColor() const;
    int CurrentBooster() const;
    const std::vector<std::shared_ptr<const DRCollectionTask>>& CollectTasks() const;
    int MaxIndex() const { return static_cast<int>(CollectTasks().size()); }
    std::shared_ptr<const DRCollectionTask> CurrentTask() const;
    void SwitchNextTask();
    // The target's picture: the candy of the colour, or the booster's item icon (a sprite name).
    std::string GetCollectSprite() const;

    // Adds a level's count to the run and answers the tasks it completed, in order; the run is
    // saved. With `levelGrant`, the owe of the level's rewards, the tasks' rewards are added to
    // that owe in the same commit, so a kill before the claim pays them once.
    std::vector<std::shared_ptr<const DRCollectionTask>> GetRewardTasks(int collectNumInOneGame, GrantId levelGrant = Grants::kNone);
    // The same for a caller with no owe of its own: the tasks' rewards are owed in the commit that
    // advances the run; the answer's grant is that owe (kNone when nothing was completed).
    struct OwedTasks {
        std::vector<std::shared_ptr<const DRCollectionTask>> tasks;
        GrantId grant = Grants::kNone;
    };
    OwedTasks OweRewardTasks(int collectNumInOneGame);

    std::vector<std::shared_ptr<const DRCollectionTask>> puzzleCollectTasks, boosterCollectTasks;

private:
    void SaveRun() const;
    bool m_dataError = false;
};

} // namespace brindle
