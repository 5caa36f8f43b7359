// The pieces of a leaderboard: one entry's cell (rank, avatar, name, grade and the criterion's
// value), the scrolling list of the entries from the fourth on with its two scroll buttons, and a
// panel of one criterion (its podium of three, a global and a local list, the entry tip) that
// fetches its lists at most once every ten minutes.
#pragma once

#include "game/competitions/rank/RankTypes.h"
#include "game/core/EventManager.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <vector>

namespace brindle {

class Button;
class CanvasGroup;
class Image;
class Label;
class RectMask;
class ScrollRect;

class RankItemCell : public Component {
public:
    std::string_view TypeName() const override { return "RankItemCell"; }

    static constexpr size_t kNameCut = 12;

    // Set by the template; every part may be absent.
    Ref<Image> podiumBg;
    Ref<Node> badge1, badge2, badge3;
    Ref<Label> rankText;
    Ref<Label> nameText;
    Ref<Label> gradeText;     // the podium's value line
    Ref<Node> valueGroup;     // another player's value
    Ref<Label> valueText;
    Ref<Label> wordText;
    Ref<Node> selfValueGroup; // the player's own value
    Ref<Label> selfValueText;
    Ref<Label> selfWordText;
    Ref<Image> avatar;
    Ref<Node> avatarAnchor;
    Ref<Image> background;
    Ref<Label> levelText;     // the grade badge on the avatar
    Ref<Button> button;

    std::function<void(RankItemCell&)> OnCellClick;

    void SetData(const RankItemData& data);
    const std::optional<RankItemData>& Data() const { return m_data; }
    // A row out of the list's view turns its parts off, so neither the frame's update nor the
    // drawing walks them; back in view they come back as the data left them.
    void SetCulled(bool culled);
    // The group that fades the row out while it is culled.
    CanvasGroup* Group();

    // What a cell shows, without the drawing: the tests read it.
    static std::string RankLabel(const RankItemData& data);
    static std::string CutName(const std::string& name);

protected:
    void OnCreate() override;

private:
    std::optional<RankItemData> m_data;
    bool m_culled = false;
    std::vector<Ref<Node>> m_culledParts;
    Ref<CanvasGroup> m_group;
};

class RankList : public Component {
public:
    std::string_view TypeName() const override { return "RankList"; }

    static constexpr float kScrollButtonsSeconds = 2.f;

    Ref<ScrollRect> scroll;
    Ref<Node> content;
    Ref<RankItemCell> cellTemplate;
    Ref<Button> topBtn, bottomBtn;
    Ref<RectMask> viewportMask;

    std::function<void(RankItemCell&)> OnCellClick;

    void Init(bool withScrollButtons);
    void SetData(const std::vector<RankItemData>& entries);
    void ShowScrollBtns();
    void HideScrollBtns();
    void SetMaskEnabled(bool enabled);
    int Count() const { return m_cells.Count(); }

protected:
    void OnEnable() override { HideScrollBtns(); }
    void Update() override;
    // Before the scroll moves the rows for this frame.
    void LateUpdate() override;

private:
    // Lays the rows out now with the content's layout and fitter, which then rest.
    void RelayOut();
    void CullRows();

    // What the last cull saw: the same view over the same rows culls alike.
    struct CullView {
        bool clipping = false;
        float glide = 0.f;
        float contentY = 0.f, contentScaleY = 0.f;
        float contentBottom = 0.f, contentHeight = 0.f;
        int slots = 0;
        int generation = 0;
        float low = 0.f, high = 0.f;
        bool operator==(const CullView&) const = default;
    };
    std::optional<CullView> m_lastCull;
    int m_cullGeneration = 0;
    bool m_relayout = true;
    float m_laidOutWidth = -1.f;

    SlotList<RankItemCell> m_cells;
    bool m_withButtons = false;
    bool m_inited = false;
    float m_buttonsLeft = 0.f;
    float m_lastY = -1.f;
};

class RankPanel : public Component {
public:
    std::string_view TypeName() const override { return "RankPanel"; }

    static constexpr int kMinEntries = 3;
    static constexpr int64_t kRefreshSeconds = 599;
    static constexpr float kTipSeconds = 0.3f;
    static constexpr int kProfileClosedEvent = 425;

    // Set by the template.
    int rankType = 0;
    Ref<RankItemCell> podium1, podium2, podium3;
    Ref<RankList> globalList, localList;
    Ref<Button> globalBtn, localBtn;
    Ref<Image> globalBtnBg, localBtnBg;
    Ref<Label> localTxt;
    Ref<Node> tipRoot;        // the tip's backdrop, a tap on it hides the tip
    Ref<Node> tip;
    Ref<Label> tipText;
    Ref<Button> profileBtn;
    Ref<Node> loading;
    Ref<Node> emptyNote;      // said over the empty well while no list has come

    RankType Type() const { return static_cast<RankType>(rankType); }
    void UpdateUI();
    void UpdateData(const std::string& secGlobal, const std::string& secLocal);
    void OnClick_GlobalBtn() { SelectSection(true, true); }
    void OnClick_LocalBtn() { SelectSection(false, true); }
    // Shows the global or local list and its podium; `record` records the page view.
    void SelectSection(bool global, bool record);
    // Off for the panels of the home screen's page, which records its views when it is seen.
    bool recordViews = true;
    void ToggleTips(RankItemCell* cell);
    bool IsGlobal() const { return m_global; }
    const std::optional<std::vector<RankItemData>>& GlobalItems() const { return rankItemsGlobal; }

    // Whether a panel with both lists fetched `last` should fetch again at `now`.
    static bool NeedsFetch(bool hasLists, int64_t now, int64_t last);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillPodium(const std::vector<RankItemData>& list);
    void ShowEmptyNote();
    static std::vector<RankItemData> FromFourth(const std::vector<RankItemData>& list);
    void OnProfileClosed(const EventArgs& args);
    void OpenProfile();

    std::optional<std::vector<RankItemData>> rankItemsGlobal, rankItemsLocal;
    bool hasInit = false;
    bool m_global = true;
    Ref<RankItemCell> curRankItemCell;
};

} // namespace brindle
