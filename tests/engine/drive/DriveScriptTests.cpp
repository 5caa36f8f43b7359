// Reading play scripts: words and quotes, comments, includes, and errors that name file and line.
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace brindle;

namespace {

// Script reading is checked from the bottom up: one line into words, a text into numbered lines, a
// file with its includes, then words into commands. Two tables drive the broad cases, and each row
// is put in the failure message so a bad one can be found. A row here pairs a raw line with the
// words it must give, in order; an empty list means the line holds nothing to run.
struct SplitCase {
    const char* line;
    std::vector<DriveWord> words;
};

// W builds a bare word and Q one that stood in quotes. The flag lets a parser tell text "Play"
// from text Play, which the command table below refuses.
DriveWord W(const char* t) { return {t, false}; }
DriveWord Q(const char* t) { return {t, true}; }

const SplitCase kSplitCases[] = {
    {"tap UIMergeForm/Orders/0/ClaimBtn", {W("tap"), W("UIMergeForm/Orders/0/ClaimBtn")}},
    {"  tap   text \"Play now\"  #2 ", {W("tap"), W("text"), Q("Play now"), W("#2")}},
    {"expect text \"a # inside\" # and a comment", {W("expect"), W("text"), Q("a # inside")}},
    {"type \"say \\\"hi\\\" \\\\ bye\"", {W("type"), Q("say \"hi\" \\ bye")}},
    {"expect label A/B \"\"", {W("expect"), W("label"), W("A/B"), Q("")}},
    {"# only a comment", {}},
    {"tap Shop/Buy #2 #then a comment", {W("tap"), W("Shop/Buy"), W("#2")}},
    {"\t\r", {}},
};

TEST(DriveScript, SplitsWordsQuotesAndComments) {
    for (const auto& c : kSplitCases) EXPECT_EQ(DriveScript::SplitWords(c.line), c.words) << c.line;
}

// Four ways to break quoting: a quote left open, letters straight after a closing quote, a quote
// opening inside a word, and a backslash before a letter, here n.
TEST(DriveScript, RejectsBrokenQuoting) {
    for (const char* bad : {"type \"open", "type \"a\"b", "type a\"b\"", "type \"bad \\n escape\""})
        EXPECT_THROW(DriveScript::SplitWords(bad), DriveError) << bad;
}

TEST(DriveScript, KeepsLineNumbersAndNamesTheBadLine) {
    const auto lines = DriveScript::Parse("# header\n\nwait 1\n  shot first # the first\n", "a.play", ".");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Where(), "a.play:3");
    EXPECT_EQ(lines[1].Where(), "a.play:4");
    EXPECT_EQ(lines[1].text, "shot first");

    try {
        DriveScript::Parse("wait 1\nwait 2\ntype \"unclosed\n", "b.play", ".");
        FAIL() << "an unclosed quote must not parse";
    } catch (const DriveError& e) {
        EXPECT_EQ(std::string(e.what()), "b.play:3: unclosed quote");
    }
}

TEST(DriveScript, ExpandsIncludesAndStopsCycles) {
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    const auto folder = std::filesystem::temp_directory_path() / ("drive-include-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "parts");
    // The stream is a temporary, so it is closed by the end of the statement and the text is on
    // disk before Load reads it. The parts folder must exist by then, since a stream creates no
    // folders.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; };
    write("main.play", "wait 1\ninclude parts/setup.play\nshot end\n");
    write("parts/setup.play", "# setup\ntap 1,2\n");
    write("loop.play", "wait 1\ninclude parts/back.play\n");
    // An include is resolved from the folder of the file that holds it. From parts/, ../loop.play
    // leads back to loop.play and closes the cycle.
    write("parts/back.play", "include ../loop.play\n");

    const auto lines = DriveScript::Load((folder / "main.play").string());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "tap 1,2");
    EXPECT_EQ(lines[1].line, 2);
    EXPECT_EQ(std::filesystem::path(lines[1].file).filename(), "setup.play");
    EXPECT_EQ(lines[2].Where(), (folder / "main.play").string() + ":3");

    try {
        DriveScript::Load((folder / "loop.play").string());
        FAIL() << "an include cycle must be refused";
    } catch (const DriveError& e) {
        // The error names the include that closes the cycle, not the file that was loaded. Only
        // the end of the path is searched for, as the front depends on the temporary folder.
        EXPECT_NE(std::string(e.what()).find("back.play:1: include cycle"), std::string::npos) << e.what();
    }
    EXPECT_THROW(DriveScript::Parse("include missing.play\n", "c.play", folder.string()), DriveError);
    std::filesystem::remove_all(folder);
}

// A number must use up its whole word, so "1,5" and "2s" give nothing instead of 1 and 2. The
// comma is left to ParsePair, which splits X from Y.
TEST(DriveScript, ReadsNumbersWithoutTheLocaleAndRoundsFramesHalfToEven) {
    EXPECT_EQ(DriveScript::ParseNumber("0.5"), 0.5f);
    EXPECT_EQ(DriveScript::ParseNumber("+3"), 3.f);
    EXPECT_EQ(DriveScript::ParseNumber("1,5"), std::nullopt);
    EXPECT_EQ(DriveScript::ParseNumber("2s"), std::nullopt);
    EXPECT_EQ(DriveScript::ParsePair("375,800"), Vec2(375.f, 800.f));
    EXPECT_EQ(DriveScript::ParsePair("-20,15.5"), Vec2(-20.f, 15.5f));
    EXPECT_EQ(DriveScript::SecondsToFrames(1.f), 60);
    // At 60 frames a second both values fall exactly between two frames: 7.5 goes up to 8 and 22.5
    // down to 22. Rounding halves upward would give 23 for the second, so the pair pins the rule.
    EXPECT_EQ(DriveScript::SecondsToFrames(0.125f), 8);    // 7.5 frames
    EXPECT_EQ(DriveScript::SecondsToFrames(0.375f), 22);   // 22.5 frames
    EXPECT_THROW(DriveScript::ParseSeconds("-1"), DriveError);
}

// Each built-in parses its words, or refuses with a message that says what is wrong.
struct CommandCase {
    const char* line;
    // Otherwise a piece of the expected message, which may stand anywhere in it.
    const char* error;   // nullptr: parses
};

// Rows are parsed but not run, so paths such as A/B need no node behind them. The failing rows
// cover an unknown command, a missing word, a word of the wrong form and a word left over, as the
// 2 in "wait 1 2".
const CommandCase kCommandCases[] = {
    {"tap UIMergeForm/Orders/0/ClaimBtn", nullptr},
    {"tap text \"Play\" #2", nullptr},
    {"hold 10,20 0.8", nullptr},
    {"drag A/B C/D over 0.5", nullptr},
    {"drag text @PLAY by 0,-300", nullptr},
    {"stroke 1,1 2,2 3,3", nullptr},
    {"key Escape", nullptr},
    {"type \"hello\"", nullptr},
    {"until text \"Won\" within 30", nullptr},
    {"until node Popup/Close visible", nullptr},
    {"expect no-text \"Error\"", nullptr},
    {"expect label Hud/Coins \"25\"", nullptr},
    {"clock +86400", nullptr},
    {"clock at 2026-05-01T09:30:00Z", nullptr},
    {"focus off", nullptr},
    {"background 30", nullptr},
    {"jump 1", "unknown command 'jump'"},
    {"tap", "tap: a target is missing"},
    {"tap text Play", "text needs \"words\" in quotes or @KEY"},
    {"tap A #0", "is not a match number"},
    {"hold A", "the seconds to hold is missing"},
    {"wait soon", "'soon' is not a number of seconds"},
    {"wait 1 2", "wait: unexpected '2'"},
    {"drag A by 5", "is not X,Y"},
    {"stroke 1,1", "needs two points or more"},
    {"key Hyper", "no key named 'Hyper'"},
    {"type hello", "the text in quotes is missing"},
    {"until within 3", "a condition is missing"},
    {"until glow \"x\"", "unknown condition 'glow'"},
    {"expect node A/B shiny", "expected active|visible|hidden|enabled"},
    {"shot ../../etc/x", "is not a plain file name"},
    {"clock 5", "expected +SECONDS or at TIME"},
    {"clock at 2026-13-01T00:00", "is not a time"},
    {"focus maybe", "expected on|off"},
};

TEST(DriveScript, CommandsParseOrSayWhy) {
    for (const auto& c : kCommandCases) {
        try {
            DriveRegistry::Instance().ParseCommand(DriveScript::SplitWords(c.line));
            // Reached when parsing did not throw, so a row that carries an error text fails here.
            EXPECT_EQ(c.error, nullptr) << c.line << " parsed but should fail";
        } catch (const DriveError& e) {
            // Must stay an ASSERT: it leaves the test before find is handed a null pointer, which
            // is undefined.
            ASSERT_NE(c.error, nullptr) << c.line << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.line << ": " << e.what();
        }
    }
}

} // namespace
