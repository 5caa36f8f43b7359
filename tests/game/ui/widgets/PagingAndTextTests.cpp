// Paging turns on a long enough drag, the typewriter reveals characters and colour tags whole,
// and an ellipsis cuts a value that does not fit.
#include "../../../engine/text/TextTestFont.h"
#include "WidgetTestKit.h"

#include "engine/text/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/widgets/HypertextBase.h"
#include "engine/render/Image.h"
#include "game/ui/widgets/LinkText.h"
#include "game/ui/widgets/PageView.h"
#include "game/ui/widgets/PageView2.h"
#include "game/ui/widgets/TextEllipsis.h"
#include "game/ui/widgets/TextEmbeddedImg.h"
#include "game/ui/widgets/Typewriter.h"

using namespace brindle;
using namespace brindle::widgettest;

namespace {

using PagingFixture = WidgetFixture;

// Plain pointers into the node tree. They own nothing and are valid while the pager's node lives.
struct Pager {
    PageView2* view = nullptr;
    Node* content = nullptr;
};

// The scroll view gets its content and pages before PageView2 is added. The pages are given no
// size here; the view is 1000 wide, and that is the step from page to page in the tests.
Pager MakePager(WidgetFixture& f, Node& root, int pages) {
    Node& node = root.AddChild("Pages");
    node.SetRect(true);
    node.SetSizeDelta({1000.f, 500.f});
    auto& scroll = node.AddComponent<ScrollRect>();
    Node& content = node.AddChild("Content");
    content.SetRect(true);
    for (int i = 0; i < pages; ++i) content.AddChild("Page" + std::to_string(i)).SetRect(true);
    scroll.SetContent(&content);
    Pager p;
    p.view = &node.AddComponent<PageView2>();
    p.content = &content;
    (void)f;
    return p;
}

TEST_F(PagingFixture, PagingOpensOnPageTwoAndADragPastThreeTenthsTurnsIt) {
    Pager p = MakePager(*this, Root(), 3);
    // Start page and offset are read after this first frame. Pages count from 1, so page p rests
    // at -(p - 1) x 1000 and page 2 at -1000.
    Frame();
    EXPECT_EQ(p.view->GetCurPageIndex(), 2);
    EXPECT_FLOAT_EQ(p.content->AnchoredPosition().x, -1000.f);
    std::vector<int> reported;
    // Registered after the view has opened, so the opening page is not among the reports.
    p.view->SetOnPageScrolled([&](int page) { reported.push_back(page); });

    // The event stays at its defaults throughout. The view judges a drag by where the content
    // stands when it ends, so the test moves the content by hand between the two calls.
    PointerEventData e;
    p.view->OnBeginDrag(e);
    p.content->SetAnchoredPosition({-1250.f, 0.f});
    p.view->OnEndDrag(e);
    EXPECT_EQ(p.view->GetCurPageIndex(), 2) << "250 of 1000 returns";
    EXPECT_TRUE(reported.empty());
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(p.content->AnchoredPosition().x, -1000.f, 1.f) << "the glide brings it back";

    p.view->OnBeginDrag(e);
    // From the rest position -1000 this is 350 to the left. The limit is three tenths of 1000, or
    // 300, so the page turns and the new number is reported before any frame runs.
    p.content->SetAnchoredPosition({-1350.f, 0.f});
    p.view->OnEndDrag(e);
    EXPECT_EQ(p.view->GetCurPageIndex(), 3) << "350 to the left turns to the next page";
    EXPECT_EQ(reported, std::vector<int>{3});

    p.view->OnBeginDrag(e);
    // Page 3 rests at -2000, so -1650 lies 350 to its right. The distance counts from the page's
    // own place: from -1350, where the previous drag ended, the same point would be to the left.
    p.content->SetAnchoredPosition({-1650.f, 0.f});
    p.view->OnEndDrag(e);
    EXPECT_EQ(p.view->GetCurPageIndex(), 2) << "dragged to the right: the previous page";

    struct Move { int to; int expected; };
    // Targets outside 1 to 3 are clamped, not wrapped: 7 becomes 3 and 0 becomes 1. The second
    // move also leaves the view on page 1, which the next step relies on.
    for (Move m : {Move{7, 3}, Move{0, 1}}) {
        p.view->MoveTo(m.to);
        EXPECT_EQ(p.view->GetCurPageIndex(), m.expected) << m.to;
    }
    // The names give the direction in which the content moves: right leads to a lower page, left
    // to a higher one. The flag decides whether the ends wrap.
    p.view->MoveRight(true);
    EXPECT_EQ(p.view->GetCurPageIndex(), 3) << "below page 1 loops to the last";
    p.view->MoveLeft(false);
    EXPECT_EQ(p.view->GetCurPageIndex(), 3) << "without loop the last page stays";
    p.view->MoveLeft(true);
    EXPECT_EQ(p.view->GetCurPageIndex(), 1);
}

TEST_F(PagingFixture, PagingAutoPlayWrapsFromTheLastPage) {
    Pager p = MakePager(*this, Root(), 3);
    p.view->autoPlay = true;
    Frame();
    p.view->MoveTo(3);
    // Five seconds at 60 frames each, plus two frames of slack. The run has to cover one turn and
    // not two, since a second turn would show page 2.
    for (int i = 0; i < 5 * 60 + 2; ++i) Frame();
    EXPECT_EQ(p.view->GetCurPageIndex(), 1);
}

TEST_F(PagingFixture, PagingOlderViewSettlesOnTheNearestPage) {
    Node& node = Root().AddChild("Old");
    node.SetRect(true);
    node.SetSizeDelta({500.f, 300.f});
    auto& scroll = node.AddComponent<ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    Node& content = node.AddChild("Content");
    content.SetRect(true);
    content.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    content.SetPivot({0.f, 0.5f});
    for (int i = 0; i < 3; ++i) content.AddChild("P" + std::to_string(i)).SetRect(true);
    scroll.SetContent(&content);
    auto& view = node.AddComponent<PageView>();
    std::vector<int> changes;
    view.OnPageChanged = [&](int page) { changes.push_back(page); };
    Frame();
    // Positions are normalised: page i of 3 lies at i / (3 - 1). This view counts pages from 0,
    // unlike PageView2.
    EXPECT_EQ(view.posList, (std::vector<float>{0.f, 0.5f, 1.f}));
    PointerEventData e;
    view.OnBeginDrag(e);
    // 0.6 is 0.1 away from page 1 and 0.4 away from page 2, so page 1 wins. The change is reported
    // when the drag ends, before the glide to 0.5 begins.
    scroll.SetHorizontalNormalizedPosition(0.6f);
    view.OnEndDrag(e);
    EXPECT_EQ(changes, std::vector<int>{1});
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 1e-3f);
}

using TypewriterFixture = WidgetFixture;

// Steps frame by frame and keeps a text when it differs from the one before, so idle frames after
// the end add nothing. The end callback writes to the caller's counter, which must therefore
// outlive the typing.
std::vector<std::string> Reveal(Label& label, Typewriter& tw, const std::string& text, int& ended, int frames) {
    tw.ShowText(text, [&] { ++ended; }, true);
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        Frame();
        if (seen.empty() || seen.back() != label.Text()) seen.push_back(label.Text());
    }
    return seen;
}

TEST_F(TypewriterFixture, TypewriterRevealsLineBreaksAsCharactersAndColourTagsWhole) {
    Node& node = Root().AddChild("Line");
    Label& label = node.AddComponent<Label>();
    Typewriter& tw = node.AddComponent<Typewriter>();
    int ended = 0;
    const auto a = Reveal(label, tw, "a<br>b", ended, 10);
    // The part not yet revealed stays in the label inside a fully transparent colour tag. The line
    // break takes a step of its own, and an empty tag pair remains at the end.
    EXPECT_EQ(a, (std::vector<std::string>{
                     "a<color=#00000000>\nb</color>",
                     "a\n<color=#00000000>b</color>",
                     "a\nb<color=#00000000></color>",
                 }));
    EXPECT_EQ(ended, 1);

    ended = 0;
    // Tags take no step: x, r, e and d give four states. The opening tag is present as soon as its
    // first letter is next, and its closing tag appears together with the last letter.
    const auto red = Reveal(label, tw, "x<color=#FF0000>red</color>", ended, 10);
    EXPECT_EQ(red, (std::vector<std::string>{
                       "x<color=#FF0000><color=#00000000>red</color>",
                       "x<color=#FF0000>r<color=#00000000>ed</color>",
                       "x<color=#FF0000>re<color=#00000000>d</color>",
                       "x<color=#FF0000>red</color><color=#00000000></color>",
                   }));
    EXPECT_EQ(ended, 1);
}

TEST_F(TypewriterFixture, TypewriterJumpsToTheNextLineAndTrimsTags) {
    Node& node = Root().AddChild("Line");
    Label& label = node.AddComponent<Label>();
    Typewriter& tw = node.AddComponent<Typewriter>();
    tw.ShowText("one<br>two<br>six", nullptr, true);
    Frame();
    Frame();   // "on" shown
    // Called with the same text while typing is under way. The next step completes the line being
    // typed, "on" to "one", and typing then goes on, with the line break as the next character.
    tw.ShowText("one<br>two<br>six", nullptr, false, true);
    Frame();
    EXPECT_EQ(label.Text(), "one<color=#00000000>\ntwo\nsix</color>") << "the whole first line at once";
    Frame();
    EXPECT_EQ(label.Text(), "one\n<color=#00000000>two\nsix</color>") << "then one character a step";

    // The bold tags are dropped but the line break is kept, and the [br] spelling is turned into
    // the tag form.
    EXPECT_EQ(Typewriter::TrimTag("<b>bold</b><br>more [br]"), "bold<br>more <br>");
    // Each ñ takes two bytes in UTF-8, so byte offsets would be 1 and 4 instead of 1 and 3.
    EXPECT_EQ(Typewriter::GetMatchList("añaña", "ña"), (std::vector<int>{1, 3})) << "code points";
    int done = 0;
    // With typing off, both the full text and the callback are due within the call, before any
    // frame.
    tw.ShowText("now", [&] { ++done; }, false);
    EXPECT_EQ(label.Text(), "now");
    EXPECT_EQ(done, 1);
}

TEST_F(TypewriterFixture, TextEllipsisCutsWhatDoesNotFit) {
    BRINDLE_REQUIRE_GAME_FONT();
    Node& node = Root().AddChild("Name");
    node.SetRect(true);
    node.SetSizeDelta({200.f, 40.f});
    Label& label = node.AddComponent<Label>();
    label.SetFont(text_testing::GameFont());
    label.SetFontSize(30.f);
    // Without wrapping the text stays on one line, so the width of 200 alone decides whether it
    // fits.
    label.SetWrap(false);
    label.SetOverflow(TextOverflow::Truncate);
    SetTextWithEllipsis(label, "Ana");
    EXPECT_EQ(label.Text(), "Ana") << "a text that fits is unchanged";
    SetTextWithEllipsis(label, "Valentina Montenegro de la Costa");
    // The mark is one character but three bytes in UTF-8, hence the last three bytes below. More
    // than three bytes means that some of the name is left, and the subtraction cannot go below
    // zero.
    ASSERT_GT(label.Text().size(), 3u);
    EXPECT_EQ(label.Text().substr(label.Text().size() - 3), "…");
    node.SetSizeDelta({30.f, 40.f});
    SetTextWithEllipsis(label, "Valentina");
    EXPECT_EQ(label.Text(), "…") << "under three fit: the mark alone";
}

TEST_F(TypewriterFixture, HypertextSpansRefuseBadArgumentsAndAnswerClicks) {
    Node& node = Root().AddChild("Terms");
    node.SetRect(true);
    node.SetSizeDelta({600.f, 60.f});
    Label& label = node.AddComponent<Label>();
    auto& text = node.AddComponent<RegexHypertext>();
    text.SetText("Read the terms");
    auto none = [](const std::string&) {};
    struct Bad { int start; int length; bool callback; const char* argument; };
    // The text has 14 characters, so 14 is the first start past the end. "terms" begins at 9 with
    // 5 characters, so a length of 6 runs over by one. Each case breaks a single argument, and the
    // exception carries that argument's name as its whole message.
    for (Bad b : {Bad{0, 1, false, "onClick"}, Bad{-1, 1, true, "startIndex"}, Bad{14, 1, true, "startIndex"},
                  Bad{9, 0, true, "length"}, Bad{9, 6, true, "length"}}) {
        try {
            text.OnClick(b.start, b.length, Color::White(), b.callback ? HypertextBase::Callback(none) : nullptr);
            ADD_FAILURE() << b.argument << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), b.argument);
        }
    }
    std::string clicked;
    text.OnClick("terms", Color::FromRgb(0x52B6F2), [&](const std::string& s) { clicked = s; });
    // A count of one also shows that the refused calls left no span behind. The start index counts
    // in the plain text, without the colour tag that the label receives.
    ASSERT_EQ(text.Spans().size(), 1u);
    EXPECT_EQ(text.Spans()[0].StartIndex, 9);
    EXPECT_EQ(label.Text(), "Read the <color=#52B6F2FF>terms</color>");
    BRINDLE_REQUIRE_GAME_FONT();
    label.SetFont(text_testing::GameFont());
    label.SetFontSize(30.f);
    // Click positions are measured from the centre of the node. At a width of 600 the left edge is
    // -300, so -280 lies 20 inside it, on the first word and outside the span.
    EXPECT_FALSE(text.ClickAt({-280.f, 0.f})) << "on \"Read\"";
    ASSERT_FALSE(text.Spans()[0].BoundingBoxes.empty());
    const Rect box = text.Spans()[0].BoundingBoxes[0];
    // Aimed at the middle of the measured box, so the test does not depend on the width of the
    // font's glyphs.
    EXPECT_TRUE(text.ClickAt({box.x + box.width * 0.5f, box.y + box.height * 0.5f}));
    EXPECT_EQ(clicked, "terms");
}

TEST_F(TypewriterFixture, LinkTextUnderlinesEachLineAndDimsWhilePressed) {
    // Thickness grows with the font size in whole units: 8 gives 1, 24 gives 2, and the size of 30
    // used below gives 3.
    EXPECT_EQ(LinkText::Thickness(24.f), 2);
    EXPECT_EQ(LinkText::Thickness(8.f), 1);
    BRINDLE_REQUIRE_GAME_FONT();
    Node& node = Root().AddChild("Terms");
    node.SetRect(true);
    node.SetSizeDelta({400.f, 200.f});
    Label& label = node.AddComponent<Label>();
    label.SetFont(text_testing::GameFont());
    label.SetFontSize(30.f);
    label.SetText("Terms of sale\nPrivacy");
    auto& link = node.AddComponent<LinkText>();
    Frame();
    ASSERT_EQ(link.Lines().size(), 2u) << "one underline per line";
    EXPECT_FLOAT_EQ(link.Lines()[0]->GetNode().SizeDelta().y, 3.f);
    PointerEventData e;
    link.OnPointerDown(e);
    // Press and release are checked on the second underline, so dimming the first one alone would
    // not pass.
    EXPECT_NEAR(link.Lines()[1]->Alpha(), 0.7f, 1e-5f);
    link.OnPointerUp(e);
    EXPECT_NEAR(link.Lines()[1]->Alpha(), 1.f, 1e-5f);
}

TEST(TextEmbeddedImages, PlaceholdersBecomeBlanksAndPlacementsShift) {
    // Each placeholder becomes four blanks, the second {k} included, yet the result has one
    // placement per key. {bomb} stood at 8; replacing the three characters of the {k} before it
    // with four moves it to 9.
    const auto [text, placed] = TextEmbeddedImg::Place("A {k} B {bomb} {k}", {{"k", "General/icon_star"}, {"bomb", "General/icon_gem"}}, 4);
    EXPECT_EQ(text, "A      B          ");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].pos, 2);
    EXPECT_EQ(placed[1].pos, 8 + 1) << "shifted by the growth of the placement before it";
    // Keys are handled in the order given. The one not found comes first, so {a} is left as it is
    // although the text contains it.
    const auto [cut, none] = TextEmbeddedImg::Place("x {a} {b}", {{"missing", "p"}, {"a", "q"}}, 4);
    EXPECT_EQ(cut, "x {a} {b}") << "a missing key stops the keys after it";
    EXPECT_TRUE(none.empty());
}

} // namespace
