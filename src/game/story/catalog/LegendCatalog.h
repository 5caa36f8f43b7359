// The episode catalog on the home screen's story tab: every part of the player's planned line as
// a cell with its cover, title, episode number and rating. Reached parts can be replayed, their
// looks viewed and rated; the part in progress leads to its makeover tasks; later parts show
// locked. Two orders: the story order (tab 0) and the rating order (tab 1).
#pragma once

#include "game/ui/widgets/BetterScrollList.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Button;
class DRLegendTaskInfo;
class Image;
class Label;
class Node;
class RankTabItem;
class ScrollViewNevigation;
struct LegendRatingsData;

using LegendPartRow = std::shared_ptr<const DRLegendTaskInfo>;

class LegendCatalogCell : public Component, public IBetterScrollListItem<LegendPartRow> {
public:
    using OnCoverClick = std::function<void(Node& tf, const LegendPartRow& model)>;
    using OnPlayClick = std::function<void()>;
    using OnViewClick = std::function<void(const LegendPartRow& model)>;
    using OnRePlayClick = std::function<void(const LegendPartRow& model)>;

    // Sizes of a cell and its background: reached or locked, and the part in progress.
    static constexpr Vec2 kCellSize{700.f, 460.f};
    static constexpr Vec2 kBgSize{680.f, 408.f};
    static constexpr Vec2 kCellSizeInProgress{700.f, 480.f};
    static constexpr Vec2 kBgSizeInProgress{692.f, 420.f};
    static constexpr int kSetInProgress = 0;
    static constexpr int kSetReached = 1;
    static constexpr int kSetLocked = 2;
    static constexpr int kRatingsDialog = 10657;

    std::string_view TypeName() const override { return "LegendCatalogCell"; }

    Ref<Label> title, chapter, ratingsTxt, progressTxt;
    Ref<Image> coverImg, bgImg, titleImg, ratingsImg;
    Ref<Node> completeGo, progressGo, lockGo, continueTips, ratingsGo, heroImg;
    Ref<Button> playBtn, coverBtn, viewBtn, replayBtn, ratingsBtn;
    std::string bgSprite0, bgSprite1, bgSprite2, titleBgSprite0, titleBgSprite1, titleBgSprite2;

    void UpdateData(const LegendPartRow& model, int partId, OnCoverClick onCoverClick, OnPlayClick onPlayClick,
                    OnViewClick onViewClick, OnRePlayClick onRePlayClick);
    void UpdateCover(const DRLegendTaskInfo& model, bool isUnlock);
    void UpdateHeroAfterReveal();
    void ShowContinueTips(bool show);
    void SetData(const LegendPartRow&) override {}

    // The state a cell shows for a part, from the line positions and the player's step.
    enum class State { Locked, InProgress, Done };
    static State StateOf(int partIdx, int modelRealIdx, int legendStatus, int stepCount);

    LegendPartRow model;
    int partIdx = -1, modelRealIdx = -1, legendStatus = 1;

private:
    void SetSet(int set);
    void Listen(Button* button, std::function<void()> action);
};

class LegendCatalogList : public BetterScrollList<LegendCatalogCell, LegendPartRow> {
public:
    static constexpr float kMoveSeconds = 0.6f;
    std::string_view TypeName() const override { return "LegendCatalogList"; }

    Ref<ScrollViewNevigation> listNvg;
    std::function<void(bool)> OnBlockedAction;
    int partId = 0;
    std::map<int, Ref<LegendCatalogCell>> dicCell;

    float elasticity() const override { return 0.f; }
    float spacing() const override { return 0.f; }
    ListMargin margin() const override { return {0.f, 0.f, 0.f, 0.f}; }
    float paddingBottom() const override { return 152.f; }
    int cellAlignment() const override { return 1; }

    void UpdateList(std::vector<LegendPartRow> datas, int partId);
    void UpdateListByScore(std::vector<LegendPartRow> datas, int partId);
    static LegendPartRow FindRecentUnlockedInfo(const std::vector<LegendPartRow>& list, int partId);
    static int GetIdxByData(const std::vector<LegendPartRow>& datas, const LegendPartRow& target);
    void OnCellUpdate(ScrollGridCell& cell) override;
    void MoveToThisChapter(Node& tf, std::function<void()> endAction);
    LegendCatalogCell* GetCell(int idx) const;

private:
    std::vector<LegendPartRow> m_rows;
};

class LegendCatalogPage : public Component {
public:
    static constexpr int kOrderStory = 0;
    static constexpr int kOrderRating = 1;
    static constexpr int kHomeTab = 2;
    std::string_view TypeName() const override { return "LegendCatalogPage"; }

    Ref<LegendCatalogList> catalogList;
    Ref<Node> cellTemplate;
    Ref<Node> emptyTip;
    Ref<Button> blockMask;
    Ref<RankTabItem> tabStory, tabRating;
    std::function<void(bool)> OnBlockedListener;
    bool hasUserScrolled = false;

    // The page of the open home form, when there is one.
    static LegendCatalogPage* Current();

    void UpdateUI(int orderBy);
    void UpdateTabBtns(int targetIdx);
    void BlockClickAction(bool block);
    void OnClose();
    void OnLeavePage();
    void OnLeavePageWithUpdateUI();
    void SetOnBlockedListener(std::function<void(bool)> listener) { OnBlockedListener = std::move(listener); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnPlayBtnClicked(const std::vector<std::any>& args);
    void OnViewBtnClicked(const std::vector<std::any>& args);
    Routine FillAtEndOfFrame(int orderBy);
    bool m_initialised = false;
    int m_order = kOrderStory;
};

} // namespace brindle
