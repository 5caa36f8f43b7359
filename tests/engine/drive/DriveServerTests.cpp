// The driver's driver against a small scene with no window: taps that take the player's path,
// taps refused with the reason a player could not make them, conditions over frames, and a
// failing expectation named by its script line.
#include "engine/core/Log.h"
#include "engine/drive/DriveServer.h"
#include "engine/drive/DriveHooks.h"
#include "engine/drive/DriveScript.h"
#include "engine/drive/HeadlessFrameHost.h"
#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <map>

using namespace brindle;

namespace {

// A graphic that draws nothing but takes hits over its rect.
struct HitQuad : Graphic {
    void PopulateMesh(MeshBuffer&) override {}
};

// Records the pointer edges the game sees, by frame.
struct PointerProbe : Component {
    // Each edge is kept with its frame number and pointer position. Nothing is cleared during a
    // test, so a second gesture is found at index 1.
    std::vector<std::pair<uint64_t, Vec2>> downs, ups;
    std::vector<uint64_t> escapeDowns, escapeUps;
    std::string typed;
    void Update() override {
        const Input& in = Input::Instance();
        if (in.KeyDown(Key::Escape)) escapeDowns.push_back(Clock::Instance().FrameCount());
        if (in.KeyUp(Key::Escape)) escapeUps.push_back(Clock::Instance().FrameCount());
        // Text is added on every frame, so input that lingered into a later frame would show up
        // twice.
        typed += in.TypedText();
        if (in.PointerDown()) downs.emplace_back(Clock::Instance().FrameCount(), in.PointerPosition());
        if (in.PointerUp()) ups.emplace_back(Clock::Instance().FrameCount(), in.PointerPosition());
    }
};

// Shows a text after some frames, or logs an error when asked.
struct Delayed : Component {
    // Anything not above zero is idle. Set to 12, it is counted down once an update; the twelfth
    // reaches 0 and writes the text, and later updates leave it alone.
    int framesLeft = -1;
    // Points at an entry of the fixture's text map and must be set before a countdown starts,
    // because Update writes through it unchecked.
    std::string* shown = nullptr;
    bool failNextUpdate = false;
    void Update() override {
        if (framesLeft > 0 && --framesLeft == 0) *shown = "You won";
        // The exchange clears the flag as it reads it, so one request logs one error.
        if (std::exchange(failNextUpdate, false)) Log::Error("the board lost a tile");
    }
};

// Builds a root with a Play button, a label inside it and a banner, then sends script commands
// through the driver. Run returns an empty string on success and otherwise the reason, so tests
// compare its result directly. What a node shows comes from the texts map, keyed by node path,
// instead of real labels.
class DriveServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 750 x 1624 screen: canvas units are pixels.
        root = &World::Instance().Launcher().CreateRoot("DriveUI");
        root->SetRect(true);
        root->SetPivot({0.f, 0.f});
        root->SetSizeDelta({750.f, 1624.f});
        button = &Box(*root, "Play", {375.f, 800.f}, {200.f, 80.f});
        probe = &root->AddComponent<PointerProbe>();
        delayed = &root->AddComponent<Delayed>();
        // Indexing creates the entry with an empty string, which the hook below reports as no
        // text, so the banner shows nothing until Delayed writes. A std::map keeps its elements in
        // place, so the pointer stays good when the label's entry is added.
        delayed->shown = &texts["DriveUI/Banner"];
        DriveHooks::textOf = [this](const Node& n) -> std::optional<std::string> {
            auto found = texts.find(n.Path());
            if (found == texts.end() || found->second.empty()) return std::nullopt;
            return found->second;
        };
        texts["DriveUI/Play/Label"] = "Play";
        // Takes no hits, so it does not stand between the pointer and the button. Its centre,
        // 100,40 in a 200 x 80 button, is also the button's centre.
        Box(*button, "Label", {100.f, 40.f}, {180.f, 60.f}, false);
        Box(*root, "Banner", {375.f, 1400.f}, {600.f, 100.f}, false);
    }
    void TearDown() override {
        // The hook is static and holds this fixture's pointer, so it has to go before the fixture
        // does.
        DriveHooks::textOf = nullptr;
        root->DestroyImmediate();
    }

    // With zero anchors and the root's zero pivot, the position given is the box's centre,
    // measured in pixels from the root's corner.
    Node& Box(Node& parent, const std::string& name, Vec2 centre, Vec2 size, bool takesHits = true) {
        Node& n = parent.AddChild(name);
        n.SetRect(true);
        n.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        n.SetAnchoredPosition(centre);
        n.SetSizeDelta(size);
        n.AddComponent<HitQuad>().SetRaycastTarget(takesHits);
        return n;
    }

    HeadlessFrameHost host;
    // Takes the host, so it must be declared after it: members are built in the order they are
    // declared.
    DriveServer driver{host, "."};
    std::map<std::string, std::string> texts;
    Node* root = nullptr;
    Node* button = nullptr;
    PointerProbe* probe = nullptr;
    Delayed* delayed = nullptr;
};

TEST_F(DriveServerTest, TapGoesDownOnOneFrameAndUpOnTheNextAtTheVisibleCentre) {
    const uint64_t before = Clock::Instance().FrameCount();
    ASSERT_EQ(driver.Run("tap DriveUI/Play"), "");
    ASSERT_EQ(probe->downs.size(), 1u);
    ASSERT_EQ(probe->ups.size(), 1u);
    EXPECT_EQ(probe->downs[0].first, before + 1);
    EXPECT_EQ(probe->ups[0].first, before + 2);
    EXPECT_EQ(probe->downs[0].second, Vec2(375.f, 800.f));
    EXPECT_EQ(Clock::Instance().FrameCount(), before + 2) << "a tap takes two frames";

    // Half off the right edge: the label spans 660..840, so the tap lands at the centre of 660..750.
    button->SetAnchoredPosition({750.f, 800.f});
    ASSERT_EQ(driver.Run("tap text \"Play\""), "");
    EXPECT_EQ(probe->downs[1].second, Vec2(705.f, 800.f));
}

// Half a second is 30 frames between down and up. The drag's offset counts from the button's
// centre, so the release lands at 800 - 300 = 500.
TEST_F(DriveServerTest, HoldAndDragKeepThePointerDownForTheirFrames) {
    ASSERT_EQ(driver.Run("hold DriveUI/Play 0.5"), "");
    EXPECT_EQ(probe->ups[0].first - probe->downs[0].first, 30u);
    ASSERT_EQ(driver.Run("drag DriveUI/Play by 0,-300 over 0.1"), "");
    EXPECT_EQ(probe->downs[1].second, Vec2(375.f, 800.f));
    EXPECT_EQ(probe->ups[1].second, Vec2(375.f, 500.f));
}

// The key goes down on the first frame and up on the second, and typing follows as a command of
// its own.
TEST_F(DriveServerTest, KeysAndTypingLandOnTheirOwnFrames) {
    const uint64_t before = Clock::Instance().FrameCount();
    ASSERT_EQ(driver.Run("key Escape"), "");
    ASSERT_EQ(driver.Run("type \"héllo\""), "");
    EXPECT_EQ(probe->escapeDowns, std::vector<uint64_t>{before + 1});
    EXPECT_EQ(probe->escapeUps, std::vector<uint64_t>{before + 2});
    EXPECT_EQ(probe->typed, "héllo") << "typed once, not again on later frames";
}

TEST_F(DriveServerTest, TapFailsWhereThePlayerCouldNotTap) {
    // Spans y 580 to 980 and x 175 to 575, so it lies over the tap point 375,800, and being added
    // last it is the one hit.
    Node& cover = Box(*root, "Popup", {375.f, 780.f}, {400.f, 400.f});
    EXPECT_EQ(driver.Run("tap DriveUI/Play"), "DriveUI/Play is covered by DriveUI/Popup");
    cover.SetActive(false);
    EXPECT_EQ(driver.Run("tap DriveUI/Play"), "");

    // Each cause is undone before the next is tried, because the message gives a single reason.
    button->SetLayer(Layer::Hide);
    EXPECT_EQ(driver.Run("tap DriveUI/Play"), "DriveUI/Play is not shown: on layer Hide");
    button->SetLayer(Layer::Default);
    // The button now spans y 1960 to 2040, wholly past the screen's 1624.
    button->SetAnchoredPosition({375.f, 2000.f});
    EXPECT_NE(driver.Run("tap DriveUI/Play").find("is not shown: off-screen"), std::string::npos);
    button->SetActive(false);
    // The button is still off-screen here, so this also shows that inactive is the reason given
    // first.
    EXPECT_EQ(driver.Run("tap DriveUI/Play"), "DriveUI/Play is not shown: inactive");
    EXPECT_EQ(driver.Run("tap DriveUI/Nothing"), "no node DriveUI/Nothing");
    EXPECT_EQ(driver.Run("tap text \"Play\" #2"), "no active node shows text \"Play\" #2");
    EXPECT_EQ(probe->downs.size(), 1u) << "only the uncovered tap reached the game";
}

TEST_F(DriveServerTest, UntilWaitsFramesAndGivesUpAtItsLimit) {
    // The banner's text comes on the twelfth update, well inside the limit of 60 frames, and the
    // wait must end on that very frame. The word won matches as part of "You won".
    delayed->framesLeft = 12;
    const uint64_t before = Clock::Instance().FrameCount();
    ASSERT_EQ(driver.Run("until text \"won\" within 1"), "");
    EXPECT_EQ(Clock::Instance().FrameCount(), before + 12);

    const uint64_t start = Clock::Instance().FrameCount();
    // The banner stays up, so the wait runs its full 0.5 s, or 30 frames, and the message says
    // what still stood in the way.
    EXPECT_EQ(driver.Run("until no-text \"won\" within 0.5"),
              "no-text \"won\" did not come within 0.5 s: shown by DriveUI/Banner (\"You won\")");
    EXPECT_EQ(Clock::Instance().FrameCount(), start + 30);
    EXPECT_EQ(driver.Run("expect label DriveUI/Banner \"You won\""), "");
    EXPECT_EQ(driver.Run("expect node DriveUI/Play visible"), "");
}

TEST_F(DriveServerTest, ClockCommandsSetTheDeviceCalendar) {
    constexpr int64_t kMay1At8Utc = 1777622400000;
    Clock& clock = Clock::Instance();
    // 10:00 at +02:00 is 08:00 UTC. Madrid is also two hours ahead in May, so the same local time
    // without an offset must give the same instant.
    ASSERT_EQ(driver.Run("clock at 2026-05-01T10:00:00+02:00"), "");
    EXPECT_EQ(clock.UtcMilliseconds(), kMay1At8Utc);
    ASSERT_EQ(driver.Run("zone Europe/Madrid"), "");
    ASSERT_EQ(driver.Run("clock at 2026-05-01T10:00"), "") << "read in the device's zone, summer time";
    EXPECT_EQ(clock.UtcMilliseconds(), kMay1At8Utc);
    ASSERT_EQ(driver.Run("clock +90"), "");
    EXPECT_EQ(clock.UtcMilliseconds(), kMay1At8Utc + 90'000);

    const uint64_t frames = clock.FrameCount();
    const double scaled = clock.Time();
    ASSERT_EQ(driver.Run("background 30"), "");
    // The 90 s added before and 30 s in the background make 120,000 ms. The calendar moves on
    // while the frame count and scaled time stand still.
    EXPECT_EQ(clock.UtcMilliseconds(), kMay1At8Utc + 120'000);
    EXPECT_EQ(clock.FrameCount(), frames) << "no frames run in the background";
    EXPECT_EQ(clock.Time(), scaled);
    EXPECT_EQ(driver.Run("zone Nowhere/Atlantis"), "no time zone named Nowhere/Atlantis");
    ASSERT_EQ(driver.Run("zone UTC"), "");
}

TEST_F(DriveServerTest, ALoggedErrorFailsTheCommandThatSawIt) {
    // The error is logged from inside an update that the wait runs, not by the command itself, and
    // still becomes that command's result.
    delayed->failNextUpdate = true;
    EXPECT_EQ(driver.Run("wait 0.1"), "an error was logged: the board lost a tile");
    Log::ExpectErrors(1);
    EXPECT_EQ(driver.Run("wait 0.1"), "") << "an error fails one command, not every one after";
}

TEST_F(DriveServerTest, AFailedExpectationNamesItsScriptLine) {
    const auto lines = DriveScript::Parse(
        "# the demonstration\nwait 0.5\nexpect text \"Play\"\nexpect text \"no such words anywhere\"\nwait 1\n",
        "demo.play", ".");
    std::string failure;
    const uint64_t before = Clock::Instance().FrameCount();
    for (const ScriptLine& line : lines)
        if (std::string why = driver.Run(line.text); !why.empty()) {
            // Run knows the reason but not the place, so the file and line are put in front here.
            // The header comment counts, which makes the failing line the fourth.
            failure = line.Where() + ": " + why;
            break;
        }
    EXPECT_EQ(failure, "demo.play:4: expected text \"no such words anywhere\": no shown text contains \"no such words anywhere\"");
    // The first wait takes 30 frames and the expectations take none. Had the last wait run as
    // well, the count would be 90.
    EXPECT_EQ(Clock::Instance().FrameCount(), before + 30) << "the script stopped at the failing line";
}

} // namespace
