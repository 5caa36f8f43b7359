// The story event's dress screen (form 10636): the event's character on the makeover screen with
// the event's task button and token bar. The button opens the event's task list; a bought task
// plays on her there, and the list opens again after it.
#pragma once

#include "game/ui/GuiForm.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <any>
#include <memory>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class DRLegendExtraInfo;
class DROp9Info;
class HeroHomeUI;
struct ChangeSectionData;

class NpcDressMainForm : public GuiForm {
public:
    static constexpr int kFormId = 10636;
    static constexpr int kTaskDialogForm = 10637;
    static constexpr int kCurrencyPool = 12004;
    static constexpr float kSlideDistance = -380.f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kReopenDelay = 0.5f;

    NpcDressMainForm();
    std::string_view TypeName() const override { return "NpcDressMainForm"; }

    SequenceHandle AnimSeq;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
    int activityId = 0;
    std::shared_ptr<const DROp9Info> op9Info;
    std::shared_ptr<const DRLegendExtraInfo> legendInfo;
    Ref<HeroHomeUI> heroHomeUI;
    int originBgmId = 0;

    // Opens the event's task list (its row's form, else 10637) over the screen.
    void ShowTaskDialog();

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    static void ShowCoverBar(bool show);
    Routine IPlayBgm(int bgmId);
    void OnTaskCellClick(std::shared_ptr<ChangeSectionData> data);
    void AfterChange(bool done);
    void SlideButtons(bool show, std::function<void()> done);
    void ShowTokenPlus(bool show);
    void UpdateTaskNum();
    void UpdateRedDot();
    void OnTaskRefresh(const std::vector<std::any>& args);
    void OnCurrencyChange(const std::vector<std::any>& args);
    void OnClick_CloseBtn();
    Vec2 m_tasksRest{0.f}, m_closeRest{0.f};
    Ref<Node> m_hiddenPlus;
};

} // namespace brindle
