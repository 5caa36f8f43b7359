// The behaviour-tree runtime: composites, repeats and waits frame by frame, the end hook of a
// stopped node, variables (own before global, bound parameters), the text reader's faults with
// file and line, and a tree freed by one of its own nodes.
#include "framework/BehaviourTreeAsset.h"
#include "framework/BehaviourTreeNodes.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <optional>
#include <iterator>
#include <fstream>
#include <filesystem>
#include <cstdlib>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace brindle;

namespace {

// Runs behaviour trees written as short texts and compares what their leaves did, tick by tick,
// with an expected string. Make parses a text through Read, which serves includes from the Files
// map, and starts the tree; Frames then updates it and turns the Journal lines written by the
// Probe leaves into one string. Flag gives a test a condition it can switch between ticks, and
// Quit lets a tree free itself. Journal, Files, the flags and the global blackboard are shared by
// all the tests, so the fixture empties them before each one.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A leaf that records its start and end; `frames` frames later it ends with `result`
// (0 at once). `frames` -1 waits for Finish().
class Probe : public BtAction {
public:
    std::string id;
    int frames = 0;
    bool result = true;
    int value = 0;
    std::string text;
    // Ties the names used in tree text to the fields. A name not listed here is refused by the
    // reader, as `colour` is in the fault table below.
    void Describe(BtParams& p) override { p.Text("id", id).Int("frames", frames).Bool("result", result).Int("value", value).Text("text", text); }
    static inline std::map<std::string, Probe*> live;

protected:
    void OnExecute(BtContext&) override {
        // Value and text are added only when set, so a plain probe notes "start a" and one with
        // both notes "start p 2 Mara".
        Journal().push_back("start " + id + (value ? " " + std::to_string(value) : "") + (text.empty() ? "" : " " + text));
        live[id] = this;
        m_left = frames;
        // Ending inside the start lets the parent go on to its next child within the same tick.
        if (frames == 0) EndAction(result);
    }
    void OnFrame(BtContext&) override {
        // The first call comes in the tick after the start, so frames=1 ends one tick later. A
        // count of -1 fails the first test and is never lowered, so such a probe runs until it is
        // ended from outside.
        if (m_left > 0 && --m_left == 0) EndAction(result);
    }
    // Noted only when a running probe is cut short; one that ended by itself leaves no "stop" line
    // in the journal.
    void OnStop(BtContext&) override { Journal().push_back("stop " + id); }

private:
    int m_left = 0;
};

class Flag : public BtCondition {
public:
    std::string key;
    void Describe(BtParams& p) override { p.Text("key", key); }
    static inline std::map<std::string, bool> flags;

protected:
    // A key that was never set is created as false, so a flag counts as down until a test raises
    // it.
    bool Check(BtContext&) override { return flags[key]; }
};

// Frees the tree running it, as a node that ends its guide does.
class Quit : public BtAction {
public:
    // Must point at the pointer that owns the running tree before Quit executes, since it is
    // dereferenced without a check.
    static inline std::unique_ptr<BehaviourTree>* owner = nullptr;

protected:
    void OnExecute(BtContext&) override {
        // The action ends first, while the node and its tree surely exist. The next line gives the
        // tree away and leaves the owner null, so nothing after it may use a member.
        EndAction(true);
        BehaviourTree::Dispose(std::move(*owner));
    }
};

// The quoted names are the words that tree text uses for these classes.
BRINDLE_REGISTER_BT_NODE(Probe, "Probe");
BRINDLE_REGISTER_BT_NODE(Flag, "Flag");
BRINDLE_REGISTER_BT_NODE(Quit, "Quit");

std::map<std::string, std::string>& Files() {
    static std::map<std::string, std::string> files;
    return files;
}

// The text given is always called main.tree in faults. A name missing from Files comes back as
// nullopt, which the reader reports at the line of the include; a found one carries its own name,
// so faults inside it point there.
std::shared_ptr<const BehaviourTreeAsset> Read(const std::string& text, std::vector<std::string>& errors) {
    return BehaviourTreeAsset::Parse(text, "main.tree", [](std::string_view name) -> std::optional<BehaviourTreeAsset::Source> {
        const auto it = Files().find(std::string(name));
        if (it == Files().end()) return std::nullopt;
        return BehaviourTreeAsset::Source{it->second, it->first};
    }, errors);
}

// Returns null, after failing the test, when the text is refused. Start runs no leaf yet: the
// first Update does, which is why Frames catches the first "start" lines.
std::unique_ptr<BehaviourTree> Make(const std::string& text) {
    std::vector<std::string> errors;
    auto asset = Read(text, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    if (!asset) return nullptr;
    auto tree = asset->Instantiate();
    tree->Start(nullptr);
    return tree;
}

std::string Frames(BehaviourTree& tree, int frames, float dt = 1.f / 60.f) {
    std::string out;
    for (int i = 0; i < frames; ++i) {
        // Cleared before each tick so that the lines belong to that tick alone. Those of the last
        // tick stay behind, so a test that reads the Journal itself clears it first.
        Journal().clear();
        tree.Update(dt, dt);
        std::string frame;
        for (const std::string& line : Journal()) frame += (frame.empty() ? "" : "; ") + line;
        // Each tick ends in a bar, and one without lines is the bar alone: "start a; start b |
        // start c |" is two ticks, "start a | |" is one busy tick and one idle.
        out += (out.empty() ? "" : " ") + frame + (frame.empty() ? "|" : " |");
    }
    return out;
}

class BehaviourTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ExpectErrors(0);
        Journal().clear();
        Flag::flags.clear();
        Files().clear();
        // A global blackboard left by an earlier test would otherwise answer for variables that
        // this test's tree doesn't declare.
        Blackboard::DestroyGlobal();
    }
};

TEST_F(BehaviourTreeTest, CompositesRunLeavesThatEndAtOnceInOneFrame) {
    struct Case {
        const char* name;
        const char* tree;
        int frames;
        const char* journal;
    };
    // In the first case a ends at once, so b starts in the same tick; b needs one more frame, so c
    // starts in the second. The count=1 around a composite stops it after one pass, which is why
    // the tick after it is idle. With count=3 a child that ends at once still runs once a tick, so
    // three ticks are busy and the fourth is empty.
    const Case cases[] = {
        {"a sequence runs on while its children succeed",
         "Repeat mode=count count=1\n  Sequence\n    Probe id=a\n    Probe id=b frames=1\n    Probe id=c\n", 2,
         "start a; start b | start c |"},
        {"a sequence stops at the first failure",
         "Repeat mode=count count=1\n  Sequence\n    Probe id=a result=false\n    Probe id=b\n", 2, "start a | |"},
        {"a selector stops at the first success",
         "Repeat mode=count count=1\n  Selector\n    Probe id=a result=false\n    Probe id=b\n    Probe id=c\n", 2,
         "start a; start b | |"},
        {"a repeat passes its child once a frame", "Repeat mode=count count=3\n  Probe id=a\n", 4,
         "start a | start a | start a | |"},
        {"until success repeats a failing child",
         "Repeat mode=untilSuccess\n  Selector\n    Sequence\n      Flag key=go\n      Probe id=done\n    Probe id=again result=false\n",
         2, "start again | start again |"},
    };
    for (const Case& c : cases) {
        auto tree = Make(c.tree);
        ASSERT_TRUE(tree) << c.name;
        EXPECT_EQ(Frames(*tree, c.frames), c.journal) << c.name;
    }
    // Taken by index: the untilSuccess case has to stay the fifth in the table.
    auto until = Make(cases[4].tree);
    Frames(*until, 1);
    // The Sequence now gets past its Flag and starts `done`, whose success passes up through the
    // Selector and ends the repeat, so the second tick is idle.
    Flag::flags["go"] = true;
    EXPECT_EQ(Frames(*until, 2), "start done | |");
}

TEST_F(BehaviourTreeTest, WaitCountsScaledTimeAndWaitUntilAsksEveryFrame) {
    auto tree = Make("Sequence\n  Wait seconds=0.5\n  WaitUntil\n    !Flag key=busy\n  Probe id=go\n");
    Flag::flags["busy"] = true;
    // Paused time never runs a wait out.
    EXPECT_EQ(Frames(*tree, 3, 0.f), "| | |");
    // These two ticks add up to the 0.5 s of the Wait, yet the probe doesn't start, because
    // `!Flag` stays false for as long as busy is set.
    EXPECT_EQ(Frames(*tree, 2, 0.25f), "| |");
    EXPECT_EQ(Frames(*tree, 2), "| |");
    Flag::flags["busy"] = false;
    // The condition is asked again in this tick, and once it holds the probe starts without losing
    // a frame.
    EXPECT_EQ(Frames(*tree, 1), "start go |");
}

TEST_F(BehaviourTreeTest, StoppingEndsTheRunningNodeThroughItsEndHook) {
    auto tree = Make("Sequence\n  Probe id=a\n  Probe id=wait frames=-1\n");
    Frames(*tree, 1);
    Journal().clear();
    tree->Stop(true);
    // There is no "stop a", since a had already ended by itself; the hook runs only for the node
    // still at work.
    EXPECT_EQ(Journal(), std::vector<std::string>{"stop wait"});
    EXPECT_FALSE(tree->IsRunning());
    Journal().clear();
    tree->Update(0.1f, 0.1f);
    EXPECT_TRUE(Journal().empty());
    // Started again, it begins at the root.
    tree->Start(nullptr);
    EXPECT_EQ(Frames(*tree, 1), "start a; start wait |");
    // A destroyed tree ends what runs as well.
    Journal().clear();
    tree.reset();
    EXPECT_EQ(Journal(), std::vector<std::string>{"stop wait"});
}

TEST_F(BehaviourTreeTest, OwnVariablesComeFirstAndBoundParametersReadThemAtStart) {
    Blackboard& global = Blackboard::CreateGlobal();
    global.Add("Step", -1);
    global.Add("Name", std::string("Mara"));
    // Step is declared only globally and holds the pass back until it is 1. Local is the tree's
    // own, while Name isn't declared here and so comes from the global blackboard. The last two
    // nodes change Local for the next pass and put Step back to -1, so each raising of Step gives
    // one pass.
    auto tree = Make(
        "var int Local 2\nvar float Ratio 0.5\n"
        "Repeat mode=forever\n  Sequence\n    WaitUntil\n      CompareVariable name=Step value=1\n"
        "    Probe id=p value=&Local text=&Name\n    SetVariable name=Local value=7\n"
        "    SetVariable name=Step value=-1\n");
    EXPECT_EQ(Frames(*tree, 2), "| |");
    global.Set("Step", 1);
    EXPECT_EQ(Frames(*tree, 1), "start p 2 Mara |");
    // SetVariable writes to where the variable lives: Local changes in the tree, Step in the
    // global blackboard, and neither gets a copy on the other side.
    EXPECT_EQ(tree->Own().GetInt("Local"), 7);
    EXPECT_EQ(global.GetInt("Step"), -1);
    EXPECT_FALSE(global.Has("Local"));
    // A new global blackboard is seen at once: the tree keeps no pointer to the old one.
    Blackboard& fresh = Blackboard::CreateGlobal();
    fresh.Add("Step", 1);
    fresh.Add("Name", std::string("Noa"));
    // The bound value is read at each start, not once when the text is parsed: Local is now the 7
    // set by the first pass. The second tick is idle because Step is back at -1.
    EXPECT_EQ(Frames(*tree, 2), "start p 7 Noa | |");

    // Each row asks whether Ratio, which is 0.5, stands in the given relation to the value: 0.5 is
    // less than 0.6 and greater than 0.4. Float equality allows a small difference, so 0.5004
    // still counts as equal.
    const struct {
        const char* type;
        const char* value;
        BtCompareMethod method;
        bool holds;
    } comparisons[] = {
        {"float", "0.5", BtCompareMethod::Equal, true},   {"float", "0.5004", BtCompareMethod::Equal, true},
        {"float", "0.6", BtCompareMethod::Less, true},   {"float", "0.4", BtCompareMethod::Greater, true},
        {"int", "0", BtCompareMethod::GreaterOrEqual, true}, {"text", "0.5", BtCompareMethod::Equal, true},
    };
    for (const auto& c : comparisons) {
        BtCompareVariable compare;
        compare.name = "Ratio";
        compare.type = std::string(c.type) == "int" ? BtValueType::Int : std::string(c.type) == "float" ? BtValueType::Float : BtValueType::Text;
        compare.value = c.value;
        compare.checkType = c.method;
        // The condition is built by hand, without the reader, so the context is what leads it to
        // the tree's variables.
        BtContext context{*tree};
        EXPECT_EQ(compare.Evaluate(context), c.holds) << c.type << " " << c.value;
    }
}

TEST_F(BehaviourTreeTest, IncludedFilesStandWhereTheyAreIncluded) {
    // The inner include is looked up by the name as written, not relative to home/, so Files holds
    // it as plain deeper.tree.
    Files()["home/branch.tree"] = "Sequence\n  Probe id=inner\n  include deeper.tree\n";
    Files()["deeper.tree"] = "Probe id=deepest\n";
    auto tree = Make("Sequence\n  Probe id=outer\n  include home/branch.tree\n  Probe id=last\n");
    EXPECT_EQ(Frames(*tree, 1), "start outer; start inner; start deepest; start last |");
}

// Six branch files that each include the other five would be read thousands of times over:
// a tree reads a bounded number of files in all, and says so.
TEST_F(BehaviourTreeTest, IncludesAreBoundedInAll) {
    for (int i = 0; i < 6; ++i) {
        std::string text = "Sequence\n";
        // A file naming itself would be refused as a loop, and it is the limit on the number of
        // files that is wanted here.
        for (int j = 0; j < 6; ++j)
            if (j != i) text += "  include f" + std::to_string(j) + ".tree\n";
        Files()["f" + std::to_string(i) + ".tree"] = text;
    }
    std::vector<std::string> errors;
    EXPECT_EQ(Read("Sequence\n  include f0.tree\n", errors), nullptr);
    // Searches the whole list, as other faults may be reported before the one about the limit.
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& e) { return e.find("more than 256 files are included") != std::string::npos; }),
              errors.end());
}

// The fuzzer's finds: trees whose every include reads the same text again. Each is read to its
// end (refused) in bounded time.
TEST_F(BehaviourTreeTest, TheFuzzersFoundTreesReadToAnEnd) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    // Without the variable there is no folder to read, and a path can't be built from a null
    // pointer.
    ASSERT_NE(root, nullptr);
    const std::filesystem::path folder = std::filesystem::path(root) / "tests/fuzz/cases/guide_tree";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode keeps the bytes as they are, with no line ending translated on any platform.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Answers any name with the text being read, so an include always finds something to read
        // and only the reader's own limits can bring it to an end.
        auto same = [&text](std::string_view name) -> std::optional<BehaviourTreeAsset::Source> {
            return BehaviourTreeAsset::Source{text, std::string(name)};
        };
        std::vector<std::string> errors;
        EXPECT_EQ(BehaviourTreeAsset::Parse(text, entry.path().filename().string(), same, errors), nullptr) << entry.path();
        ++read;
    }
    // An empty folder would pass the loop without testing anything.
    EXPECT_GT(read, 0);
}

TEST_F(BehaviourTreeTest, FaultsNameTheirFileAndLine) {
    Files()["loop.tree"] = "include loop.tree\n";
    Files()["bad.tree"] = "Probe id=x\nProbe frames=many\n";
    // The fault is on the second line, so the case that includes this file expects bad.tree:2, not
    // the line of the include in main.tree.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"Sequence\n  Nothing a=1\n", "main.tree:2: unknown node 'Nothing'"},
        {"Sequence\n  Probe colour=red\n", "main.tree:2: Probe has no parameter 'colour'"},
        {"Probe frames=two\n", "main.tree:1: Probe.frames: 'two' is not a whole number"},
        {"Probe result=maybe\n", "main.tree:1: Probe.result: 'maybe' is not true or false"},
        {"Sequence\n  include bad.tree\n", "bad.tree:2: Probe.frames: 'many' is not a whole number"},
        {"Sequence\n  include gone.tree\n", "main.tree:2: cannot read the included file 'gone.tree'"},
        {"Sequence\n  include loop.tree\n", "loop.tree:1: 'loop.tree' includes itself"},
        {"Probe\n  Probe\n", "main.tree:1: Probe takes no children"},
        {"Repeat\n", "main.tree:1: Repeat takes 1 child"},
        {"Sequence\n    Probe\n  Probe\n", "main.tree:3: this line's indent matches no node above it"},
        {"!Probe\n", "main.tree:1: '!' inverts conditions only; Probe is not one"},
        {"Probe id=\"open\n", "main.tree:1: a quoted value is not closed"},
        {"Probe\nProbe\n", "main.tree:2: a tree has one root node; put the nodes under a Sequence or a Selector"},
        {"var int X one\nProbe\n", "main.tree:1: 'one' is not a whole number"},
        {"var int X 1\nvar text X a\nProbe\n", "main.tree:2: the variable 'X' is declared at main.tree:1 already"},
        {"Probe id=a id=b\n", "main.tree:1: the parameter 'id' is given twice"},
        {"Wait seconds=&Gone x\n", "main.tree:1: 'x' is not name=value"},
        {"Probe\n\tProbe\n", "main.tree:2: indent with blanks, not tabs"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(Read(c.text, errors), nullptr) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front(), c.error);
    }
    // Quoted values keep blanks and escapes; comments end a line.
    std::vector<std::string> errors;
    // Once C++ has taken its own escapes, the reader sees \" inside the quotes, which gives a
    // plain quote mark. The first # is within the quotes and stays in the value; the second starts
    // the comment.
    auto asset = Read("Probe id=\"say \\\"hi\\\" # now\" # a comment\n", errors);
    ASSERT_TRUE(asset);
    auto tree = asset->Instantiate();
    tree->Start(nullptr);
    EXPECT_EQ(Frames(*tree, 1), "start say \"hi\" # now |");
}

TEST_F(BehaviourTreeTest, EveryRunGetsItsOwnCopyAndATreeMayFreeItselfMidTick) {
    std::vector<std::string> errors;
    auto asset = Read("var int N 0\nSequence\n  Probe id=a\n  SetVariable name=N value=5\n", errors);
    auto first = asset->Instantiate();
    auto second = asset->Instantiate();
    first->Start(nullptr);
    Frames(*first, 1);
    EXPECT_EQ(first->Own().GetInt("N"), 5);
    // The second tree was never started, so its N shows whether the first one's write reached the
    // shared asset or another copy.
    EXPECT_EQ(second->Own().GetInt("N"), 0);

    std::unique_ptr<BehaviourTree> running = Make("Sequence\n  Probe id=before\n  Quit\n  Probe id=after\n");
    Quit::owner = &running;
    // One tick only: the tree frees itself during it, so the reference passed to Frames must not
    // be used again. The probe after Quit has to stay silent.
    EXPECT_EQ(Frames(*running, 1), "start before |");
    EXPECT_EQ(running, nullptr);
}

} // namespace
