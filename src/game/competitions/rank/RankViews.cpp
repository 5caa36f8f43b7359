/*
 * Draws a leaderboard panel: a podium for the first three entries, two scrolling lists for the
 * rest, and a tip bubble that leads to a player's profile. RankPanel asks RankManager for both
 * sections, keeps each accepted answer and shares one podium between them according to m_global.
 * RankList gives its entries to RankItemCells, freezes their layout once it is done and hides the
 * rows outside the view. Taps travel back from a cell through OnCellClick to ToggleTips. Init and
 * the click handler must come before a list's first SetData, which hands the handler to its cells.
 */
#include "game/competitions/rank/RankViews.h"

#include "game/competitions/rank/RankManager.h"
#include "game/core/SpriteAtlasManager.h"
#include "game/core/TimeUtils.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/RouterManger.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RankItemCell, "RankItemCell", [](FieldList<RankItemCell>& f) {
    f.Add("podiumBg", &RankItemCell::podiumBg).Add("badge1", &RankItemCell::badge1).Add("badge2", &RankItemCell::badge2).Add("badge3", &RankItemCell::badge3).Add("rankText", &RankItemCell::rankText)
        .Add("nameText", &RankItemCell::nameText).Add("gradeText", &RankItemCell::gradeText)
        .Add("valueGroup", &RankItemCell::valueGroup).Add("valueText", &RankItemCell::valueText)
        .Add("wordText", &RankItemCell::wordText).Add("selfValueGroup", &RankItemCell::selfValueGroup)
        .Add("selfValueText", &RankItemCell::selfValueText).Add("selfWordText", &RankItemCell::selfWordText)
        .Add("avatar", &RankItemCell::avatar).Add("avatarAnchor", &RankItemCell::avatarAnchor)
        .Add("background", &RankItemCell::background).Add("levelText", &RankItemCell::levelText)
        .Add("button", &RankItemCell::button);
});
BRINDLE_REGISTER_COMPONENT(RankList, "RankList", [](FieldList<RankList>& f) {
    f.Add("scroll", &RankList::scroll).Add("content", &RankList::content).Add("cellTemplate", &RankList::cellTemplate)
        .Add("topBtn", &RankList::topBtn).Add("bottomBtn", &RankList::bottomBtn).Add("viewportMask", &RankList::viewportMask);
});
BRINDLE_REGISTER_COMPONENT(RankPanel, "RankPanel", [](FieldList<RankPanel>& f) {
    f.Add("rankType", &RankPanel::rankType).Add("podium1", &RankPanel::podium1).Add("podium2", &RankPanel::podium2).Add("podium3", &RankPanel::podium3).Add("globalList", &RankPanel::globalList)
        .Add("localList", &RankPanel::localList).Add("globalBtn", &RankPanel::globalBtn).Add("localBtn", &RankPanel::localBtn)
        .Add("globalBtnBg", &RankPanel::globalBtnBg).Add("localBtnBg", &RankPanel::localBtnBg).Add("localTxt", &RankPanel::localTxt)
        .Add("tipRoot", &RankPanel::tipRoot).Add("tip", &RankPanel::tip).Add("tipText", &RankPanel::tipText)
        .Add("profileBtn", &RankPanel::profileBtn).Add("loading", &RankPanel::loading)
        .Add("emptyNote", &RankPanel::emptyNote);
});

namespace {

void SetText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.TryGet()) l->SetText(std::move(text));
}

void Show(const Ref<Node>& node, bool show) {
    if (Node* n = node.TryGet()) n->SetActive(show);
}

void SetRankSprite(const Ref<Image>& image, const std::string& name) {
    // A name with no sprite leaves the image as it was, so a missing asset does not blank it.
    if (Image* i = image.TryGet(); i && Sprites::Exists("Rank/" + name)) i->SetSprite(Sprites::Find("Rank/" + name));
}

std::string Word(RankType type) {
    const RankTypeInfo& info = InfoOf(type);
    return LocalizationUtils::GetString(info.wordKey, info.word);
}

// Server names are plain text: a tag in one must never become markup.
void SetPlainText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.TryGet()) {
        l->SetRichTextEnabled(false);
        l->SetText(std::move(text));
    }
}

} // namespace

// ---- One entry ----------------------------------------------------------------------------------

std::string RankItemCell::RankLabel(const RankItemData& data) {
    // An entry ranked 100 reads "100", or "100+" when it is out of rank.
    return data.isOutOfRank ? fmt::format("{}+", data.rank) : std::to_string(data.rank);
}

std::string RankItemCell::CutName(const std::string& name) {
    // Counted by code point, so a name in any script is cut between characters.
    size_t points = 0, at = 0;
    // The length is tested before a further character is taken, so a name of exactly kNameCut
    // characters stays whole and only a longer one gets the dots. The lead byte gives the step:
    // 0x41 moves one byte, 0xC3 two, 0xE4 three and 0xF0 four.
    while (at < name.size()) {
        if (points == kNameCut) return name.substr(0, at) + "...";
        const unsigned char c = static_cast<unsigned char>(name[at]);
        at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++points;
    }
    return name;
}

void RankItemCell::OnCreate() {
    if (Button* b = button.TryGet())
        b->onClick.Add(*this, [this] {
            if (OnCellClick) OnCellClick(*this);
        });
}

void RankItemCell::SetData(const RankItemData& data) {
    // The data decides which parts show; a culled row takes its cull again next frame.
    SetCulled(false);
    m_data = data;
    const bool podiumRank = data.rank >= 1 && data.rank <= 3;
    if (Image* bg = podiumBg.TryGet()) {
        bg->GetNode().SetActive(podiumRank);
        if (podiumRank) SetRankSprite(podiumBg, fmt::format("rank_bg_{}", data.rank));
    }
    const Ref<Node>* medals[] = {&badge1, &badge2, &badge3};
    for (int i = 0; i < 3; ++i) Show(*medals[i], data.rank == i + 1);
    SetText(rankText, RankLabel(data));
    SetPlainText(nameText, CutName(data.name));
    const RankTypeInfo& info = InfoOf(data.rankType);
    // The top places write their value into one phrase, so 12 with "Level {0}" reads "Level 12".
    // The others show number and word apart, in one of two groups: the player's own row uses the
    // self group and hides the other.
    if (data.rank < 4 && !data.isOutOfRank) {
        SetText(gradeText, Format(LocalizationUtils::GetString(info.podiumKey, "{0}"), data.Value()));
    } else {
        Show(valueGroup, !data.isSelf);
        Show(selfValueGroup, data.isSelf);
        SetText(data.isSelf ? selfValueText : valueText, std::to_string(data.Value()));
        SetText(data.isSelf ? selfWordText : wordText, Word(data.rankType));
    }
    if (Image* picture = avatar.TryGet()) {
        // Three sources in turn: a web picture by its prefix, an atlas sprite by the icon id, and
        // the blank picture when no sprite answers to the id.
        if (data.avatar.rfind("http", 0) == 0) AsyncImage::Instance().SetAsyncImage(*picture, data.avatar, true);
        else if (SpritePtr sprite = SpriteAtlasManager::Instance().GetAvatarSprite(data.avatar)) picture->SetSprite(sprite);
        else SetRankSprite(avatar, "avatar_blank");
    }
    if (background.TryGet()) {
        // The player's own row is tested first, so it keeps its own look even at rank 1 to 3.
        if (data.isSelf) SetRankSprite(background, "bg_rank_item_me");
        else if (podiumRank) SetRankSprite(background, fmt::format("bg_rank_item_{}", data.rank));
        else SetRankSprite(background, "bg_rank_item");
    }
    SetText(levelText, std::to_string(data.grade));
}

CanvasGroup* RankItemCell::Group() {
    if (!m_group) m_group = Ref<CanvasGroup>(GetNode().GetComponent<CanvasGroup>());
    return m_group.TryGet();
}

void RankItemCell::SetCulled(bool culled) {
    if (culled == m_culled) return;
    m_culled = culled;
    // A row out of view takes no touch, so its press feedback need not run each frame either.
    if (Button* b = button.TryGet()) b->SetEnabled(!culled);
    if (culled) {
        // Only the parts that are on are noted, so un-culling brings back just those. A row at
        // rank 12 has its three medals off; they are not noted and stay off when the row returns.
        // SetData un-culls first for the same reason: a noted part that it turned off would be
        // turned on again by the next un-cull.
        for (const auto& child : GetNode().Children())
            if (child->ActiveSelf()) {
                child->SetActive(false);
                m_culledParts.emplace_back(*child);
            }
        return;
    }
    for (const Ref<Node>& part : m_culledParts)
        if (Node* node = part.TryGet()) node->SetActive(true);
    m_culledParts.clear();
}

// ---- The list ---------------------------------------------------------------------------------

void RankList::Init(bool withScrollButtons) {
    m_withButtons = withScrollButtons;
    // The handlers are added on the first call only; a later call changes just the button setting
    // and hides the buttons.
    if (!m_inited) {
        m_cells.Init(cellTemplate.TryGet(), content.TryGet());
        if (Button* top = topBtn.TryGet())
            top->onClick.Add(*this, [this] {
                if (ScrollRect* s = scroll.TryGet()) s->SetVerticalNormalizedPosition(1.f);
                HideScrollBtns();
            });
        if (Button* bottom = bottomBtn.TryGet())
            bottom->onClick.Add(*this, [this] {
                if (ScrollRect* s = scroll.TryGet()) s->SetVerticalNormalizedPosition(0.f);
                HideScrollBtns();
            });
        m_inited = true;
    }
    HideScrollBtns();
}

void RankList::SetData(const std::vector<RankItemData>& entries) {
    if (!m_inited) Init(false);
    m_cells.SetCount(static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        if (RankItemCell* cell = m_cells.GetSlot(static_cast<int>(i))) {
            // The handler is copied into the cell here, so one assigned to the list later reaches
            // the cells only at the next SetData.
            cell->OnCellClick = OnCellClick;
            cell->SetData(entries[i]);
        }
    // RelayOut clears this flag only when the content is active on screen; otherwise it stays set
    // and LateUpdate tries again.
    m_relayout = true;
    RelayOut();
    // A new list is no scroll of the player's, and its rows are culled afresh.
    m_lastY = -1.f;
    // Filling the cells has un-culled them, so even an unmoved list of the same length must fail
    // CullRows' comparison with the last view.
    ++m_cullGeneration;
}

void RankList::ShowScrollBtns() {
    if (!m_withButtons) return;
    for (const Ref<Button>* b : {&topBtn, &bottomBtn})
        if (Button* button = b->TryGet()) button->GetNode().SetActive(true);
    m_buttonsLeft = kScrollButtonsSeconds;
}

void RankList::HideScrollBtns() {
    for (const Ref<Button>* b : {&topBtn, &bottomBtn})
        if (Button* button = b->TryGet()) button->GetNode().SetActive(false);
    m_buttonsLeft = 0.f;
}

void RankList::SetMaskEnabled(bool enabled) {
    if (RectMask* mask = viewportMask.TryGet()) mask->SetEnabled(enabled);
}

void RankList::RelayOut() {
    Node* root = content.TryGet();
    if (!root) return;
    std::vector<LayoutGroup*> layouts;
    std::vector<ContentSizeFitter*> fitters;
    root->GetComponents(layouts);
    root->GetComponents(fitters);
    // The last pass left these off, and the rebuild needs them on. They go off again below once
    // the positions are final; with the content hidden the method returns before that and leaves
    // them on.
    for (LayoutGroup* layout : layouts) layout->SetEnabled(true);
    for (ContentSizeFitter* fitter : fitters) fitter->SetEnabled(true);
    LayoutGroup::ForceRebuild(*root);
    // A list out of sight is laid out by its own layout once shown, and kept from then on.
    if (!root->ActiveInHierarchy()) return;
    for (LayoutGroup* layout : layouts) layout->SetEnabled(false);
    for (ContentSizeFitter* fitter : fitters) fitter->SetEnabled(false);
    m_relayout = false;
    m_laidOutWidth = root->GetRect().width;
}

void RankList::LateUpdate() {
    // The rows keep their places until another list comes or the view changes its width, so the
    // content's layout and fitter do not run every frame over fifty rows.
    if (const Node* root = content.TryGet(); root && (m_relayout || root->GetRect().width != m_laidOutWidth)) RelayOut();
    // Culling comes after the layout because it measures the rows where the layout has put them.
    CullRows();
}

void RankList::Update() {
    ScrollRect* s = scroll.TryGet();
    if (!s) return;
    // Every scroll shows the buttons again for two seconds.
    const float y = s->VerticalNormalizedPosition();
    // The negative mark set by SetData makes this frame's position the starting point, so a list
    // that has just been filled does not bring up its buttons.
    if (m_lastY < 0.f) {
        m_lastY = y;   // the first frame of a new list
    } else if (y != m_lastY) {
        m_lastY = y;
        ShowScrollBtns();
        return;
    }
    // Reached only in frames without movement, so the countdown starts when the scroll stops.
    if (m_buttonsLeft > 0.f) {
        m_buttonsLeft -= Clock::Instance().DeltaTime();
        if (m_buttonsLeft <= 0.f) HideScrollBtns();
    }
}

void RankList::CullRows() {
    // A list holds up to fifty rows and shows about nine: the rest turn their parts off and their
    // group fades them out, so they cost neither update nor drawing (the layout still counts the
    // rows themselves). The scroll moves its content after this, so a row
    // keeps drawing within a row's height, plus this frame's glide, of the view. Without the clip
    // (the profile's fly-out) every row shows.
    RectMask* mask = viewportMask.TryGet();
    const bool clipping = mask && mask->Enabled() && mask->GetNode().ActiveInHierarchy();
    Node* root = content.TryGet();
    const ScrollRect* s = scroll.TryGet();
    // The distance the content may still move this frame: a speed of 1200 a second over a frame of
    // 1/60 second is 20.
    const float glide = s ? std::abs(s->Velocity().y) * Clock::Instance().UnscaledDeltaTime() : 0.f;
    // The rows are the content's children: one walk up the tree for the content serves them all.
    const Mat4 contentWorld = root ? root->WorldMatrix() : Mat4(1.f);
    const Rect contentRect = root ? root->GetRect() : Rect{};
    // These are the values the row test below depends on. The comparison with the last view skips
    // the rows when none has changed, so a new input to the test has to join them too.
    CullView view{clipping, glide, contentWorld[3].y, contentWorld[1].y, contentRect.y, contentRect.height, m_cells.SlotCount(), m_cullGeneration};
    if (clipping) {
        Vec3 corners[4];
        mask->GetNode().WorldCorners(corners);
        view.low = corners[0].y;
        view.high = corners[1].y;
    }
    // A list at rest, with the rows it had, culls as it did last frame.
    if (m_lastCull && *m_lastCull == view) return;
    m_lastCull = view;
    for (int i = 0; i < m_cells.SlotCount(); ++i) {
        RankItemCell* cell = m_cells.GetSlot(i);
        CanvasGroup* group = cell ? cell->Group() : nullptr;
        // A row without a CanvasGroup is left showing.
        if (!group) continue;
        bool shown = true;
        if (clipping) {
            const Node& row = cell->GetNode();
            // Rows directly under the content reuse its rectangle and matrix; a row placed
            // elsewhere is measured by its own walk up the tree.
            const Rect r = root && row.Parent() == root ? row.GetRectIn(contentRect) : row.GetRect();
            const Mat4 world = root && row.Parent() == root ? contentWorld * row.LocalMatrixIn(contentRect) : row.WorldMatrix();
            const float bottom = (world * Vec4(r.x, r.y, 0.f, 1.f)).y;
            const float top = (world * Vec4(r.x, r.y + r.height, 0.f, 1.f)).y;
            const float height = top - bottom;
            // The glide is in local units and the view in world units, so height / r.height
            // converts it. A row 100 units high that spans 0.5 in the world, with a glide of 20,
            // gets a margin of 0.5 + 20 * 0.5 / 100 = 0.6. For a view ending at 4, a row with its
            // bottom at 4.5 still draws, as 4.5 - 0.6 = 3.9. A row of no height skips the
            // division.
            const float margin = height + (r.height > 0.f ? glide * height / r.height : 0.f);
            shown = top + margin >= view.low && bottom - margin <= view.high;
        }
        if (group->alpha != (shown ? 1.f : 0.f)) group->alpha = shown ? 1.f : 0.f;
        cell->SetCulled(!shown);
    }
}

// ---- A criterion's panel ----------------------------------------------------------------------

bool RankPanel::NeedsFetch(bool hasLists, int64_t now, int64_t last) { return !hasLists || now - last > kRefreshSeconds; }

void RankPanel::OnEnable() {
    EventManager::Instance().AddEventListener(kProfileClosedEvent, EventDelegate::Bind(*this, &RankPanel::OnProfileClosed));
}

void RankPanel::OnDisable() {
    EventManager::Instance().RemoveEventListener(kProfileClosedEvent, EventDelegate::Bind(*this, &RankPanel::OnProfileClosed));
}

// Undoes OpenProfile, which turns the clip off on both lists.
void RankPanel::OnProfileClosed(const EventArgs&) {
    for (const Ref<RankList>* list : {&globalList, &localList})
        if (RankList* l = list->TryGet()) l->SetMaskEnabled(true);
}

void RankPanel::UpdateUI() {
    Show(tipRoot, false);
    // The set-up runs once. Otherwise each later update would add the handlers again, and a tap on
    // the backdrop would close the tip and open it again.
    if (!hasInit) {
        hasInit = true;
        auto toggle = [this](RankItemCell& cell) { ToggleTips(&cell); };
        for (const Ref<RankList>* list : {&globalList, &localList})
            if (RankList* l = list->TryGet()) {
                l->Init(true);
                l->OnCellClick = toggle;
            }
        if (Node* backdrop = tipRoot.TryGet())
            if (Button* hide = backdrop->GetComponent<Button>()) hide->onClick.Add(*this, [this] { ToggleTips(nullptr); });
        if (Button* profile = profileBtn.TryGet()) profile->onClick.Add(*this, [this] { OpenProfile(); });
        if (Button* b = globalBtn.TryGet()) b->onClick.Add(*this, [this] { OnClick_GlobalBtn(); });
        if (Button* b = localBtn.TryGet()) b->onClick.Add(*this, [this] { OnClick_LocalBtn(); });
    }
    SetText(localTxt, RankManager::LocalSection());
    UpdateData(RankManager::kGlobal, RankManager::LocalSection());
    // Each update starts on the global section; a page that keeps its own section applies it
    // afterwards.
    SelectSection(true, recordViews);
}

void RankPanel::UpdateData(const std::string& secGlobal, const std::string& secLocal) {
    CommonProxy* common = ProxyManager::common();
    const int64_t now = TimeUtils::GetTimeStampOfSeconds();
    const int64_t last = common ? common->GetLastUpdateRankTS(rankType) : 0;
    if (!NeedsFetch(rankItemsGlobal && rankItemsLocal, now, last)) {
        Log::Info("==> no need to update rank : {}, {}", InfoOf(Type()).name, (now - last) / 60);
        return;
    }
    // Stored before the answers, so a failed fetch still waits its ten minutes.
    if (common) common->SetLastUpdateRankTS(rankType, static_cast<int>(now));
    Show(loading, true);
    // The answers come on a later frame, when the panel may be gone; the Ref then gives null and
    // the answer is dropped, where a bare pointer would dangle.
    Ref<RankPanel> self(*this);
    RankManager::Instance().GetRankList(Type(), secGlobal, [self](std::vector<RankItemData> list) {
        RankPanel* panel = self.TryGet();
        if (!panel) return;
        // Hidden before the length check, so a failed or short answer ends the loading sign too.
        Show(panel->loading, false);
        if (static_cast<int>(list.size()) < kMinEntries) return;
        panel->rankItemsGlobal = std::move(list);
        // Both sections share one podium, so an answer for the section not shown leaves it alone;
        // SelectSection fills it from the kept list on a switch.
        if (panel->m_global) panel->FillPodium(*panel->rankItemsGlobal);
        if (RankList* l = panel->globalList.TryGet()) l->SetData(FromFourth(*panel->rankItemsGlobal));
        panel->ShowEmptyNote();
    });
    if (secLocal.empty()) return;
    RankManager::Instance().GetRankList(Type(), secLocal, [self](std::vector<RankItemData> list) {
        RankPanel* panel = self.TryGet();
        if (!panel || static_cast<int>(list.size()) < kMinEntries) return;
        panel->rankItemsLocal = std::move(list);
        if (!panel->m_global) panel->FillPodium(*panel->rankItemsLocal);
        if (RankList* l = panel->localList.TryGet()) l->SetData(FromFourth(*panel->rankItemsLocal));
        panel->ShowEmptyNote();
    });
}

std::vector<RankItemData> RankPanel::FromFourth(const std::vector<RankItemData>& list) {
    // Five entries leave the fourth and fifth; three or fewer leave none, where begin() + 3 could
    // pass the end.
    if (list.size() <= 3) return {};
    return {list.begin() + 3, list.end()};
}

void RankPanel::FillPodium(const std::vector<RankItemData>& list) {
    const Ref<RankItemCell>* podium[] = {&podium1, &podium2, &podium3};
    // Places go by position in the list, not by the entry's rank.
    for (size_t i = 0; i < 3 && i < list.size(); ++i)
        if (RankItemCell* cell = podium[i]->TryGet()) {
            cell->SetData(list[i]);
            cell->OnCellClick = [this](RankItemCell& tapped) { ToggleTips(&tapped); };
        }
}

void RankPanel::ShowEmptyNote() {
    // Until a list has come (offline, or the server failing) the podium would show three blank
    // places over an empty well: a line says why instead.
    const auto& kept = m_global ? rankItemsGlobal : rankItemsLocal;
    const bool none = !kept || kept->empty();
    Show(emptyNote, none);
    for (const Ref<RankItemCell>* place : {&podium1, &podium2, &podium3})
        if (RankItemCell* cell = place->TryGet()) cell->GetNode().SetActive(!none);
}

void RankPanel::SelectSection(bool global, bool record) {
    // Set first, because ShowEmptyNote and the answers still to come choose by it.
    m_global = global;
    if (RankList* l = globalList.TryGet()) l->GetNode().SetActive(global);
    if (RankList* l = localList.TryGet()) l->GetNode().SetActive(!global);
    const auto& kept = global ? rankItemsGlobal : rankItemsLocal;
    if (kept && kept->size() > 2) FillPodium(*kept);
    ShowEmptyNote();
    SetRankSprite(globalBtnBg, global ? "btn_section_selected" : "btn_section");
    SetRankSprite(localBtnBg, global ? "btn_section" : "btn_section_selected");
    if (record) GLog::page_open(global ? "leaderboard" : "leaderboard_local");
}

void RankPanel::ToggleTips(RankItemCell* cell) {
    Node* backdrop = tipRoot.TryGet();
    if (!backdrop) return;
    // An open tip closes on any call, even for another cell, so moving it takes two taps. A null
    // cell is meant for closing: on a closed tip it would bring up the backdrop without placing
    // the bubble.
    if (backdrop->ActiveSelf()) {
        backdrop->SetActive(false);
        curRankItemCell.Reset();
        return;
    }
    backdrop->SetActive(true);
    Node* bubble = tip.TryGet();
    if (cell && bubble) {
        Node* anchor = cell->avatarAnchor.TryGet() ? cell->avatarAnchor.TryGet() : &cell->GetNode();
        // The third place opens its bubble to the other side: it shifts by -0.15 instead of 0.10
        // and turns half round the vertical axis. The text takes the same half turn, so for a text
        // under the bubble the two add up to a full one and it reads the right way round.
        const bool third = cell->Data() && cell->Data()->rank == 3;
        Vec3 at = anchor->WorldPosition();
        at.x += third ? -0.15f : 0.10f;
        at.y += 0.15f;
        bubble->SetWorldPosition(at);
        const Quat turn = third ? glm::angleAxis(glm::pi<float>(), Vec3(0.f, 1.f, 0.f)) : Quat(1.f, 0.f, 0.f, 0.f);
        bubble->SetLocalRotation(turn);
        if (Label* text = tipText.TryGet()) text->GetNode().SetLocalRotation(turn);
        bubble->SetLocalScale(Vec3(0.f, 0.f, 1.f));
        Tween::Scale(Ref<Node>(*bubble), Vec3(1.f), kTipSeconds).SetOwner(*this);
        // The bubble gives the whole name, where the row shows the cut one.
        if (cell->Data()) SetPlainText(tipText, cell->Data()->name);
    }
    curRankItemCell = cell ? Ref<RankItemCell>(*cell) : Ref<RankItemCell>();
}

void RankPanel::OpenProfile() {
    RankItemCell* cell = curRankItemCell.TryGet();
    if (cell && cell->Data()) {
        // Both lists go unclipped for the profile's fly-out, and CullRows then hides no rows;
        // OnProfileClosed turns the clip back on.
        for (const Ref<RankList>* list : {&globalList, &localList})
            if (RankList* l = list->TryGet()) l->SetMaskEnabled(false);
        const std::string route = RouterManger::GetUserProfileURL(cell->Data()->userId, cell->Data()->isSelf);
        if (!route.empty()) RouterManger::Instance().Goto(route);
    }
    ToggleTips(nullptr);
}

} // namespace brindle
