// The inbox: the welcome card always comes last, a poll's bars share their width by the two
// percentages, an award kept as claimed on this device is never claimable again, and a plain
// card grows with its text, keeping room under it.
#include "../../engine/text/TextTestFont.h"

#include "game/competitions/inbox/CorePlayerCenter.h"

#include "engine/asset/Assets.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace brindle {
namespace {

// Checks the inbox rules first as plain functions on message data (list order, poll widths,
// whether an award can be claimed) and then on a real card. The card test loads the compiled
// template, fills it with texts of different lengths, runs a few frames and measures the resulting
// boxes. For that it swaps the package root, template root and default font, which are shared by
// the whole process, and puts the old ones back at its end.
TEST(Inbox, TheWelcomeCardComesLastAndAloneAfterJoining) {
    CorePlayerMsgData plain;
    plain.id = "m1";
    plain.type = CorePlayerMsg::TYPE_PLAIN;
    const auto list = CorePlayerCenter::ListFor("", {plain});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "m1");
    EXPECT_EQ(list[1].type, CorePlayerMsg::TYPE_WELCOME);
    EXPECT_TRUE(list[1].id.empty()) << "the welcome card has no message id";
    // Coming from joining drops the plain message altogether, where the empty origin above keeps
    // it ahead of the welcome card.
    const auto joined = CorePlayerCenter::ListFor(CorePlayerCenter::kFromJoin, {plain});
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].type, CorePlayerMsg::TYPE_WELCOME);
}

TEST(Inbox, PollBarsShareTheirWidthByThePercentages) {
    // The widths are shares of the sum of the two numbers, not of 100: 0 and 40 give the second
    // bar the full 656, and 30 and 70 give 0.3 * 656 = 196.8 and 459.2. A sum of 0 must give two
    // empty bars instead of a division by zero.
    const struct {
        int a, b;
        float wa, wb;
    } kCases[] = {{30, 70, 196.8f, 459.2f}, {50, 50, 328.f, 328.f}, {0, 0, 0.f, 0.f}, {0, 40, 0.f, 656.f}};
    for (const auto& c : kCases) {
        const auto [wa, wb] = CorePlayerMsg::PollBarWidths(c.a, c.b, CorePlayerPoll::kBarWidth);
        EXPECT_FLOAT_EQ(wa, c.wa) << c.a << "/" << c.b;
        EXPECT_FLOAT_EQ(wb, c.wb) << c.a << "/" << c.b;
    }
}

TEST(Inbox, AnAwardIsClaimableOnlyWithRewardsAndNoClaimOnRecord) {
    CorePlayerMsgData award;
    award.type = CorePlayerMsg::TYPE_AWARD;
    award.award = "2,50";
    EXPECT_TRUE(CorePlayerAward::Claimable(award, false));
    EXPECT_FALSE(CorePlayerAward::Claimable(award, true)) << "kept as claimed here, whatever the server still says";
    // Either record of a claim is enough to refuse: the message's own flag here, the device's note
    // in the check above.
    award.claimed = true;
    EXPECT_FALSE(CorePlayerAward::Claimable(award, false));
    // Taken back so that the empty award string is the one reason left to refuse.
    award.claimed = false;
    award.award.clear();
    EXPECT_FALSE(CorePlayerAward::Claimable(award, false));
}

// The environment variable wins. Otherwise the path of the running binary is cut four times,
// dropping x, bin, release and build in turn, so this fallback needs Linux's /proc and that build
// layout.
std::filesystem::path SourceRoot() {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return root;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    return exe.parent_path().parent_path().parent_path().parent_path();   // build/release/bin/x -> source
}

// The shipped plain card, filled with one, three and six lines of text: however long the text,
// the card ends a margin below it (its text ran past the card's bottom edge).
TEST(Inbox, APlainCardEndsAMarginBelowItsText) {
    BRINDLE_REQUIRE_GAME_FONT();
    const auto package = SourceRoot() / "build/content";
    // Tested before any shared setting is changed, since the skip returns at once and would not
    // reach the restoring lines.
    if (!std::filesystem::exists(package / "templates/discover/inbox/InboxPlain.xml"))
        GTEST_SKIP() << "the inbox is not compiled: run build/release/bin/contentc";
    const std::string oldPackage = Assets::Instance().PackageRoot();
    const std::string oldTemplates = TemplateLibrary::Instance().Root();
    const FontPtr oldFont = Font::Default();
    Assets::Instance().SetPackageRoot(package.string());
    TemplateLibrary::Instance().SetRoot((package / "templates").string());
    // Cleared after the roots change and again once they are back, so that neither package is
    // shown with sprites kept from the other.
    Sprites::Clear();
    Font::SetDefault(text_testing::GameFont());

    Node& canvas = World::Instance().Launcher().CreateRoot("InboxCanvas");
    canvas.SetRect(true);
    canvas.SetSizeDelta({750.f, 1624.f});
    const auto plain = TemplateLibrary::Instance().Load("discover/inbox/InboxPlain");
    ASSERT_NE(plain, nullptr);
    // The trailing space keeps repeated sentences apart, so the text can wrap between them.
    const std::string line = "Saturday brings the flower market to the square. ";
    for (int sentences : {1, 3, 6}) {
        Node& cell = plain->Instantiate(&canvas);
        auto* card = cell.GetComponent<CorePlayerPlain>();
        ASSERT_NE(card, nullptr);
        CorePlayerMsgData message;
        message.type = CorePlayerMsg::TYPE_PLAIN;
        message.title = "Market day";
        for (int i = 0; i < sentences; ++i) message.content += line;
        card->SetData(message);
        // The boxes are measured only after three whole frames, with the phases run in the order
        // update, late update, end, so that the layout can follow the new text.
        for (int frame = 0; frame < 3; ++frame) {
            Clock::Instance().Advance(1.f / 60.f);
            World::Instance().UpdatePhase();
            World::Instance().LateUpdatePhase();
            World::Instance().EndFrame();
        }
        const Node* content = card->contentBox.TryGet();
        const Node* text = card->textBox.TryGet();
        ASSERT_TRUE(content && text);
        // Anchored y runs negative downwards, so the text's top is at -y and its bottom one height
        // further. With y = -80 and a height of 60 the bottom is at 140, and a content box of 170
        // would leave 30, inside the allowed 20 to 40.
        const float textBottom = -text->AnchoredPosition().y + text->SizeDelta().y;
        // Shows that the text really grew with the sentences; without it, a box stuck at one size
        // could still pass the margin checks.
        EXPECT_GT(text->SizeDelta().y, 30.f * sentences) << sentences << " sentences";
        EXPECT_GE(content->SizeDelta().y - textBottom, 20.f) << sentences << " sentences: room under the text";
        EXPECT_LE(content->SizeDelta().y - textBottom, 40.f) << sentences << " sentences: no more than a margin";
        EXPECT_FLOAT_EQ(cell.SizeDelta().y, content->SizeDelta().y + CorePlayerMsgCell::kCellPadding);
        cell.DestroyImmediate();
    }
    // The nodes go before the font and roots they were built with are replaced.
    canvas.DestroyImmediate();
    Font::SetDefault(oldFont);
    TemplateLibrary::Instance().SetRoot(oldTemplates);
    Assets::Instance().SetPackageRoot(oldPackage);
    Sprites::Clear();
}

} // namespace
} // namespace brindle
