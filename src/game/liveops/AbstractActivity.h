// The base of every live-ops activity: one instance per kind, made and owned by the activity
// registry, which initialises and ticks it. An activity decides by itself whether a run is open
// and how long it has left, and keeps whatever must outlive a table reload in its save model, so
// the registry may replace it wholesale. What a class does not override answers "nothing running".
#pragma once

#include "game/liveops/ActivityType.h"

#include <climits>
#include <memory>
#include <string>

namespace brindle {

class ActivityManager;
class DRActivityInfo;

class AbstractActivity {
public:
    static constexpr int kNoEnd = INT_MAX;

    explicit AbstractActivity(ActivityManager& manager) : Manager(&manager) {}
    virtual ~AbstractActivity() = default;
    AbstractActivity(const AbstractActivity&) = delete;
    AbstractActivity& operator=(const AbstractActivity&) = delete;

    virtual ActivityType Type() const { return ActivityType::None; }
    virtual bool IsEnabled() const { return false; }
    virtual bool NeedBubble() const { return false; }
    virtual bool PreviewEnable() const { return false; }
    // Seconds left in the open run; negative once it is over.
    virtual int RemainTime() const { return kNoEnd; }
    virtual bool IsLaseChance() const { return false; }
    virtual void Initial() = 0;
    virtual void Activate() = 0;
    virtual void Close() = 0;
    virtual void Update() {}
    virtual void CheckActivity() {}
    virtual bool CheckEndActivity() { return false; }
    virtual void OnNotifyPurchase(const std::string& productId) {}
    virtual bool HasPurchase() const { return false; }
    virtual int GetRedPointNum() const { return 0; }
    virtual int GetForeshowRemainTime() const { return kNoEnd; }
    virtual void LostIt() {}
    virtual void CheckPreviewActivity() {}

    // The row of the run the activity stands for, and of an announced upcoming run.
    std::shared_ptr<const DRActivityInfo> ActivityInfo;
    std::shared_ptr<const DRActivityInfo> PreviewActivity;
    ActivityManager* Manager;
};

} // namespace brindle
