// The progress bar of the current task file on the chapter task list: finished tasks over the
// file's total, moved at once or animated, gift sparkles when it is full; it reports to its
// caller whether it reached its end. TaskRewardCell is a milestone box along the bar and
// TaskSlide a tick mark, both placed at a fraction of the bar's width.
#pragma once

#include "game/tables/ItemData.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace brindle {

class Image;
class Label;
class Slider;

class TaskProgress : public Component {
public:
    std::string_view TypeName() const override { return "TaskProgress"; }

    Ref<Slider> ProgressSlider;
    Ref<Label> ProgressText;
    Ref<Node> ProgressBarParticle;
    Ref<Node> GiftParticlesObj;
    int TotalTaskCount = 0;
    Ref<Slider> nextSlider;
    Ref<Image> nextSliderImage;

    void UpdateUI(bool animation, std::function<void(bool)> completion);
    virtual void UpdateTaskCount();
    int GetFinishTaskCount(int finishCount) const;
    virtual bool HasFinishPartOrNewLegendTask() const;
    // True when a finished task of `finishedIds` moved the story on and the story has parts left.
    static bool StoryMovedOn(const std::vector<int>& finishedIds);
    // True when `finishedIds` holds a task that moves a story on to its next part.
    static bool HasStoryTask(const std::vector<int>& finishedIds);
    virtual bool IsNoMoreTask() const;
    void UpdateProgress(int hasFinishCount, std::function<void(bool)> complete);
    void UpdateProgressWithoutAnim(int hasFinishCount, std::function<void(bool)> completion);
    // The fraction a count shows; 0 for a file without tasks.
    float Fraction(int shown) const;

protected:
    void OnCreate() override;
    // What the bar counts: the chapter's progress here; the NPC event's list counts its own.
    virtual int FinishedCount() const;
    virtual bool StoryEnded() const;
    // Finished rows the bar adds before it clamps.
    virtual int ExtraFinished() const { return 0; }
    // After the story's end: the chapter's bar empties and reports nothing.
    virtual void ShowStoryEnded(bool animation, std::function<void(bool)> completion);

private:
    void _UpdateProgress(int shown, std::function<void(bool)> complete);
    Routine DelayPlayComplete(std::function<void(bool)> complete);
    void PlaceSparkle();
    void SetText(int shown);
    TweenHandle m_tween;
};

class TaskRewardCell : public Component {
public:
    std::string_view TypeName() const override { return "TaskRewardCell"; }
    Ref<Image> Icon;
    Ref<Image> bg;
    Ref<Node> eff;
    Vec2 small{70.f, 81.f};
    Vec2 big{86.f, 98.f};
    Vec2 giftSize{70.f, 70.f};
    Vec2 nomralSize{64.f, 64.f};
    float normalAnchorPositionY = 53.7f;

    void Init(const std::vector<ItemData>& itemDatas, float rate, int totalCount, bool isActivity, float width);
};

class TaskSlide : public Component {
public:
    std::string_view TypeName() const override { return "TaskSlide"; }
    void Init(float rate, float width);
};

} // namespace brindle
