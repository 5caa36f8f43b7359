// The home screen's Album tab: the heroine's outfit albums as a list of cells (progress, medal,
// cover, claim), and, once the player has one, a second tab of NPC albums. A hero album cell opens
// the album dialog and pays the album reward once every set is collected; the claim is marked and
// its rewards owed in one commit, so a kill before the claim dialog pays it once.
#pragma once

#include "game/ui/widgets/BetterScrollList.h"
#include "game/ui/widgets/ScrollViewNevigation.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace brindle {

class Button;
class DRChangeAlbums;
class DRChangeAlbums4Npc;
class Image;
class Label;
class Node;
class SliderBar;

using AlbumRow = std::shared_ptr<const DRChangeAlbums>;
using NpcAlbumRow = std::shared_ptr<const DRChangeAlbums4Npc>;

class ChangeAlbumCell : public Component, public IBetterScrollListItem<AlbumRow> {
public:
    static constexpr int kHomeForm = 10000;
    static constexpr int kAlbumTab = 3;
    static constexpr int kMedalFlyEffect = 31005;
    static constexpr float kMedalFlyDelay = 0.3f;
    static constexpr float kMedalFlySeconds = 0.45f;
    static constexpr float kMedalFlyLife = 0.5f;
    static constexpr float kMedalFlyIcon = 90.f;
    static constexpr float kMedalToastDelay = 2.f;

    std::string_view TypeName() const override { return "ChangeAlbumCell"; }

    Ref<Label> title, progressTxt;
    Ref<Image> progressSlider, bgImg, medalImg;
    Ref<Button> cellBtn, claimBtn;
    Ref<Node> redotGo, lockIconGo, lockTxtGo, completedGo;
    AlbumRow m_Data;

    void ResetData(const AlbumRow& row);
    void SetData(const AlbumRow& row) override;
    // Marks the album rewarded, owes its rewards in that commit and opens the claim dialog; nothing
    // when it was already claimed.
    void ClaimAlbumReward();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Routine DelayedMedalFly(int albumId);
    bool m_medalFlying = false;   // one fly per cell at a time
};

// A list of album cells: it keeps its rows, and each cell that comes into view forgets its old row
// and shows its new one.
template <class Cell, class Row> class AlbumCellList : public BetterScrollList<Cell, Row> {
public:
    Ref<ScrollViewNevigation> listNvg;

    float elasticity() const override { return 0.f; }
    float spacing() const override { return 0.f; }
    ListMargin margin() const override { return {0.f, 0.f, 0.f, 0.f}; }
    float paddingBottom() const override { return 32.f; }
    int cellAlignment() const override { return 1; }

    void UpdateList(std::vector<Row> rows) {
        m_rows = std::move(rows);
        BetterScrollList<Cell, Row>::UpdateList(m_rows, false);
        if (ScrollViewNevigation* nav = listNvg.TryGet()) nav->Init();
    }
    void OnCellUpdate(ScrollGridCell& cell) override {
        if (cell.index() < 0 || cell.index() >= static_cast<int>(m_rows.size())) return;
        if (auto* c = cell.GetNode().template GetComponent<Cell>()) {
            c->ResetData(m_rows[cell.index()]);
            c->SetData(m_rows[cell.index()]);
        }
    }

private:
    std::vector<Row> m_rows;
};

class ChangeAlbumList : public AlbumCellList<ChangeAlbumCell, AlbumRow> {
public:
    std::string_view TypeName() const override { return "ChangeAlbumList"; }
};

class ChangeAlbumCell4Npc : public Component, public IBetterScrollListItem<NpcAlbumRow> {
public:
    static constexpr const char* kLockedCover = "Album/vodide_album_locked";
    std::string_view TypeName() const override { return "ChangeAlbumCell4Npc"; }

    Ref<Label> title;
    Ref<Image> bgImg;
    Ref<Button> cellBtn;
    Ref<Node> redotGo, lockIconGo, lockTxtGo;
    NpcAlbumRow m_Data;

    void ResetData(const NpcAlbumRow& row);
    void SetData(const NpcAlbumRow& row) override;

protected:
    void OnDisable() override;
};

class ChangeAlbumList4Npc : public AlbumCellList<ChangeAlbumCell4Npc, NpcAlbumRow> {
public:
    std::string_view TypeName() const override { return "ChangeAlbumList4Npc"; }
};

class ChangeAlbumPage : public Component {
public:
    static constexpr float kAreaTopWithTabs = -264.f;
    static constexpr float kAreaTopWithoutTabs = -164.f;

    std::string_view TypeName() const override { return "ChangeAlbumPage"; }

    Ref<ChangeAlbumList> albumList;
    Ref<ChangeAlbumList4Npc> albumList4Npc;
    Ref<Node> albumArea, tabGo;
    Ref<Button> tabMain, tabNpc;
    Ref<Node> tabMainRedot, tabNpcRedot;
    Ref<Image> tabMainImg, tabNpcImg;

    // The page of the open home form, when there is one.
    static ChangeAlbumPage* Current();

    void UpdateUI(bool autoSwitch);
    void SwitchTab(int idx);
    void ScrollToTop();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine UpdateAtEndOfFrame(bool autoSwitch);
    static inline Ref<ChangeAlbumPage> s_current;
};

} // namespace brindle
