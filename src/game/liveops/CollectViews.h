// The collect event's views: `CollectProcess`, the progress of the current task (the target's
// picture, the first reward of the task, count over target, time left), which the presentation
// dialog (form 10009) and the animation form drive; `CollectActivityDialog` presents a running
// event once before a level; `CollectAnimationDialog` shows a level's count flying into the bar
// and pays the tasks it completes.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace brindle {

class DRCollectionTask;

class CollectProcess : public Component {
public:
    static constexpr float TotalTimeNormalSpeed = 1.f;
    std::string_view TypeName() const override { return "CollectProcess"; }

    void InitProcess();
    void ShowItem(bool isActive);
    void UpdateRewards(const DRCollectionTask* task);
    void RefreshTime();
    void UpdateProcess(int collectedInGame);
    void SetProgress(int currentNum, int totalNum);
    // Counts the bar from start to dst of the task; answers the seconds it takes.
    float MoveProgress(int startNum, int dstNum, std::shared_ptr<const DRCollectionTask> task);
    Node* TargetPicture() const;

private:
    TweenHandle m_count;
    SequenceHandle m_pop;
};

class CollectActivityDialog : public BaseDialog {
public:
    static constexpr int FormId = 10009;
    CollectActivityDialog();
    std::string_view TypeName() const override { return "CollectActivityDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
};

class CollectAnimationDialog : public BaseDialog {
public:
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kHoldSeconds = 0.8f;
    static constexpr float kShrinkSeconds = 0.6f;
    static constexpr float kJumpSeconds = 0.8f;
    static constexpr float kJumpHeight = -100.f;
    static constexpr float kAfterEachTask = 0.23f;
    static constexpr float kAfterAll = 1.f;
    std::string_view TypeName() const override { return "CollectAnimationDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    Routine Play(int count);
    GrantId m_grant = Grants::kNone;
};

} // namespace brindle
