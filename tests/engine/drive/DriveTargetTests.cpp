// Targets as scripts write them: paths, texts, dictionary keys, canvas points and the Nth match.
#include "engine/drive/DriveScript.h"
#include "engine/drive/DriveTarget.h"

#include <gtest/gtest.h>

using namespace brindle;
using Kind = TargetSpec::Kind;

namespace {

// Targets are parsed from a list of words and a position that the parser moves forward, so a
// command can go on reading behind its target. Each row gives the words, the spec they must become
// and how far the position must move. Describe is checked for the way back, from a spec to script
// words.
struct TargetCase {
    const char* words;
    TargetSpec expected;
    size_t used;   // words taken
};

// In the "over 1" row three words are taken and the last two are left for the command. A point
// takes no match number, so its #2 is left unread. A quoted word without text before it is a path,
// which allows blanks in node names.
const TargetCase kTargets[] = {
    {"UIMergeForm/Orders/0/ClaimBtn", {Kind::Path, "UIMergeForm/Orders/0/ClaimBtn"}, 1},
    {"Shop/Buy #3", {Kind::Path, "Shop/Buy", {0.f, 0.f}, 3}, 2},
    {"text \"Play\"", {Kind::Text, "Play"}, 2},
    {"text \"Play\" #2 over 1", {Kind::Text, "Play", {0.f, 0.f}, 2}, 3},
    {"text @PLAY_BTN", {Kind::TextKey, "PLAY_BTN"}, 2},
    {"375,800 #2", {Kind::Point, "", {375.f, 800.f}}, 1},
    {"\"Name with blanks/Child\"", {Kind::Path, "Name with blanks/Child"}, 1},
    {"text A", {Kind::Path, "text"}, 0},   // refused: see below
};

TEST(DriveTarget, ParsesEachForm) {
    for (const auto& c : kTargets) {
        const auto words = DriveScript::SplitWords(c.words);
        size_t next = 0;
        // Zero marks a row that must be refused; its expected spec is there to fill the field and
        // is not compared.
        if (c.used == 0) {
            EXPECT_THROW(DriveTarget::Parse(words, next), DriveError) << c.words;
            continue;
        }
        EXPECT_EQ(DriveTarget::Parse(words, next), c.expected) << c.words;
        EXPECT_EQ(next, c.used) << c.words;
    }
}

// Match numbers start at 1, and a number with no target before it, or text with no words or key
// after it, names nothing.
TEST(DriveTarget, RefusesMalformedMatchNumbersAndEmptyTargets) {
    for (const char* bad : {"A #0", "#2", "text", "text @"}) {
        const auto words = DriveScript::SplitWords(bad);
        size_t next = 0;
        EXPECT_THROW(DriveTarget::Parse(words, next), DriveError) << bad;
    }
}

// Refusals open with this form, as in: text "Play" is covered by Canvas/Popup. Whole coordinates
// are written without decimals.
TEST(DriveTarget, DescribesAsWritten) {
    EXPECT_EQ((TargetSpec{Kind::Text, "Play", {0.f, 0.f}, 2}).Describe(), "text \"Play\" #2");
    EXPECT_EQ((TargetSpec{Kind::TextKey, "OK"}).Describe(), "text @OK");
    EXPECT_EQ((TargetSpec{Kind::Point, "", {375.f, 800.f}}).Describe(), "375,800");
}

} // namespace
