// The home form's makeover choreography: the hub chrome slides away while a task plays on the
// heroine and comes back after; redo mode swaps the bars for the redo bar and its way back.
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/UIHomeForm.h"

#include "game/home/HomeLinks.h"
#include "game/home/HomeTopBar.h"
#include "game/services/GLog.h"
#include "game/story/LegendManager.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRTaskInfo.h"

#include "framework/GameFramework.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace brindle {

namespace {
// Task types that dress with skins, some of which cost gems.
constexpr int kSkinTaskTypes[] = {0, 1};
constexpr int kTopBarItems = 5;
constexpr int kGemsItem = 2;

LayoutGroup* TopBarLayout(const UIHomeForm& form) {
    HomeTopBar* bar = form.m_TopBar();
    return bar ? bar->GetNode().GetComponent<LayoutGroup>() : nullptr;
}
} // namespace

void UIHomeForm::JoinAnim(SequenceHandle& sequence, Node& object, bool show, bool vertical, float distance,
                          float duration, Vec2 rest) {
    // Only the sliding axis is the choreography's: the other stays where the layout puts it.
    const Vec2 now = object.AnchoredPosition();
    (vertical ? rest.x : rest.y) = vertical ? now.x : now.y;
    Vec2 out = rest;
    (vertical ? out.y : out.x) += distance;
    Ref<Node> ref(object);
    if (show) {
        // From wherever a cut-short hide left it, or from outside when it was gone.
        if (!object.ActiveSelf()) object.SetAnchoredPosition(out);
        object.SetActive(true);
        sequence.Join(Tween::MoveAnchored(ref, rest, duration).SetEase(Ease::InOutQuad));
        return;
    }
    sequence.Join(Tween::MoveAnchored(ref, out, duration).SetEase(Ease::InOutQuad).OnComplete([ref, rest, vertical] {
        if (Node* node = ref.TryGet()) {
            node->SetActive(false);
            Vec2 back = node->AnchoredPosition();
            (vertical ? back.y : back.x) = vertical ? rest.y : rest.x;
            node->SetAnchoredPosition(back);
        }
    }));
}

Vec2 UIHomeForm::RestOf(Node& object) {
    auto [at, added] = m_rest.try_emplace(&object, object.AnchoredPosition());
    return at->second;
}

void UIHomeForm::Slide(Node* object, bool show, bool vertical, float distance, float duration) {
    if (!object) return;
    // Hiding what is already gone needs no move.
    if (!show && !object->ActiveSelf()) return;
    JoinAnim(AnimSeq, *object, show, vertical, distance, duration, RestOf(*object));
}

// The top bar shows or hides some of its items by its own rules (cash in the energy counter's
// place): a show brings back only the items a hide took away.
void UIHomeForm::SlideBarItem(Node* object, bool show, float duration) {
    if (!object) return;
    if (show) {
        if (!object->ActiveSelf() && !m_slidAway.contains(object)) return;
        m_slidAway.erase(object);
    } else if (object->ActiveSelf()) {
        m_slidAway.insert(object);
    }
    Slide(object, show, true, kTopSlide, duration);
}

SequenceHandle UIHomeForm::StartSequence(std::function<void()> complete) {
    AnimSeq.Kill();
    AnimSeq = Tween::Sequence();
    AnimSeq.SetOwner(*this);
    if (complete) AnimSeq.OnComplete(std::move(complete));
    return AnimSeq;
}

// Tab bar, button bar, the top bar's items (the gems counter unless kept) and both entrance bars.
void UIHomeForm::SlideHubChrome(bool show, bool keepDiamond, float duration) {
    Slide(homeTabBar.TryGet(), show, true, -kSlide, duration);
    Slide(buttonBar.TryGet(), show, true, -kSlide, duration);
    if (HomeTopBar* bar = m_TopBar())
        for (int i = 0; i < kTopBarItems && i < static_cast<int>(bar->barItems.size()); ++i) {
            if (i == kGemsItem && keepDiamond) continue;
            SlideBarItem(bar->barItems[static_cast<size_t>(i)].TryGet(), show, duration);
        }
    Slide(GetRef("LeftBar"), show, false, -kSlide, duration);
    Slide(GetRef("RightBar"), show, false, kSlide, duration);
}

void UIHomeForm::ShowChange(bool hide, bool keepDiamond, std::function<void()> complete, float duration) {
    if (LayoutGroup* layout = TopBarLayout(*this)) layout->SetEnabled(false);
    m_isChanging = hide;
    const bool show = !hide;
    Ref<UIHomeForm> self(*this);
    StartSequence([self, show, complete = std::move(complete)] {
        if (UIHomeForm* form = self.TryGet(); form && show)
            if (LayoutGroup* layout = TopBarLayout(*form)) layout->SetEnabled(true);
        if (complete) complete();
    });
    SlideHubChrome(show, keepDiamond, duration);
    if (HomeLinks::Instance().ShowReDoBtn()) Slide(GetRef("BtnChange"), show, false, -kSlide, duration);
}

void UIHomeForm::ShowReChange(bool hide, bool keepDiamond, std::function<void()> complete, float duration) {
    if (LayoutGroup* layout = TopBarLayout(*this)) layout->SetEnabled(false);
    m_isChanging = hide;
    const bool show = !hide;
    Ref<UIHomeForm> self(*this);
    StartSequence([self, show, complete = std::move(complete)] {
        if (UIHomeForm* form = self.TryGet(); form && show)
            if (LayoutGroup* layout = TopBarLayout(*form)) layout->SetEnabled(true);
        if (complete) complete();
    });
    SlideHubChrome(show, keepDiamond, duration);
    Slide(HomeLinks::Instance().ReChangeBar(), hide, false, kSlide, duration);
    Slide(GetRef("BtnBack"), hide, false, -kSlide, duration);
    Slide(GetRef("BtnChange"), show, false, -kSlide, duration);
}

void UIHomeForm::ShowReChangeDoTask(bool hide, std::function<void()> complete, float duration) {
    StartSequence(std::move(complete));
    Slide(GetRef("BtnBack"), !hide, false, -kSlide, duration);
    Slide(HomeLinks::Instance().ReChangeBar(), !hide, false, kSlide, duration);
}

void UIHomeForm::HideDiamond(bool hide, std::function<void()> complete, float duration) {
    StartSequence(std::move(complete));
    if (HomeTopBar* bar = m_TopBar(); bar && static_cast<int>(bar->barItems.size()) > kGemsItem)
        SlideBarItem(bar->barItems[kGemsItem].TryGet(), !hide, duration);
}

void UIHomeForm::ShowOutfitTopBar(bool show) { HomeLinks::Instance().ShowOutfitTopBar(show); }

bool UIHomeForm::IsKeepDiamondOnRechange() const {
    const int limit = GameFramework::Instance().Config().GetInt(kNoDiamondCostKey, kNoDiamondCostDefault);
    return LegendManager::Instance().Model().PartID > limit;
}

void UIHomeForm::OnTaskClick(int taskId) {
    bool keepDiamond = false;
    if (const auto task = DataTables::Main().GetDataRow<DRTaskInfo>(taskId))
        for (int type : kSkinTaskTypes)
            if (task->TaskType() == type) keepDiamond = DRExcelExtend::HasNeedCostSkin(*task);
    HomeLinks::Instance().PreHideHeroForeground();
    Ref<UIHomeForm> self(*this);
    // Shared by the skin pick and the end of the task: a pick spends the gems the bar kept.
    auto keep = std::make_shared<bool>(keepDiamond);
    ShowChange(true, keepDiamond, [self, taskId, keep] {
        UIHomeForm* form = self.TryGet();
        if (!form) return;
        form->DisableScroll(true);
        auto after = [self, keep](bool completed) {
            if (UIHomeForm* f = self.TryGet()) f->AfterChange(completed, *keep);
        };
        HomeLinks::Instance().ShowTaskUI(
            taskId, [after] { after(true); }, [after] { after(false); },
            [self, keep] {
                UIHomeForm* f = self.TryGet();
                if (!f || !*keep) return;
                *keep = false;
                f->HideDiamond(true, nullptr, kChangeSeconds);
            });
    }, kChangeSeconds);
    PlayUISound(UIClickSound);
    GLog::makeover_task(taskId, "enter", -1);
}

void UIHomeForm::AfterChange(bool, bool keepDiamond) {
    DisableScroll(false);
    // Input waits behind the guide's second mask until the task list is back.
    if (TutorialForm* tutorial = TutorialManager::Instance().tutorialForm()) tutorial->SetMaskByCode(true);
    Ref<UIHomeForm> self(*this);
    ShowChange(false, keepDiamond, [self] {
        UIHomeForm* form = self.TryGet();
        if (!form || HomeLinks::Instance().CurrentSectionId() < 0) {
            // No task list comes back: the mask would block the screen for good.
            if (TutorialForm* tutorial = TutorialManager::Instance().tutorialForm()) tutorial->SetMaskByCode(false);
            return;
        }
        form->StartRoutine(form->AutoTaskPause());
    }, kChangeSeconds);
}

Routine UIHomeForm::AutoTaskPause() {
    m_isInAutoTask = true;
    co_await Wait(kAutoTaskPause);
    m_isInAutoTask = false;
    ShowTaskDialog();
    if (TutorialForm* tutorial = TutorialManager::Instance().tutorialForm()) tutorial->SetMaskByCode(false);
}

void UIHomeForm::OnRedoCellClicked(int taskId) {
    Ref<UIHomeForm> self(*this);
    ShowReChangeDoTask(true, [self, taskId] {
        if (!self.TryGet()) return;
        auto back = [self] {
            if (UIHomeForm* form = self.TryGet()) form->ShowReChangeDoTask(false, nullptr, kChangeSeconds);
        };
        HomeLinks::Instance().ShowTaskUI4ReChange(taskId, back, back);
        GLog::makeover_task(taskId, "switch_enter", -1);
    }, kChangeSeconds);
}

} // namespace brindle
