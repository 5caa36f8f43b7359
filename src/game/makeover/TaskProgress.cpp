/*
 * Turns the finished task ids held by TaskManager into a progress bar: a slider, a text and a
 * sparkle, plus a report to the caller on whether the bar is full. UpdateUI is the way in. It
 * reads the file's total first, because count and fraction both depend on it, then sets the bar at
 * once or runs a chain of delay, move and closing wait. The chain keeps its current tween in
 * m_tween and holds the component by Ref, so a late step can tell that it is gone. The reward
 * cells and tick marks are placed along the bar by a fraction of its width.
 */
#include "game/makeover/TaskProgress.h"

#include "game/makeover/TaskListDialog.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/story/LegendManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeTask.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/ItemIcons.h"

#include "framework/GameFramework.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(TaskProgress, "TaskProgress", [](FieldList<TaskProgress>& f) {
    f.Add("ProgressSlider", &TaskProgress::ProgressSlider)
        .Add("ProgressText", &TaskProgress::ProgressText)
        .Add("ProgressBarParticle", &TaskProgress::ProgressBarParticle)
        .Add("GiftParticlesObj", &TaskProgress::GiftParticlesObj)
        .Add("nextSlider", &TaskProgress::nextSlider)
        .Add("nextSliderImage", &TaskProgress::nextSliderImage);
});
BRINDLE_REGISTER_COMPONENT(TaskRewardCell, "TaskRewardCell", [](FieldList<TaskRewardCell>& f) {
    f.Add("Icon", &TaskRewardCell::Icon).Add("bg", &TaskRewardCell::bg).Add("eff", &TaskRewardCell::eff);
});
BRINDLE_REGISTER_COMPONENT(TaskSlide, "TaskSlide", [](FieldList<TaskSlide>&) {});

namespace {
// An animated update waits 0.3 s, moves for 0.5 s and, when the bar is full, waits 0.4 s more, so
// complete(true) comes about 1.2 s after UpdateProgress.
constexpr float kStartDelay = 0.3f;
constexpr float kMoveSeconds = 0.5f;
constexpr float kCompleteDelay = 0.4f;
constexpr float kNextSeconds = 0.3f;
constexpr const char* kGiftSprite = "ChapterTask/ic_gift_3";

} // namespace

int TaskProgress::FinishedCount() const { return static_cast<int>(TaskManager::Instance().taskModel.FinishTaskIDs.size()); }
bool TaskProgress::StoryEnded() const { return LegendManager::Instance().Model().IsAllLegendEnd; }

// The completion has no name because this version does not call it: after the story's end the
// caller gets no report.
void TaskProgress::ShowStoryEnded(bool animation, std::function<void(bool)>) {
    if (animation) UpdateProgress(0, nullptr);
    else UpdateProgressWithoutAnim(0, nullptr);
}

void TaskProgress::OnCreate() {
    if (Image* image = nextSliderImage.TryGet()) {
        // The starting alpha is the low end of the endless pulse: it rises from 0.3 to 0.7 in one
        // second and falls back in the next.
        image->SetColor(Color(1.f, 1.f, 1.f, 0.3f));
        Tween::Fade(Ref<Graphic>(*image), 0.7f, 1.f).SetLoops(-1, LoopType::Yoyo).SetOwner(*this);
    }
}

void TaskProgress::UpdateTaskCount() {
    const auto& file = TaskManager::Instance().curJsonModel;
    // Without a loaded file the total is 0, and Fraction, UpdateUI and the tests for a full bar
    // handle that value separately.
    TotalTaskCount = file ? file->GetTotalTask() : 0;
}

float TaskProgress::Fraction(int shown) const {
    // A file without tasks shows an empty bar.
    return TotalTaskCount > 0 ? static_cast<float>(shown) / static_cast<float>(TotalTaskCount) : 0.f;
}

bool TaskProgress::StoryMovedOn(const std::vector<int>& finishedIds) {
    LegendManager& legend = LegendManager::Instance();
    // While the current part is the last one, a finished story task does not fill the bar, and the
    // real count is shown.
    return !legend.IsLastPart(legend.CurPartInfo.get()) && HasStoryTask(finishedIds);
}

bool TaskProgress::HasStoryTask(const std::vector<int>& finishedIds) {
    // An id whose task row no longer resolves is skipped, so it neither fills the bar nor stops
    // the search.
    for (int id : finishedIds)
        if (const auto task = TaskHelper::GetTaskInfo(id); task && task->TaskType() == TaskListDialog::kTypeNewLegend) return true;
    return false;
}

bool TaskProgress::HasFinishPartOrNewLegendTask() const { return StoryMovedOn(TaskManager::Instance().taskModel.FinishTaskIDs); }

// Needs TotalTaskCount to be current. With a total of 8, a count of 3 gives 3 and a count of 10
// gives 8; once a finished task has moved the story on, a count of 3 also gives 8.
int TaskProgress::GetFinishTaskCount(int finishCount) const {
    finishCount += ExtraFinished();
    if (finishCount > TotalTaskCount) return TotalTaskCount;
    return HasFinishPartOrNewLegendTask() ? TotalTaskCount : finishCount;
}

bool TaskProgress::IsNoMoreTask() const {
    const auto& file = TaskManager::Instance().curJsonModel;
    const auto row = file ? DataTables::Main().GetDataRow<DRChangeTask>(file->sectionId) : nullptr;
    // A section without a row, or with a last task below 1, names no final task and so cannot be
    // finished this way.
    if (!row || row->LastTask() < 1) return false;
    // The proxy is looked up first because common() is dereferenced right after.
    return ProxyManager::Instance().HasProxy(CommonProxy::kName) && ProxyManager::common()->GetLastTaskId() == row->LastTask();
}

void TaskProgress::UpdateUI(bool animation, std::function<void(bool)> completion) {
    UpdateTaskCount();
    Ref<TaskProgress> self(*this);
    // Moves the second slider to one task beyond the finished count, as a preview of the next
    // step. It runs after the main bar has reported, and ignores the result passed to it.
    auto next = [self, animation](bool) {
        TaskProgress* bar = self.TryGet();
        Slider* second = bar ? bar->nextSlider.TryGet() : nullptr;
        if (!second) return;
        // With no task or a single one there is no step worth previewing, so the second slider
        // stays empty.
        if (bar->TotalTaskCount < 2) {
            second->SetValueWithoutNotify(0.f);
            return;
        }
        // With 3 of 8 tasks finished the target is (3 + 1) / 8 = 0.5.
        const float target = static_cast<float>(bar->GetFinishTaskCount(bar->FinishedCount()) + 1) / static_cast<float>(bar->TotalTaskCount);
        if (!animation) {
            second->SetValueWithoutNotify(target);
            return;
        }
        Ref<Slider> s(*second);
        Tween::To([s] { return s.TryGet() ? s->Value() : 0.f; }, [s](float v) { if (Slider* sl = s.TryGet()) sl->SetValueWithoutNotify(v); },
                  target, kNextSeconds).SetOwner(*bar);
    };
    if (StoryEnded()) {
        ShowStoryEnded(animation, std::move(completion));
        return;
    }
    // The caller hears first and the second slider moves afterwards; in the animated case both
    // wait until the main bar has stopped.
    auto callback = [completion, next](bool full) {
        if (completion) completion(full);
        next(full);
    };
    if (animation) UpdateProgress(FinishedCount(), callback);
    else UpdateProgressWithoutAnim(FinishedCount(), callback);
}

void TaskProgress::SetText(int shown) {
    if (Label* text = ProgressText.TryGet()) text->SetText(std::to_string(shown) + "/" + std::to_string(TotalTaskCount));
}

void TaskProgress::PlaceSparkle() {
    Node* sparkle = ProgressBarParticle.TryGet();
    Slider* slider = ProgressSlider.TryGet();
    if (!sparkle || !slider) return;
    // The slider's value is scaled to its width, less 2 units: at 0.5 on a slider 400 wide the
    // sparkle sits at x = 198.
    sparkle->SetAnchoredPosition(Vec2(slider->Value() * slider->GetNode().Size().x - 2.f, 0.f));
}

void TaskProgress::UpdateProgressWithoutAnim(int count, std::function<void(bool)> completion) {
    const int shown = GetFinishTaskCount(count);
    if (Slider* slider = ProgressSlider.TryGet()) slider->SetValueWithoutNotify(Fraction(shown));
    SetText(shown);
    if (Node* sparkle = ProgressBarParticle.TryGet()) sparkle->SetActive(false);
    // Full is judged by the count alone here. The animated path also asks IsNoMoreTask, so the two
    // can report differently for the same count.
    if (completion) completion(TotalTaskCount > 0 && shown == TotalTaskCount);
}

void TaskProgress::UpdateProgress(int count, std::function<void(bool)> complete) {
    const int shown = GetFinishTaskCount(count);
    PlaceSparkle();
    Ref<TaskProgress> self(*this);
    // An update still running is stopped first; otherwise two tweens would write the same slider
    // and both would report.
    m_tween.Kill();
    // The tween moves nothing and serves as a timer. The count was taken before the delay, so a
    // task finished meanwhile waits for the next update.
    m_tween = Tween::Count(0.f, 1.f, kStartDelay, [](float) {}).SetOwner(*this).OnComplete([self, shown, complete] {
        if (TaskProgress* bar = self.TryGet()) bar->_UpdateProgress(shown, complete);
    });
}

void TaskProgress::_UpdateProgress(int shown, std::function<void(bool)> complete) {
    const float target = Fraction(shown);
    if (target > 0.f)
        if (Node* sparkle = ProgressBarParticle.TryGet()) sparkle->SetActive(true);
    Slider* slider = ProgressSlider.TryGet();
    if (!slider) {
        // Without a slider nothing can move, but the caller still gets its answer and is not left
        // waiting.
        if (complete) complete(false);
        return;
    }
    Ref<TaskProgress> self(*this);
    Ref<Slider> s(*slider);
    m_tween = Tween::To([s] { return s.TryGet() ? s->Value() : 0.f; },
                        [self, s, shown](float v) {
                            if (Slider* sl = s.TryGet()) sl->SetValueWithoutNotify(v);
                            if (TaskProgress* bar = self.TryGet()) {
                                // The text shows the final count from the first step on, while the
                                // slider is still moving towards it.
                                bar->SetText(shown);
                                bar->PlaceSparkle();
                            }
                        },
                        target, kMoveSeconds)
                  .SetOwner(*this)
                  .OnComplete([self, shown, complete] {
                      TaskProgress* bar = self.TryGet();
                      if (!bar) return;
                      // The bar also counts as full when the section's last task is done or the
                      // story has moved on, even if the count is below the total.
                      const bool full = (bar->TotalTaskCount > 0 && shown == bar->TotalTaskCount) || bar->IsNoMoreTask() ||
                                        bar->HasFinishPartOrNewLegendTask();
                      if (Node* sparkle = bar->ProgressBarParticle.TryGet()) sparkle->SetActive(false);
                      // On an inactive node a full bar plays no gifts and reports false through
                      // the last line.
                      if (full && bar->GetNode().ActiveInHierarchy()) {
                          if (Node* gifts = bar->GiftParticlesObj.TryGet()) {
                              std::vector<ParticleSystem*> systems;
                              gifts->GetComponentsInChildren<ParticleSystem>(systems, true);
                              for (ParticleSystem* p : systems) p->Play();
                          }
                          bar->StartRoutine(bar->DelayPlayComplete(complete));
                          return;
                      }
                      if (complete) complete(false);
                  });
}

// The callback is taken by value so that the routine's own frame keeps it alive across the wait.
Routine TaskProgress::DelayPlayComplete(std::function<void(bool)> complete) {
    co_await Wait(kCompleteDelay);
    if (complete) complete(true);
}

void TaskRewardCell::Init(const std::vector<ItemData>& itemDatas, float rate, int totalCount, bool, float width) {
    Node& node = GetNode();
    node.SetAnchors(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f));
    node.SetPivot(Vec2(0.5f, 0.5f));
    // The cell hangs on the bar's left edge by its centre: rate 0.5 on a width of 600 puts it at x
    // = 300.
    node.SetAnchoredPosition(Vec2(rate * width, normalAnchorPositionY));
    const bool several = itemDatas.size() > 1;
    if (Image* back = bg.TryGet()) {
        back->GetNode().SetSizeDelta(several ? big : small);
        // The box shifts left by half a task's step: width 600 and 12 tasks give a step of 50 and
        // an offset of -25. A total of 0 gives no shift.
        const float step = totalCount > 0 ? width / static_cast<float>(totalCount) : 0.f;
        back->GetNode().SetAnchoredPosition(Vec2(step * -0.5f, 0.f));
    }
    if (Node* glow = eff.TryGet()) glow->SetActive(several);
    Image* icon = Icon.TryGet();
    if (!icon) return;
    icon->GetNode().SetSizeDelta(several ? giftSize : nomralSize);
    // Several rewards share one gift picture, a single one shows its own icon, and an empty list
    // leaves the icon's picture unchanged.
    if (several) {
        if (Sprites::Exists(kGiftSprite)) icon->SetSprite(Sprites::Find(kGiftSprite));
    } else if (!itemDatas.empty()) {
        ItemIcons::Show(*icon, itemDatas.front().id);
    }
}

void TaskSlide::Init(float rate, float width) {
    Node& node = GetNode();
    // The same left-edge anchoring as the reward cell, so equal rates line up when both get the
    // same width.
    node.SetAnchors(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f));
    node.SetPivot(Vec2(0.5f, 0.5f));
    node.SetAnchoredPosition(Vec2(rate * width, 0.f));
}

} // namespace brindle
