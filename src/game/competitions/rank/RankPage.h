// The leaderboards under the home screen's rank tab: a tab button per criterion over one panel
// each, and the global and local section buttons that every panel follows.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace brindle {

class Button;
class Image;
class Label;
class RankPanel;
class RankTabItem;

class RankPage : public Component {
public:
    std::string_view TypeName() const override { return "RankPage"; }

    static constexpr Color kSelectedCaption{23.f / 255.f, 141.f / 255.f, 144.f / 255.f, 1.f};

    // Set by the template: the panels and the tab buttons are found under these, in order.
    Ref<Node> panelRoot, tabRoot;
    std::vector<Ref<RankPanel>> panels;
    std::vector<Ref<RankTabItem>> tabs;
    Ref<Button> globalBtn, localBtn;
    Ref<Image> globalImg, localImg;
    Ref<Label> globalTxt, localTxt;

    void GotoPanel(int targetIdx);
    void SwitchTab(int idx) { SwitchTab(idx, true); }
    void SwitchTab(int idx, bool record);
    void UpdateTabBtns(int targetIdx);
    // The page comes on screen: the shown panel fetches again when its ten minutes are up, and
    // the view is recorded.
    void RefreshCurrent();
    RankPanel* Current() const;
    int CurrentIndex() const { return m_current; }
    int SectionIndex() const { return curSectionIdx; }

protected:
    void OnStart() override;

private:
    Routine SetUpAfterFrame();

    int m_current = 0;
    int curSectionIdx = 0;
};

} // namespace brindle
