// The clip animator: triggers, bools and ints move it between states, markers set parameters,
// leaving a state resets what it asked and calls the exit hooks, and clips key node properties.
#include "RigTestKit.h"

#include "engine/rig/ClipAnimator.h"

using namespace brindle;
using namespace brindle::test;

namespace {

using Test = AnimatorCondition::Test;
using Kind = AnimatorParameter::Kind;

// Builds the controller afresh for each piece. Idle comes first in the list of states and is the
// one the tests find the animator in at the start.
std::shared_ptr<AnimatorController> PieceController() {
    auto press = std::make_shared<AnimationClip>();
    press->name = "press";
    press->length = 0.2f;
    // An empty path keys the animator's own node, while "Glow" in the next curve names a child.
    // The scale runs linearly, so 0.05 s into the clip it is 1 - 0.2 * 0.05 / 0.2 = 0.95.
    press->curves.push_back({"", ClipProperty::Scale, {{0.f, Vec3(1.f)}, {0.2f, Vec3(0.8f)}}});
    press->curves.push_back({"Glow", ClipProperty::Active, {{0.f, Vec3(0.f)}, {0.1f, Vec3(1.f)}}});
    // The held flag drops at the marker, and the piece asks to go back.
    press->events.push_back({0.15f, "release", "Pressed", 0});
    // The 0 clears a bool such as Pressed, but Reset is a trigger, and naming it in a marker fires
    // it whatever the 0 says.
    press->events.push_back({0.2f, "done", "Reset", 0});

    auto c = std::make_shared<AnimatorController>();
    // The last list of a state names the parameters to put back to 0 on leaving it.
    c->states = {{"Idle", nullptr, {}}, {"Pressed", press, {}}, {"Celebrate", nullptr, {"State"}}};
    c->parameters = {{"Press", Kind::Trigger, 0}, {"Reset", Kind::Trigger, 0}, {"Pressed", Kind::Bool, 0},
                     {"State", Kind::Int, 0}};
    // The transition with an empty source is not tied to one state. If State stayed at 14 after
    // Celebrate, it would pull the piece straight back from Idle, hence the reset on exit.
    c->transitions = {
        {"Idle", "Pressed", {{"Press", Test::IsSet, 0}}, false},
        {"Pressed", "Idle", {{"Reset", Test::IsSet, 0}}, true},
        {"", "Celebrate", {{"State", Test::Equals, 14}}, false},
        {"Celebrate", "Idle", {{"State", Test::Less, 14}}, false},
    };
    return c;
}

// The hooks capture `this`, so a Piece must stay where it was built and not be copied or moved.
struct Piece {
    Node* node = nullptr;
    ClipAnimator* animator = nullptr;
    Node* glow = nullptr;
    std::vector<std::string> exits, events;
    Piece() {
        node = &World::Instance().Launcher().CreateRoot("Piece");
        glow = &node->AddChild("Glow");
        // Starts hidden, so that the clip's Active curve is what makes it appear.
        glow->SetActive(false);
        animator = &node->AddComponent<ClipAnimator>();
        animator->SetController(PieceController());
        animator->onStateExit.Add([this](const std::string& s) { exits.push_back(s); });
        animator->onClipEvent.Add([this](const ClipEvent& e) { events.push_back(e.name); });
    }
    // Runs before the vectors are destroyed, so the hooks go with the node while what they write
    // to still exists.
    ~Piece() { node->DestroyImmediate(); }
};

} // namespace

TEST(ClipAnimator, TriggerPlaysAStateWhoseClipKeysTheNodeAndWhoseMarkersSetParameters) {
    Piece piece;
    piece.animator->SetBool("Pressed", true);
    piece.animator->SetTrigger("Press");
    RigFrame();
    EXPECT_EQ(piece.animator->CurrentState(), "Pressed");
    EXPECT_EQ(piece.exits, std::vector<std::string>{"Idle"});

    // Advance steps the animator by hand for exact clip times: 0.05, 0.12, 0.17 and 0.22 s, which
    // fall before the glow key, after it, past the release marker and past the end.
    piece.animator->Advance(0.05f);   // 0.05 s into the press
    EXPECT_NEAR(piece.node->LocalScale().x, 0.95f, 1e-4f);
    EXPECT_FALSE(piece.glow->ActiveSelf());
    piece.animator->Advance(0.07f);
    EXPECT_TRUE(piece.glow->ActiveSelf());
    EXPECT_TRUE(piece.animator->GetBool("Pressed"));
    piece.animator->Advance(0.05f);
    EXPECT_FALSE(piece.animator->GetBool("Pressed")) << "the release marker clears the held flag";
    piece.animator->Advance(0.05f);
    EXPECT_EQ(piece.events, (std::vector<std::string>{"release", "done"}));
    EXPECT_EQ(piece.animator->CurrentState(), "Idle") << "the done marker fired Reset at the clip's end";
    // Idle has no clip to key the scale, so the node keeps the press's last value.
    EXPECT_NEAR(piece.node->LocalScale().x, 0.8f, 1e-4f);
}

TEST(ClipAnimator, IntegerEntersAStateThatResetsItOnExit) {
    Piece piece;
    piece.animator->SetInteger("State", 13);
    RigFrame();
    EXPECT_EQ(piece.animator->CurrentState(), "Idle");
    piece.animator->SetInteger("State", 14);
    RigFrame();
    EXPECT_EQ(piece.animator->CurrentState(), "Celebrate");
    // Play leaves Celebrate at once with no condition met, and the reset must have happened by the
    // time it returns, before another frame runs.
    piece.animator->Play("Idle");
    EXPECT_EQ(piece.animator->GetInteger("State"), 0) << "leaving resets State, so it does not fire again";
    EXPECT_EQ(piece.exits.back(), "Celebrate");
    RigFrame();
    EXPECT_EQ(piece.animator->CurrentState(), "Idle");
}

TEST(ClipAnimator, DisabledAnimatorHoldsAndEnablingStartsFromTheEntryState) {
    Piece piece;
    piece.animator->Play("Pressed");
    piece.animator->SetEnabled(false);
    // A second is five times the clip's length, so a running animator would show it.
    RigFrames(1.f);
    EXPECT_EQ(piece.animator->StateTime(), 0.f);
    piece.animator->SetEnabled(true);
    EXPECT_EQ(piece.animator->CurrentState(), "Idle");
    Log::ExpectErrors(1);
    EXPECT_FALSE(piece.animator->Play("Dance"));
}

TEST(ClipAnimator, ATriggerIsClearedAndFiredAsABool) {
    Piece piece;
    piece.animator->SetTrigger("Press");
    piece.animator->SetBool("Press", false);   // a press clears what a release fired
    EXPECT_FALSE(piece.animator->GetBool("Press"));
    RigFrame();
    EXPECT_EQ(piece.animator->CurrentState(), "Idle");
    // For a trigger, true fires it just as SetTrigger does, and the transition that uses it clears
    // it. A real bool such as Pressed holds until something sets it.
    piece.animator->SetBool("Press", true);
    RigFrame();
    EXPECT_EQ(piece.animator->CurrentState(), "Pressed");
    EXPECT_FALSE(piece.animator->GetBool("Press")) << "the transition spent it";
}
