/*
 * Builds a working PageBook out of plain nodes and turns its pages by direct drags, by a player's
 * press and release, and by AutoFlip, checking which paper the book ends on. MakeBook does the
 * wiring and hooks two counters to the book's callbacks; PlayerTurn and AddTurner supply the two
 * sources of turns. A turn needs frames to land, so tests step frames or call Settle before they
 * look at the result. The paper index moves as soon as a forward turn starts, so the flip counters
 * are what prove that a turn landed.
 */
#include "../ui/widgets/WidgetTestKit.h"

#include "game/makeover/albums/PageBook.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"

#include <cmath>

namespace brindle::widgettest {

using PhotoBook::AutoFlip;
using PhotoBook::FlipMode;
using PhotoBook::PageBook;
using PhotoBook::Paper;

namespace {
constexpr Vec2 kSpread{1320.f, 934.f};
constexpr Vec2 kPage{660.f, 934.f};
} // namespace

// A book of `papers` plain pages on a canvas, laid out as the shipped template lays them.
class PageBookFixture : public WidgetFixture {
protected:
    // The book's page turner, started only by the test.
    static AutoFlip& AddTurner(PageBook& book) {
        AutoFlip& flip = book.GetNode().AddComponent<AutoFlip>();
        flip.ControledBook = Ref<PageBook>(book);
        flip.AutoStartFlip = false;
        return flip;
    }
    PageBook& MakeBook(int papers) {
        Node& bookNode = AddRect(Root(), "Book", kSpread);
        PageBook& book = bookNode.AddComponent<PageBook>();
        Node& panel = AddRect(bookNode, "Panel", kSpread);
        book.BookPanel = Ref<Node>(panel);
        // Each picture's node is switched off before its Image is added, so the clip and the
        // shadows start hidden.
        auto image = [&](const char* name, Vec2 size) -> Image& {
            Node& n = AddRect(panel, name, size);
            n.SetActive(false);
            return n.AddComponent<Image>();
        };
        Image& clip = image("Clip", {1254.f, 2802.f});
        clip.GetNode().AddComponent<Mask>().showMaskGraphic = false;
        book.ClippingPlane = Ref<Image>(clip);
        book.Shadow = Ref<Image>(image("Shadow", {330.f, 990.f}));
        book.ShadowLTR = Ref<Image>(image("ShadowLTR", {330.f, 990.f}));
        book.LeftPageShadow = Ref<Image>(image("LeftShadow", {330.f, 990.f}));
        book.RightPageShadow = Ref<Image>(image("RightShadow", {330.f, 990.f}));
        // With the pivot in the lower left corner, the anchored position is that corner: the left
        // page spans x -660 to 0 and the right page 0 to 660, meeting at the middle, both from y
        // -467 to 467.
        Node& left = AddRect(panel, "LeftPage", kPage);
        left.SetPivot({0.f, 0.f});
        left.SetAnchoredPosition({-660.f, -467.f});
        Node& right = AddRect(panel, "RightPage", kPage);
        right.SetPivot({0.f, 0.f});
        right.SetAnchoredPosition({0.f, -467.f});
        book.LeftPageTransform = Ref<Node>(left);
        book.RightPageTransform = Ref<Node>(right);
        for (int i = 0; i < papers; ++i) {
            Node& front = AddRect(bookNode, "Front", kPage);
            front.SetPivot({0.f, 0.f});
            front.AddComponent<Image>();
            Node& back = AddRect(bookNode, "Back", kPage);
            back.SetPivot({0.f, 0.f});
            back.AddComponent<Image>();
            book.papers.push_back(Paper{Ref<Node>(front), Ref<Node>(back)});
        }
        // The highest paper index that may still be turned forward. With 4 papers it is 2, so the
        // book can reach paper 3 but not turn it; with 1 paper it is -1 and nothing turns.
        book.EndFlippingPaper = papers - 2;
        book.OnFlip = [this] { ++flips; };
        book.OnFlipByUser = [this](int) { ++userFlips; };
        // Init runs last, once the references, papers and callbacks are in place; new wiring
        // belongs above it.
        book.Init();
        return book;
    }
    // A press on one page and its release a frame later, at a screen point over that page's middle.
    static void PlayerTurn(PageBook& book, bool rightPage) {
        // Only places the pointer, with no press event; the book's handlers are then called
        // directly.
        PointerFrame({rightPage ? 675.f : 75.f, 812.f}, 0);
        if (rightPage) book.OnMouseDragRightPage();
        else book.OnMouseDragLeftPage();
        Frame();
        book.OnMouseRelease();
    }
    // The default of 150 frames is 2.5 s at 60 frames a second, longer than a released page's 0.3
    // s.
    static void Settle(int frames = 150) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    static float Alpha(const Ref<Node>& page) {
        // A missing page or group gives -1, which matches neither 0 nor 1, so ExpectSpread fails
        // instead of passing on an absent page.
        const CanvasGroup* group = page.TryGet() ? page.TryGet()->GetComponent<CanvasGroup>() : nullptr;
        return group ? group->alpha : -1.f;
    }
    // The spread shows paper `at`: its front on the right, the paper before it turned over on the left.
    static void ExpectSpread(const PageBook& book, int at) {
        // Stops this helper before the index is used below, but the calling test carries on.
        ASSERT_EQ(book.currentPaper, at);
        EXPECT_FALSE(book.Turning());
        EXPECT_FLOAT_EQ(Alpha(book.papers[static_cast<std::size_t>(at)].Front), 1.f);
        if (at > 0) {
            EXPECT_FLOAT_EQ(Alpha(book.papers[static_cast<std::size_t>(at - 1)].Back), 1.f);
            EXPECT_FLOAT_EQ(Alpha(book.papers[static_cast<std::size_t>(at - 1)].Front), 0.f);
        }
    }
    // Counted per test, not per book: a test that makes several books has to reset them itself.
    int flips = 0, userFlips = 0;
};

TEST_F(PageBookFixture, TheTurnedCornerStaysOnTheTwoLimitingCircles) {
    PageBook& book = MakeBook(3);
    // The limits are one page width, 660, from sb and one page diagonal, about 1143.7, from st;
    // the 0.01 allows for float rounding.
    const float w = kSpread.x / 2.f, h = kSpread.y;
    for (Vec3 far : {Vec3(-5000.f, 3000.f, 0.f), Vec3(4000.f, -4000.f, 0.f), Vec3(0.f, 9000.f, 0.f), Vec3(-900.f, -2000.f, 0.f)}) {
        const Vec3 c = book.Calc_C_Position(far);
        EXPECT_LE(glm::length(Vec2(c - book.sb)), w + 0.01f) << far.x << "," << far.y;
        EXPECT_LE(glm::length(Vec2(c - book.st)), std::sqrt(w * w + h * h) + 0.01f) << far.x << "," << far.y;
    }
    // A point inside both circles is the corner itself.
    const Vec3 inside(200.f, -300.f, 0.f);
    // Compared exactly, so a point within both limits has to come back unchanged, not recomputed.
    EXPECT_EQ(book.Calc_C_Position(inside), inside);
}

TEST_F(PageBookFixture, TheLastSetPageStaysARightPage) {
    PageBook& one = MakeBook(1);
    one.DragRightPageToPoint(one.ebr);
    EXPECT_FALSE(one.pageDragging);
    EXPECT_EQ(one.currentPaper, 0);
    one.GetNode().Destroy();
    PageBook& three = MakeBook(3);
    // EndFlippingPaper is 1 here, so paper 2 is already past it and the drag must not start.
    three.currentPaper = 2;
    three.DragRightPageToPoint(three.ebr);
    EXPECT_FALSE(three.pageDragging);
}

TEST_F(PageBookFixture, AReleaseNearTheCornerFallsBackAndFurtherTurnsThePage) {
    PageBook& book = MakeBook(3);
    // 50 units from the corner, a short enough drag for the release to fall back.
    const Vec3 nearCorner = book.ebr + Vec3(-40.f, 30.f, 0.f);
    book.DragRightPageToPoint(nearCorner);
    EXPECT_EQ(book.currentPaper, 1);   // a forward turn raises it as it starts
    book.ReleasePage();
    for (int i = 0; i < 30; ++i) Frame();
    // The fall back has to undo the early raise, and neither callback may count it.
    EXPECT_EQ(book.currentPaper, 0);
    EXPECT_EQ(flips, 0);
    EXPECT_EQ(userFlips, 0);

    book.DragRightPageToPoint(Vec3(-300.f, -200.f, 0.f));
    book.ReleasePage();
    EXPECT_TRUE(book.tweening);
    // 0.3 s is 18 frames, so 20 leaves two to spare.
    for (int i = 0; i < 20; ++i) Frame();   // the 0.3 s release
    EXPECT_FALSE(book.tweening);
    EXPECT_EQ(book.currentPaper, 1);
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(userFlips, 1);
}

TEST_F(PageBookFixture, ACountedRunTurnsItsPagesAndCompletesOnce) {
    PageBook& book = MakeBook(4);
    AutoFlip& flip = AddTurner(book);
    flip.TimeBetweenPages = 0.f;
    int completed = 0;
    flip.StartFlipping(2, [&completed] { ++completed; });
    // The run swaps in its own flip time at once and puts back 1 when it ends, as checked below.
    EXPECT_FLOAT_EQ(flip.PageFlipTime, AutoFlip::kRunFlipSeconds);
    for (int i = 0; i < 180; ++i) Frame();
    EXPECT_EQ(book.currentPaper, 2);
    EXPECT_EQ(flips, 2);
    EXPECT_EQ(userFlips, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(flip.PageFlipTime, 1.f);
    EXPECT_FALSE(flip.flippingStarted);
    // Backwards by a negative count.
    flip.StartFlipping(-1, nullptr);
    // This run has no completion callback and must still end normally, going from paper 2 to 1.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(book.currentPaper, 1);
}

// The arrows turn pages by themselves while the player may be holding or releasing one. Whichever
// turn starts first runs alone and lands; the other does not start.
TEST_F(PageBookFixture, APlayersTurnAndAnAutomaticTurnNeverOverlap) {
    // Who turns first (the player's turn falls for one frame, an arrow's runs for ten before the
    // other comes in), which way each turns, and the spread the one turn lands on.
    struct Case {
        const char* name;
        int start;
        bool playerFirst, playerForward, arrowForward;
        int landsOn;
    };
    // In the last row the arrow raises paper 1 to 2 and the tap comes in midway; had the tap
    // turned a page back as well, the book would not rest on 2 with a single flip.
    const Case cases[] = {
        {"the back arrow while the player's backward turn falls", 1, true, false, false, 0},
        {"a tap on the left page while the back arrow's turn runs", 1, false, false, false, 0},
        {"the next arrow while the player's forward turn falls", 0, true, true, true, 1},
        {"a tap on the right page while the next arrow's turn runs", 0, false, true, true, 1},
        {"a tap on the left page while the next arrow's turn runs", 1, false, false, true, 2},
    };
    auto arrow = [](AutoFlip& flip, bool forward) {
        if (forward) flip.FlipRightPage();
        else flip.FlipLeftPage();
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        PageBook& book = MakeBook(4);
        AutoFlip& flip = AddTurner(book);
        book.SetCurrentPaper(each.start);
        Frame();
        // Cleared after the starting spread is set, so the count of 1 below covers this case's
        // turns alone.
        flips = 0;
        if (each.playerFirst) {
            PlayerTurn(book, each.playerForward);
            // One frame into the release, which leaves the page still falling when the arrow comes
            // in.
            Frame();
            arrow(flip, each.arrowForward);
        } else {
            arrow(flip, each.arrowForward);
            for (int i = 0; i < 10; ++i) Frame();
            PlayerTurn(book, each.playerForward);
        }
        Settle();
        ExpectSpread(book, each.landsOn);
        EXPECT_EQ(flips, 1);
        // The book still turns normally afterwards.
        PlayerTurn(book, each.landsOn == 0);
        Settle();
        ExpectSpread(book, each.landsOn == 0 ? 1 : each.landsOn - 1);
        book.GetNode().Destroy();
        // Gives the destroyed book a frame to go before the next case builds another.
        Frame();
    }
}

TEST_F(PageBookFixture, ACountedRunWaitsForThePageThePlayerHolds) {
    PageBook& book = MakeBook(4);
    AutoFlip& flip = AddTurner(book);
    flip.TimeBetweenPages = 0.f;
    Frame();
    PointerFrame({675.f, 812.f}, 0);
    book.OnMouseDragRightPage();
    ASSERT_TRUE(book.pageDragging);
    int completed = 0;
    flip.StartFlipping(1, [&completed] { ++completed; });
    Settle(60);
    EXPECT_EQ(book.currentPaper, 1);   // the held page, raised as it started
    EXPECT_EQ(flips, 0);
    EXPECT_EQ(completed, 0);
    book.OnMouseRelease();
    Settle();
    // The held page lands first, 0 to 1, then the run turns its own, 1 to 2. The player's page
    // does not use up the run's count of one, hence two flips with one by the user.
    ExpectSpread(book, 2);
    EXPECT_EQ(flips, 2);
    EXPECT_EQ(userFlips, 1);
    EXPECT_EQ(completed, 1);
}

} // namespace brindle::widgettest
