/*
 * Fills a scrolling list of story parts and turns clicks on its cells into dialogs, scene changes
 * and events. Choosing a tab starts a routine that waits for the end of the frame, fetches the
 * rows in the chosen order and hands them to the list together with the player's current part. The
 * list then binds one cell per index, and the cell picks its look by comparing two positions in
 * the story line: its own part's and the player's. Play and view clicks travel back to the page as
 * events, which it listens for from OnCreate to OnDestroy.
 */
#include "game/story/catalog/LegendCatalog.h"

#include "game/competitions/RankTabItem.h"
#include "game/core/EventManager.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/services/GLog.h"
#include "game/services/VibrateManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/widgets/ScrollViewNevigation.h"
#include "game/ui/widgets/UIGray.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendCatalogCell, "LegendCatalogCell", [](FieldList<LegendCatalogCell>& f) {
    using C = LegendCatalogCell;
    f.Add("title", &C::title).Add("chapter", &C::chapter).Add("ratingsTxt", &C::ratingsTxt).Add("progressTxt", &C::progressTxt)
        .Add("coverImg", &C::coverImg).Add("bgImg", &C::bgImg).Add("titleImg", &C::titleImg).Add("ratingsImg", &C::ratingsImg)
        .Add("completeGo", &C::completeGo).Add("progressGo", &C::progressGo).Add("lockGo", &C::lockGo)
        .Add("continueTips", &C::continueTips).Add("ratingsGo", &C::ratingsGo).Add("heroImg", &C::heroImg)
        .Add("playBtn", &C::playBtn).Add("coverBtn", &C::coverBtn).Add("viewBtn", &C::viewBtn).Add("replayBtn", &C::replayBtn)
        .Add("ratingsBtn", &C::ratingsBtn)
        .Add("bgSprite0", &C::bgSprite0).Add("bgSprite1", &C::bgSprite1).Add("bgSprite2", &C::bgSprite2)
        .Add("titleBgSprite0", &C::titleBgSprite0).Add("titleBgSprite1", &C::titleBgSprite1).Add("titleBgSprite2", &C::titleBgSprite2);
});
BRINDLE_REGISTER_COMPONENT(LegendCatalogList, "LegendCatalogList", [](FieldList<LegendCatalogList>& f) {
    f.Add("tempCell", &LegendCatalogList::tempCell).Add("listNvg", &LegendCatalogList::listNvg);
});
BRINDLE_REGISTER_COMPONENT(LegendCatalogPage, "LegendCatalogPage", [](FieldList<LegendCatalogPage>& f) {
    f.Add("catalogList", &LegendCatalogPage::catalogList)
        .Add("emptyTip", &LegendCatalogPage::emptyTip)
        .Add("blockMask", &LegendCatalogPage::blockMask)
        .Add("tabStory", &LegendCatalogPage::tabStory)
        .Add("tabRating", &LegendCatalogPage::tabRating);
});

namespace {

// Used both to open the form and to close it again from its completion callback, so the two calls
// must keep the same id.
constexpr int kRevealDialog = 10606;
constexpr float kReplayCoverDelay = 0.5f;
constexpr int kClickSound = 2001;
constexpr const char* kCoverAtlas = "LegendCatalog/";
constexpr const char* kMaxChapter = "MaxChapter";

void Feedback() {
    VibrateManager::Instance().PlayOnce();
    (void)kClickSound;   // the click sound row plays nothing
}

// Parts are compared by their position in the line and not by id, so ids need not rise with the
// story. StateOf treats a negative position as a part outside the line.
int LinePosition(int partId) { return LegendManager::IndexOfLegendConfig(partId); }

// Scores are kept in tenths: 47 becomes "4.7".
std::string ScoreText(int score) { return fmt::format("{:.1f}", score * 0.1); }

} // namespace

// ---- Cell ------------------------------------------------------------------------------------

LegendCatalogCell::State LegendCatalogCell::StateOf(int partIdx, int modelRealIdx, int legendStatus, int stepCount) {
    // partIdx is the player's position and modelRealIdx the row's. With the player at 4, a row at
    // 5 is Locked. A player whose own part has a negative position sees each valid row as Locked
    // too.
    if (modelRealIdx < 0 || partIdx < modelRealIdx) return State::Locked;
    // With the player at 4, a row at 3 is Done whatever the step. The row at 4 is Done once
    // legendStatus reaches stepCount, so status 8 of 8 is Done and 7 of 8 is still in progress.
    if (modelRealIdx < partIdx || legendStatus >= stepCount) return State::Done;
    return State::InProgress;
}

// Replaces the button's handlers instead of adding to them. UpdateData runs again when a cell is
// bound to another row, and without the Clear one click would also act on the former row. An empty
// action leaves the button with no handler.
void LegendCatalogCell::Listen(Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.Clear();
    if (action) button->onClick.Add(*this, std::move(action));
}

// Applies one of three looks, where a set that is neither in progress nor reached falls through to
// the third pair of sprites. An empty sprite name leaves the present picture in place.
void LegendCatalogCell::SetSet(int set) {
    const std::string& bg = set == kSetInProgress ? bgSprite0 : set == kSetReached ? bgSprite1 : bgSprite2;
    const std::string& titleBg = set == kSetInProgress ? titleBgSprite0 : set == kSetReached ? titleBgSprite1 : titleBgSprite2;
    if (Image* image = bgImg.TryGet(); image && !bg.empty()) image->SetSprite(Sprites::Find(bg));
    if (Image* image = titleImg.TryGet(); image && !titleBg.empty()) image->SetSprite(Sprites::Find(titleBg));
    const bool inProgress = set == kSetInProgress;
    // Both sizes are written for each set, because a cell that last showed the part in progress
    // would otherwise keep its larger size when it is bound to another row.
    GetNode().SetSizeDelta(inProgress ? kCellSizeInProgress : kCellSize);
    if (Image* image = bgImg.TryGet()) image->GetNode().SetSizeDelta(inProgress ? kBgSizeInProgress : kBgSize);
}

// Binds the cell to a row. The state is worked out first, and visibility, sprites and handlers all
// follow from it. The four callbacks come from the list, while the ratings button is handled here.
void LegendCatalogCell::UpdateData(const LegendPartRow& row, int partId, OnCoverClick onCoverClick, OnPlayClick onPlayClick,
                                   OnViewClick onViewClick, OnRePlayClick onRePlayClick) {
    model = row;
    // A null row is stored in model, but texts, state and handlers stay as they were.
    if (!row) return;
    LegendManager& legend = LegendManager::Instance();
    partIdx = LinePosition(partId);
    modelRealIdx = LinePosition(row->Id());
    legendStatus = legend.Model().LegendStatus;
    // Ratings are keyed by the displayed episode number and not by the row id. The ratings dialog
    // reads and posts with the same key.
    const LegendRatingsData ratings = legend.GetRatingsData(row->ShowPartIdx());
    const int steps = DRExcelExtend::GetLegendTaskCount(*row);
    const State state = StateOf(partIdx, modelRealIdx, legendStatus, steps);

    if (Label* label = title.TryGet()) label->SetText(LocalizationUtils::GetString(row->TitleId(), row->Title()));
    if (Label* label = chapter.TryGet()) label->SetText(fmt::format("<size=23>EP</size><br>{}", row->ShowPartIdx()));
    if (Label* label = ratingsTxt.TryGet()) label->SetText(ScoreText(ratings.score));
    // The fill runs from 0 to 1 over five stars: a score of 47 gives 4.7 / 5 = 0.94.
    if (Image* bar = ratingsImg.TryGet()) bar->SetFillAmount(ratings.score * 0.1f / 5.f);
    // The rating block shows up to the episode number configured under MaxChapter. Without that
    // setting the limit is 0, which hides the block for episodes numbered from 1.
    if (Node* block = ratingsGo.TryGet())
        block->SetActive(GameFramework::Instance().Config().GetInt(kMaxChapter, 0) >= row->ShowPartIdx());

    const bool done = state == State::Done;
    const bool inProgress = state == State::InProgress;
    if (Node* go = lockGo.TryGet()) go->SetActive(state == State::Locked);
    if (Node* go = completeGo.TryGet()) go->SetActive(done);
    if (Node* go = progressGo.TryGet()) go->SetActive(inProgress);
    if (Node* go = heroImg.TryGet()) go->SetActive(false);
    if (Button* b = viewBtn.TryGet()) b->GetNode().SetActive(done);
    if (Button* b = replayBtn.TryGet()) b->GetNode().SetActive(done);
    if (Button* b = playBtn.TryGet()) b->GetNode().SetActive(inProgress);
    // The step number counts from 1, so finished steps are one fewer: status 3 of 8 shows "2/8".
    // The clamp keeps a status of 0 from showing -1.
    if (Label* label = progressTxt.TryGet(); label && inProgress)
        label->SetText(fmt::format("{}/{}", std::max(0, legendStatus - 1), steps));
    SetSet(state == State::Locked ? kSetLocked : inProgress ? kSetInProgress : kSetReached);

    // The handlers capture this copy of the shared pointer, so the row stays alive for them even
    // after the list has taken new rows.
    LegendPartRow keep = row;
    // For a part that isn't done an empty function is passed, which strips the handler a reused
    // cell may still have from a finished part.
    Listen(ratingsBtn.TryGet(), done ? std::function<void()>([keep] {
        GuiParamsRef bag = GuiParams::Create();
        // The dialog reads this value with an any_cast to a shared pointer to a const row. The
        // stored type has to match exactly, or the dialog finds no model.
        bag->AddValue("Model", keep);
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kRatingsDialog, GuiParams::AsUserData(std::move(bag)));
    })
                                     : std::function<void()>());
    UpdateCover(*row, state != State::Locked);
    Listen(playBtn.TryGet(), [onPlayClick] {
        if (onPlayClick) onPlayClick();
    });
    Listen(viewBtn.TryGet(), [onViewClick, keep] {
        if (onViewClick) onViewClick(keep);
    });
    Listen(replayBtn.TryGet(), [onRePlayClick, keep] {
        if (onRePlayClick) onRePlayClick(keep);
    });
    // The node is held through a Ref and looked up at the click, so a click arriving after the
    // node is gone does nothing.
    Ref<Node> self(GetNode());
    Listen(coverBtn.TryGet(), [onCoverClick, keep, self] {
        if (Node* node = self.TryGet(); node && onCoverClick) onCoverClick(*node, keep);
    });
}

void LegendCatalogCell::UpdateCover(const DRLegendTaskInfo& row, bool isUnlock) {
    Image* image = coverImg.TryGet();
    if (!image) return;
    image->SetSprite(Sprites::Find(kCoverAtlas + row.PartImage()));
    // UIGray is optional on the cover; without it a locked part shows in full colour. The flag is
    // set both ways because cells are reused.
    if (auto* gray = image->GetNode().GetComponent<UIGray>()) gray->SetIsGray(!isUnlock);
}

void LegendCatalogCell::UpdateHeroAfterReveal() {
    if (Node* go = heroImg.TryGet()) go->SetActive(false);
}

void LegendCatalogCell::ShowContinueTips(bool show) {
    if (Node* go = continueTips.TryGet()) go->SetActive(show);
}

// ---- List ------------------------------------------------------------------------------------

LegendPartRow LegendCatalogList::FindRecentUnlockedInfo(const std::vector<LegendPartRow>& list, int partId) {
    // Scans the whole list and keeps the last row positioned after the first row and no later than
    // partId. For positions 0, 1, 2, 3 and a sought position of 2 it returns the row at 2. If none
    // qualifies, for example when partId has position -1, the front row is returned.
    if (list.empty()) return nullptr;
    const int first = LinePosition(list.front()->Id());
    const int sought = LinePosition(partId);
    LegendPartRow found = list.front();
    for (const LegendPartRow& row : list) {
        const int at = LinePosition(row->Id());
        if (at > first && at <= sought) found = row;
    }
    return found;
}

int LegendCatalogList::GetIdxByData(const std::vector<LegendPartRow>& datas, const LegendPartRow& target) {
    // Rows are matched by id, so a different object for the same part still counts. A null or
    // absent target gives the last index, and an empty list gives -1, which UpdateList clamps to
    // 0.
    for (size_t i = 0; i < datas.size(); ++i)
        if (target && datas[i]->Id() == target->Id()) return static_cast<int>(i);
    return static_cast<int>(datas.size()) - 1;
}

// Story order: opens the list near the player's place, at the part before the current one.
void LegendCatalogList::UpdateList(std::vector<LegendPartRow> datas, int part) {
    partId = part;
    // OnCellUpdate reads m_rows and partId, so both must be set before the list is refreshed.
    m_rows = std::move(datas);
    // The keys are row indices of the previous fill and mean nothing for the new rows.
    dicCell.clear();
    const int pre = LegendManager::Instance().FindPreId(part);
    // A result of -1 is taken to mean that no part precedes this one, and the current part is then
    // sought itself.
    const LegendPartRow target = FindRecentUnlockedInfo(m_rows, pre == -1 ? part : pre);
    UpdateListWithScrollTo(m_rows, std::max(0, GetIdxByData(m_rows, target)));
    if (ScrollViewNevigation* nvg = listNvg.TryGet()) nvg->Init();
}

void LegendCatalogList::UpdateListByScore(std::vector<LegendPartRow> datas, int part) {
    partId = part;
    m_rows = std::move(datas);
    dicCell.clear();
    // Rating order has no tie to the player's progress, so the list starts at its first row.
    UpdateListWithScrollTo(m_rows, 0);
    if (ScrollViewNevigation* nvg = listNvg.TryGet()) nvg->Init();
}

void LegendCatalogList::OnCellUpdate(ScrollGridCell& cell) {
    const int index = cell.index();
    // Indices outside the current rows are ignored, which also covers an empty list.
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    auto* view = cell.GetNode().GetComponent<LegendCatalogCell>();
    if (!view) return;
    dicCell[index] = Ref<LegendCatalogCell>(*view);
    // The callbacks can run long after this call, so they hold Refs and check them instead of
    // capturing raw pointers.
    Ref<LegendCatalogList> self(*this);
    Ref<LegendCatalogCell> cellRef(*view);
    view->UpdateData(
        m_rows[static_cast<size_t>(index)], partId,
        [self](Node& tf, const LegendPartRow&) {
            if (LegendCatalogList* list = self.TryGet()) list->MoveToThisChapter(tf, nullptr);
        },
        [] {
            // The page answers this event by logging a pending scroll and asking the home page to
            // scroll to its task tab.
            EventManager::Instance().NotifyEvent(Constant::Event::LegendCatalogPlayBtnClick);
            GLog::journey_page("play_makeup");
        },
        [cellRef](const LegendPartRow& row) {
            GuiParamsRef bag = GuiParams::Create();
            bag->AddValue("PartID", row->Id());
            bag->AddValue("RevealAll", true);
            // The callback may fire after the cell is gone. The cell update is then skipped, but
            // the form is closed all the same.
            bag->AddDelegage("CompleteCB", [cellRef](const std::vector<std::any>&) {
                if (LegendCatalogCell* c = cellRef.TryGet()) c->UpdateHeroAfterReveal();
                UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kRevealDialog);
            });
            UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kRevealDialog, GuiParams::AsUserData(std::move(bag)));
            EventManager::Instance().NotifyEvent(Constant::Event::LegendCatalogViewBtnClick);
            GLog::journey_page("view_makeup");
        },
        [](const LegendPartRow& row) {
            // The id is copied out because the scene switch happens later, in the transition's
            // callback. The procedure is looked up at that moment too, and without a current one
            // no switch is made.
            const int part = row->Id();
            UIManager::PerformLeagendTransition(std::string(Constant::Config::SceneLegendScene), kReplayCoverDelay,
                                                [part](const std::string& sceneKey) {
                                                    if (ProcedureBase* procedure = ProcedureBase::Current())
                                                        procedure->SwitchScene(sceneKey, true, false, Constant::Config::SceneLegendScene,
                                                                               false, part, -1, -1, false);
                                                });
        });
    // Only the last row shows the tips. The flag is written for the other cells as well, so a
    // reused one hides them again.
    view->ShowContinueTips(index == static_cast<int>(m_rows.size()) - 1);
}

void LegendCatalogList::MoveToThisChapter(Node& tf, std::function<void()> endAction) {
    // Without a navigator there is no movement to wait for, so endAction runs at once and callers
    // waiting on it still continue.
    if (ScrollViewNevigation* nvg = listNvg.TryGet()) nvg->Nevigate(tf, 2, std::move(endAction));
    else if (endAction) endAction();
}

LegendCatalogCell* LegendCatalogList::GetCell(int idx) const {
    auto it = dicCell.find(idx);
    return it == dicCell.end() ? nullptr : it->second.TryGet();
}

// ---- Page ------------------------------------------------------------------------------------

namespace {
Ref<LegendCatalogPage> s_page;
} // namespace

LegendCatalogPage* LegendCatalogPage::Current() { return s_page.TryGet(); }

void LegendCatalogPage::OnCreate() {
    s_page = Ref<LegendCatalogPage>(*this);
    // The mask starts hidden with no click handler; BlockClickAction shows it while clicks are to
    // be held back.
    if (Button* mask = blockMask.TryGet()) {
        mask->onClick.Clear();
        mask->GetNode().SetActive(false);
    }
    EventManager::Instance().AddEventListener(Constant::Event::LegendCatalogPlayBtnClick,
                                              EventDelegate::Bind(*this, &LegendCatalogPage::OnPlayBtnClicked));
    EventManager::Instance().AddEventListener(Constant::Event::LegendCatalogViewBtnClick,
                                              EventDelegate::Bind(*this, &LegendCatalogPage::OnViewBtnClicked));
}

void LegendCatalogPage::OnStart() {
    // OnStart may run more than once, and the flag keeps the list from being initialised twice.
    if (LegendCatalogList* list = catalogList.TryGet(); list && !m_initialised) {
        m_initialised = true;
        list->OnBlockedAction = [this](bool block) { BlockClickAction(block); };
        list->Init([this] { hasUserScrolled = true; });
    }
    // The array index is passed to UpdateUI as the order, so the tabs must stand in the sequence
    // of kOrderStory (0) and kOrderRating (1).
    RankTabItem* tabs[] = {tabStory.TryGet(), tabRating.TryGet()};
    for (int i = 0; i < 2; ++i)
        if (tabs[i])
            if (Button* button = tabs[i]->button.TryGet()) {
                button->onClick.Clear();
                button->onClick.Add(*this, [this, i] {
                    UpdateUI(i);
                    Feedback();
                });
            }
    UpdateUI(kOrderStory);
}

void LegendCatalogPage::OnDestroy() {
    // Each removal binds the same object and method as the registration in OnCreate, so the two
    // lists have to be changed together.
    EventManager::Instance().RemoveEventListener(Constant::Event::LegendCatalogPlayBtnClick,
                                                 EventDelegate::Bind(*this, &LegendCatalogPage::OnPlayBtnClicked));
    EventManager::Instance().RemoveEventListener(Constant::Event::LegendCatalogViewBtnClick,
                                                 EventDelegate::Bind(*this, &LegendCatalogPage::OnViewBtnClicked));
    // Cleared only if it still refers to this page, because a newer page may have registered
    // itself before this one is destroyed.
    if (s_page.TryGet() == this) s_page = {};
}

void LegendCatalogPage::UpdateUI(int orderBy) {
    BlockClickAction(false);
    UpdateTabBtns(orderBy);
    m_order = orderBy;
    // The fill runs under a fixed name, so a quick second tab switch replaces the pending fill
    // instead of running beside it.
    ReplaceRoutine("fill", FillAtEndOfFrame(orderBy));
}

Routine LegendCatalogPage::FillAtEndOfFrame(int orderBy) {
    co_await EndOfFrame();
    // Looked up after the wait, since the list may have gone in the meantime. The player's part is
    // read here as well and is therefore current.
    LegendCatalogList* list = catalogList.TryGet();
    if (!list) co_return;
    const int partId = LegendManager::Instance().Model().PartID;
    const bool byScore = orderBy == kOrderRating;
    auto rows = StaticDataManager::Instance().GetLegendCatalogInfos(true, byScore);
    // An empty line shows an empty list and says why.
    if (Node* tip = emptyTip.TryGet()) tip->SetActive(rows.empty());
    std::vector<LegendPartRow> datas(rows.begin(), rows.end());
    if (byScore) list->UpdateListByScore(std::move(datas), partId);
    else list->UpdateList(std::move(datas), partId);
}

void LegendCatalogPage::UpdateTabBtns(int targetIdx) {
    if (RankTabItem* tab = tabStory.TryGet()) tab->SetSelected(targetIdx == kOrderStory);
    if (RankTabItem* tab = tabRating.TryGet()) tab->SetSelected(targetIdx == kOrderRating);
}

void LegendCatalogPage::BlockClickAction(bool block) {
    if (Button* mask = blockMask.TryGet()) mask->GetNode().SetActive(block);
    // The listener is told even when the page has no mask.
    if (OnBlockedListener) OnBlockedListener(block);
}

void LegendCatalogPage::OnPlayBtnClicked(const std::vector<std::any>&) {
    OnClose();
    Feedback();
}

void LegendCatalogPage::OnViewBtnClicked(const std::vector<std::any>&) { OnLeavePage(); }

void LegendCatalogPage::OnClose() {
    OnLeavePage();
    // The receiver gets the tab index first and then the text. The text is wrapped as a
    // std::string because the arguments travel as std::any, where a bare literal would be stored
    // as a char pointer.
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageScrollTo, {kHomeTab, std::string("ShowTaskDialog")});
}

void LegendCatalogPage::OnLeavePage() {
    // Logs once per visit in which the user scrolled. Clearing the flag keeps a second leave call
    // from logging again.
    if (!hasUserScrolled) return;
    hasUserScrolled = false;
    GLog::journey_page("swap_down");
}

void LegendCatalogPage::OnLeavePageWithUpdateUI() {
    OnLeavePage();
    UpdateUI(kOrderStory);
}

} // namespace brindle
