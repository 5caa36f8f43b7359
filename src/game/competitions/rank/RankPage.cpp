/*
 * Runs several leaderboard panels behind one row of tabs and one pair of section buttons. OnStart
 * collects the panels and tabs and wires the buttons; a frame later the panels are updated, those
 * after the first are hidden and the section is applied. From then on GotoPanel changes the panel
 * and SwitchTab the section, both ending in SelectSection on the current panel. The page keeps the
 * section index, so the choice carries over from panel to panel.
 */
#include "game/competitions/rank/RankPage.h"

#include "game/competitions/RankTabItem.h"
#include "game/competitions/rank/RankManager.h"
#include "game/competitions/rank/RankViews.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RankPage, "RankPage", [](FieldList<RankPage>& f) {
    f.Add("panelRoot", &RankPage::panelRoot).Add("tabRoot", &RankPage::tabRoot).Add("globalBtn", &RankPage::globalBtn)
        .Add("localBtn", &RankPage::localBtn).Add("globalImg", &RankPage::globalImg).Add("localImg", &RankPage::localImg)
        .Add("globalTxt", &RankPage::globalTxt).Add("localTxt", &RankPage::localTxt);
});

void RankPage::OnStart() {
    panels.clear();
    tabs.clear();
    if (Node* root = panelRoot.TryGet())
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (RankPanel* panel = root->Child(i).GetComponent<RankPanel>()) {
                // UpdateUI would otherwise record a view for each panel at set-up; the page
                // records views itself, through SwitchTab and RefreshCurrent.
                panel->recordViews = false;
                // Children without a panel are skipped, so an index counts the panels found, not
                // the children; tab i opens panel i by that count.
                panels.emplace_back(*panel);
            }
    if (Node* root = tabRoot.TryGet())
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (RankTabItem* tab = root->Child(i).GetComponent<RankTabItem>()) tabs.emplace_back(*tab);
    if (Label* local = localTxt.TryGet()) local->SetText(RankManager::LocalSection());
    if (Button* b = globalBtn.TryGet()) b->onClick.Add(*this, [this] { SwitchTab(0); });
    if (Button* b = localBtn.TryGet()) b->onClick.Add(*this, [this] { SwitchTab(1); });
    for (size_t i = 0; i < tabs.size(); ++i)
        if (RankTabItem* tab = tabs[i].TryGet())
            if (Button* b = tab->button.TryGet()) b->onClick.Add(*this, [this, i] { GotoPanel(static_cast<int>(i)); });
    StartRoutine(SetUpAfterFrame());
}

Routine RankPage::SetUpAfterFrame() {
    co_await NextFrame();
    for (const auto& ref : panels)
        if (RankPanel* panel = ref.TryGet()) panel->UpdateUI();
    m_current = 0;
    UpdateTabBtns(0);
    for (size_t i = 0; i < panels.size(); ++i)
        if (RankPanel* panel = panels[i].TryGet()) panel->GetNode().SetActive(i == 0);
    // UpdateUI left the panels on the global list, so the page's own section is applied last,
    // without recording a view.
    SwitchTab(curSectionIdx, false);
}

RankPanel* RankPage::Current() const {
    return m_current >= 0 && m_current < static_cast<int>(panels.size()) ? panels[static_cast<size_t>(m_current)].TryGet() : nullptr;
}

void RankPage::UpdateTabBtns(int targetIdx) {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (RankTabItem* tab = tabs[i].TryGet()) tab->SetSelected(static_cast<int>(i) == targetIdx);
}

void RankPage::GotoPanel(int targetIdx) {
    if (targetIdx < 0 || targetIdx >= static_cast<int>(panels.size())) return;
    UpdateTabBtns(targetIdx);
    for (size_t i = 0; i < panels.size(); ++i)
        if (RankPanel* panel = panels[i].TryGet()) panel->GetNode().SetActive(static_cast<int>(i) == targetIdx);
    // A tap on the tab already shown applies the section again but records no second view.
    const bool tapped = m_current != targetIdx;
    m_current = targetIdx;
    SwitchTab(curSectionIdx, tapped);
}

void RankPage::SwitchTab(int idx, bool record) {
    curSectionIdx = idx;
    // Index 0 is the global section. The unselected button's image is made transparent rather than
    // switched off, so its node stays active.
    if (RankPanel* panel = Current()) panel->SelectSection(idx == 0, record);
    const Color opaque{1.f, 1.f, 1.f, 1.f}, clear{1.f, 1.f, 1.f, 0.f};
    if (Image* g = globalImg.TryGet()) g->SetColor(idx == 0 ? opaque : clear);
    if (Image* l = localImg.TryGet()) l->SetColor(idx == 0 ? clear : opaque);
    const Color white{1.f, 1.f, 1.f, 1.f};
    if (Label* g = globalTxt.TryGet()) g->SetColor(idx == 0 ? kSelectedCaption : white);
    if (Label* l = localTxt.TryGet()) l->SetColor(idx == 0 ? white : kSelectedCaption);
}

void RankPage::RefreshCurrent() {
    if (RankPanel* panel = Current()) {
        // UpdateData may return without a request; the section is then drawn from the lists the
        // panel already holds.
        panel->UpdateData(RankManager::kGlobal, RankManager::LocalSection());
        panel->SelectSection(curSectionIdx == 0, true);
    }
}

} // namespace brindle
