// How the curtain and the hairdryer show on the board: what a curtain shows after it was opened
// and drawn again, and a hairdryer's facing, charge and count.
#include "game/match3/flow/CurtainLook.h"
#include "game/match3/flow/HairdryerLook.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

namespace brindle::test {

namespace {
constexpr const char* kLooks = R"(<Node name="Looks">
  <Node name="Curtain">
    <CurtainLook body="Curtain/Body" left="Curtain/Left" right="Curtain/Right" top="Curtain/Top" hem="Curtain/Hem" candy="Curtain/Candy" count="Curtain/Count"/>
    <Node name="Body"><Image/></Node>
    <Node name="Left"><Image/></Node>
    <Node name="Right"><Image/></Node>
    <Node name="Top"><Image/></Node>
    <Node name="Hem"><Image/></Node>
    <Node name="Candy"><Image/></Node>
    <Node name="Count"><Label/></Node>
  </Node>
  <Node name="Dryer">
    <Image/>
    <Node name="Look">
      <HairdryerLook badge="Dryer/Look/Badge" fill="Dryer/Look/Fill" count="Dryer/Look/Count"/>
      <Node name="Badge"><Image/></Node>
      <Node name="Fill"><Image/></Node>
      <Node name="Count"><Label/></Node>
    </Node>
  </Node>
</Node>)";
} // namespace

class PieceLookTest : public ::testing::Test {
protected:
    Node* root = nullptr;
    void SetUp() override {
        TemplateLibrary::Instance().AddSource("looktest/Looks", kLooks);
        auto templ = TemplateLibrary::Instance().Load("looktest/Looks");
        ASSERT_TRUE(templ);
        root = &Instantiate(templ->Prototype(), &World::Instance().Launcher().CreateRoot("LookTestRoot"));
    }
    void TearDown() override { root->Parent()->Destroy(); }
};

TEST_F(PieceLookTest, ACurtainDrawnAgainShowsItsHemAndItsNewCount) {
    auto* curtain = root->FindChild("Curtain")->GetComponent<CurtainLook>();
    ASSERT_NE(curtain, nullptr);
    Node& hem = curtain->hem->GetNode();
    curtain->SetData({0.f, 0.f}, 2, 1, 80.f, PuzzleColor::Red, 3);
    EXPECT_EQ(curtain->count->Text(), "3");
    EXPECT_FLOAT_EQ(curtain->body->GetNode().SizeDelta().x, 160.f);
    curtain->SetRemain(2);
    EXPECT_EQ(curtain->count->Text(), "2");
    curtain->Open();
    EXPECT_FALSE(hem.ActiveSelf());
    curtain->Roll(0.5f);
    EXPECT_LT(curtain->body->GetNode().SizeDelta().y, 75.f) << "rolling up";
    curtain->SetData({0.f, 0.f}, 1, 1, 80.f, PuzzleColor::Blue, 5);
    EXPECT_TRUE(hem.ActiveSelf()) << "a curtain drawn again shows its hem";
    EXPECT_EQ(curtain->count->Text(), "5");
    EXPECT_FLOAT_EQ(curtain->body->GetNode().SizeDelta().y, 73.75f) << "full height again";
}

TEST_F(PieceLookTest, AHairdryerFacesItsLineAndShowsItsChargeUpright) {
    Node& body = *root->FindChild("Dryer");
    auto* look = body.FindChild("Look")->GetComponent<HairdryerLook>();
    ASSERT_NE(look, nullptr);
    look->Show(body, PuzzleColor::Red, 1, 4);   // facing right
    EXPECT_FLOAT_EQ(body.LocalScale().x, -1.f) << "the art faces left: mirrored";
    EXPECT_FLOAT_EQ(look->GetNode().LocalScale().x, -1.f) << "the look is mirrored back";
    EXPECT_EQ(look->count->Text(), "4");
    EXPECT_FLOAT_EQ(look->fill->FillAmount(), 0.4f);
    look->Show(body, PuzzleColor::Red, 0, 12);
    EXPECT_FLOAT_EQ(body.LocalScale().x, 1.f);
    EXPECT_EQ(look->count->Text(), "10") << "full at ten";
}

} // namespace brindle::test
