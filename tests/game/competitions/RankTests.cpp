// The leaderboard client: what a "/rank-list" answer turns into, how an entry reads, the ten
// minutes between two fetches of one criterion, and the list keeping only the rows in view.
#include "game/competitions/rank/RankTypes.h"
#include "game/competitions/rank/RankViews.h"

#include "../ui/widgets/WidgetTestKit.h"

#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Checks the leaderboard from the answer text to the rows on screen. The first tests call the
// parser, the value lookup, the cell text and the fetch interval directly, with no scene. The
// later ones build a small list of nodes by hand, call Init and then SetData, and run a few frames
// before they read sizes, places or visibility, because layout and culling need frames to settle.
TEST(RankList, KeepsWellFormedEntriesInOrderAndLeavesTheRestOut) {
    const char* answer = R"([
        {"userId": "a", "rank": 1, "name": "Ann", "grade": 0, "pvpWins": 9, "isSelf": false},
        {"userId": "b", "rank": 0, "name": "no place"},
        {"userId": "c", "rank": "2", "name": "rank as text"},
        {"rank": 3, "name": "no id"},
        {"userId": "d", "rank": 57, "name": "Me", "grade": 4, "pvpWins": 2, "isSelf": true, "isOutOfRank": true},
        "not an entry"
    ])";
    // Of six elements two survive, "a" and "d". A rank of 0, a rank given as text, a missing
    // userId and a bare string each drop their own element without spoiling the rest.
    const auto list = ParseRankList(answer, RankType::pvp);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].userId, "a");
    EXPECT_EQ(list[0].grade, 1) << "a grade below 1 reads as 1";
    EXPECT_EQ(list[0].Value(), 9);
    EXPECT_EQ(list[1].rankType, RankType::pvp);
    EXPECT_TRUE(list[1].isOutOfRank);
    // The top level has to be an array: a lone object gives an empty list, just as text that is
    // not JSON does.
    EXPECT_TRUE(ParseRankList(R"({"rank": 1})", RankType::level).empty());
    EXPECT_TRUE(ParseRankList("not json", RankType::level).empty());
}

TEST(RankList, EachCriterionIsSentByNameAndReadsItsOwnValue) {
    RankItemData entry;
    // Each field gets a different number, so a criterion that reads the wrong field gives a wrong
    // value below.
    entry.grade = 1, entry.matchStage = 2, entry.pvpWins = 3, entry.coopLevel = 4, entry.endlessHighest = 5;
    entry.shopaholicWins = 6, entry.episode = 7;
    const struct {
        RankType type;
        const char* name;
        int value;
    } kCases[] = {{RankType::level, "level", 1},         {RankType::match3, "match3", 2}, {RankType::pvp, "pvp", 3},
                  {RankType::coop, "coop", 4},           {RankType::endless, "endless", 5},
                  {RankType::shopaholic, "shopaholic", 6}, {RankType::episode, "episode", 7}};
    for (const auto& c : kCases) {
        // Only the criterion changes between rounds. Value() picks the field by rankType, so the
        // same entry answers 1 as level and 7 as episode.
        entry.rankType = c.type;
        EXPECT_EQ(InfoOf(c.type).name, c.name);
        EXPECT_EQ(entry.Value(), c.value) << c.name;
        EXPECT_EQ(RankTypeFromName(c.name), c.type);
    }
    EXPECT_EQ(InfoOf(RankType::shopaholic).word, "Round");
    EXPECT_EQ(InfoOf(static_cast<RankType>(42)).name, "level") << "any other value reads as level";
}

TEST(RankList, AnEntryBeyondTheListShowsItsPlaceWithAPlusAndLongNamesAreCut) {
    RankItemData entry;
    entry.rank = 57;
    EXPECT_EQ(RankItemCell::RankLabel(entry), "57");
    // The plus comes from this flag and not from the size of the rank: 57 stays the same in both
    // checks.
    entry.isOutOfRank = true;
    EXPECT_EQ(RankItemCell::RankLabel(entry), "57+");
    // Twelve characters is the limit. A name of exactly twelve stays whole; one of thirteen keeps
    // its first twelve and gains three dots.
    EXPECT_EQ(RankItemCell::CutName("Twelve chars"), "Twelve chars");
    EXPECT_EQ(RankItemCell::CutName("Thirteen char"), "Thirteen cha...");
    // These letters take two bytes each in UTF-8, so a cut at twelve bytes would leave only six of
    // them.
    EXPECT_EQ(RankItemCell::CutName("ÁÉÍÓÚáéíóúñÑü"), "ÁÉÍÓÚáéíóúñÑ...") << "cut between characters, not bytes";
}

TEST(RankList, APanelFetchesAgainOnlyAfterTenMinutesOrWithoutLists) {
    const int64_t last = 1'700'000'000;
    // The limit is inclusive: at 599 seconds the lists still stand, at 600 they are fetched again.
    // Without lists, one second is already enough.
    EXPECT_FALSE(RankPanel::NeedsFetch(true, last + 599, last));
    EXPECT_TRUE(RankPanel::NeedsFetch(true, last + 600, last));
    EXPECT_TRUE(RankPanel::NeedsFetch(false, last + 1, last));
}

// A list as the leaderboard's template builds it: 500 units of view over rows of 100.
class RankListView : public widgettest::WidgetFixture {
protected:
    // Builds list, viewport, content and one template row, then wires the references that RankList
    // works with. Tests call Init themselves afterwards, when everything is in place.
    void SetUp() override {
        WidgetFixture::SetUp();
        Node& list = Root().AddChild("List");
        list.SetRect(true);
        list.SetSizeDelta({660.f, 500.f});
        m_list = &list;
        Node& viewport = list.AddChild("Viewport");
        viewport.SetRect(true);
        // Anchors from corner to corner with a zero size delta make the viewport follow the list's
        // size, which the wider-view test depends on.
        viewport.SetAnchors(Vec2(0.f), Vec2(1.f));
        viewport.SetPivot({0.5f, 1.f});
        viewport.SetSizeDelta(Vec2(0.f));
        RectMask& mask = viewport.AddComponent<RectMask>();
        Node& content = viewport.AddChild("Content");
        content.SetRect(true);
        // The content spans the viewport's width and hangs from its top edge. With the pivot at
        // the top too, added height grows downwards.
        content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
        content.SetPivot({0.5f, 1.f});
        content.SetSizeDelta(Vec2(0.f));
        content.AddComponent<VerticalLayout>().childAlignment = ChildAlignment::UpperCenter;
        // The height comes from the rows the layout stacks, so fifty rows of 100 give 5000 without
        // anyone setting it.
        content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        Node& row = content.AddChild("Row");
        row.SetRect(true);
        row.SetSizeDelta({600.f, 100.f});
        row.AddComponent<CanvasGroup>();
        Button& button = row.AddComponent<Button>();
        // Shown() looks this child up by name and reads its active state, so the name has to stay
        // in step.
        row.AddChild("Name").SetRect(true);
        RankItemCell& cell = row.AddComponent<RankItemCell>();
        cell.button = Ref<Button>(button);
        m_rank = &list.AddComponent<RankList>();
        ScrollRect& scroll = list.AddComponent<ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetViewport(&viewport);
        m_rank->scroll = Ref<ScrollRect>(scroll);
        m_rank->content = Ref<Node>(content);
        m_rank->cellTemplate = Ref<RankItemCell>(cell);
        m_rank->viewportMask = Ref<RectMask>(mask);
        m_content = &content;
    }
    // Makes entries with distinct ids and rising ranks: index 0 is "u0" at rank 4, index 7 is "u7"
    // at rank 11.
    static std::vector<RankItemData> Entries(int count) {
        std::vector<RankItemData> entries(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            entries[static_cast<size_t>(i)].userId = fmt::format("u{}", i);
            entries[static_cast<size_t>(i)].rank = i + 4;
        }
        return entries;
    }
    Node& RowAt(int index) const { return m_content->Child(static_cast<size_t>(index) + 1); }   // the template first
    // A row counts as drawn only if its group has some alpha and its Name child is active. The
    // check inside also ties the button to that state, so each call tests both. It is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    bool Shown(int index) const {
        const Node& row = RowAt(index);
        const CanvasGroup* group = row.GetComponent<CanvasGroup>();
        const bool drawn = group && group->alpha > 0.f && row.FindChild("Name")->ActiveSelf();
        const bool touchable = row.GetComponent<Button>()->Enabled();
        EXPECT_EQ(drawn, touchable) << "row " << index << " takes a touch exactly while it shows";
        return drawn;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) widgettest::Frame();
    }
    Node* m_list = nullptr;
    Node* m_content = nullptr;
    RankList* m_rank = nullptr;
};

TEST_F(RankListView, OnlyTheRowsInViewShowAndANewListIsLaidOutAndCulledAfresh) {
    m_rank->Init(false);
    m_rank->SetData(Entries(50));
    Frames(3);
    EXPECT_FLOAT_EQ(m_content->Size().y, 5000.f) << "fifty rows of 100";
    // Five rows in view, one more either side kept drawing for the scroll's own glide.
    for (int i : {0, 4, 5}) EXPECT_TRUE(Shown(i)) << i;
    // Rows 0 to 4 fill the 500 units and row 5 is the spare one below; row 7 is the first one
    // checked as hidden.
    for (int i : {7, 20, 49}) EXPECT_FALSE(Shown(i)) << i;

    // Position 0 is the bottom of the list and 1 the top.
    m_rank->scroll->SetVerticalNormalizedPosition(0.f);
    Frames(3);
    EXPECT_TRUE(Shown(49));
    EXPECT_FALSE(Shown(0)) << "scrolled to the end";

    // At rest, a new list shows every row it fills until the next cull: the cull must run again.
    m_rank->scroll->SetVerticalNormalizedPosition(1.f);
    Frames(3);
    // The view is already back at the top, so no scroll movement accompanies the new data.
    m_rank->SetData(Entries(50));
    Frames(2);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(20)) << "a list given at rest is culled again";

    // A shorter list is laid out at once: its content fits its rows.
    m_rank->SetData(Entries(8));
    Frames(2);
    EXPECT_FLOAT_EQ(m_content->Size().y, 800.f);
    // Seven full rows plus half of the eighth: 7 x 100 + 50 = 750, negative because y falls
    // downwards from the top.
    EXPECT_FLOAT_EQ(RowAt(7).AnchoredPosition().y, -750.f) << "the eighth row's centre, 750 down";
}

TEST_F(RankListView, ARowKeepsItsPlaceInAWiderView) {
    m_rank->Init(false);
    m_rank->SetData(Entries(10));
    Frames(2);
    EXPECT_FLOAT_EQ(RowAt(0).AnchoredPosition().x, 330.f) << "centred in 660";
    // Only the outer list is resized. Viewport and content stretch with it, and the layout has to
    // move the row's centre from 660 / 2 to 700 / 2.
    m_list->SetSizeDelta({700.f, 500.f});
    Frames(2);
    EXPECT_FLOAT_EQ(RowAt(0).AnchoredPosition().x, 350.f) << "centred again in 700";
}

} // namespace
} // namespace brindle
