// The paint target's rules with the tool standing in for the finger: the pen is the tool's node,
// moved by hand between frames. Coverage and its wipe on a failed drag, the time target's first
// half second, the tool's tilt and its stop, the drag animation before the tilt, and the hand
// that shows a while after the tool is ready.
#include "../../engine/rig/RigTestKit.h"
#include "../ui/widgets/WidgetTestKit.h"

#include "game/home/tutorial/HandGuide.h"
#include "game/makeover/paint/EraseHelper.h"
#include "game/makeover/paint/EraseTool.h"
#include "game/tables/rows/DRSkinPaintInfo.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <optional>

namespace brindle::widgettest {

namespace {

// A one-unit square target at the origin, sampled 10 x 10 (columns and rows 0.1 apart).
constexpr int kColumns = 10;
constexpr float kRowGap = 0.1f;
// Narrow enough that the pen covers only the sample point it stands on.
constexpr float kPenWidth = 0.04f;

SpritePtr SquareSprite() {
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelRect = Rect{0.f, 0.f, 100.f, 100.f};
    sprite->pixelsPerUnit = 100.f;
    return sprite;
}

struct RowSetup {
    int completeType = 1;
    float completeTime = 0.f;
    bool checkOnTime = true;
    bool resetIfNoComplete = true;
    bool enableRotate = false;
    std::string dragAnim;
};

std::shared_ptr<const DRSkinPaintInfo> PaintRow(const RowSetup& setup) {
    DRSkinPaintInfo::RMSkinPaintInfo row;
    row.Id = 9001;
    row.ActionType = 1;
    row.CompleteType = setup.completeType;
    row.PaintCompleteTime = setup.completeTime;
    row.PaintPercent = 0.9f;
    row.PaintToolWidth = kPenWidth;
    row.SampleNumW = kColumns;
    row.SampleH = kRowGap;
    row.CheckOnTime = setup.checkOnTime;
    row.ResetIfNoComplete = setup.resetIfNoComplete;
    row.EnableRotate = setup.enableRotate;
    row.PaintToolDragAnim = setup.dragAnim;
    return DRSkinPaintInfo::ConvertTo(row);
}

constexpr const char* kToolRig = R"(rig pen
bone root
slot tip bone=root show=tip
picture tip slot=tip at=0,0 size=10,10
skin default
  tip
animation Idle length=1
  move root 0=0,0 1=0,0
animation Drag length=0.25
  rotate root 0=0 0.25=-8
)";

} // namespace

class PaintTarget : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        m_world = &World::Instance().Launcher().CreateRoot("Stage");
        Node& cameraNode = m_world->AddChild("Camera");
        m_camera = &cameraNode.AddComponent<Camera>();
    }
    void TearDown() override {
        if (!m_world->IsDestroyed()) m_world->Destroy();
        WidgetFixture::TearDown();
    }

    // The mask, with its picture given after attaching (so no stroke texture is made) and its
    // grid built at once; the tool stands by, ready to paint.
    void Attach(const RowSetup& setup, bool withRig = false) {
        Node& maskNode = m_world->AddChild("Mask");
        SpriteRenderer& picture = maskNode.AddComponent<SpriteRenderer>();
        mask = &maskNode.AddComponent<EraseHelper>();
        Node& toolNode = m_world->AddChild("Tool");
        toolNode.SetWorldPosition(Vec3(5.f, 5.f, 0.f));
        if (withRig) {
            Node& rigNode = toolNode.AddChild("Rig");
            rigNode.AddComponent<RigRenderer>().SetData(test::InlineRig(kToolRig));
        }
        tool = &toolNode.AddComponent<EraseTool>();
        tool->AttactCamera(m_camera);
        tool->screenToWorld = [](Vec2 screen) { return std::optional<Vec3>(Vec3(screen.x / 100.f, screen.y / 100.f, 0.f)); };
        tool->grabRadius = 1.f;
        m_row = PaintRow(setup);
        mask->AttachTool(*tool, *m_row, nullptr, nullptr, nullptr, [this] { ++completions; }, [this] { ++interrupts; });
        picture.SetSprite(SquareSprite());
        mask->GenSamplePoints();
        tool->SetEnableTool(true);
    }

    // Takes the mask and the tool (and a hand) away for the next case.
    void Clear() {
        mask->DetachTool();
        for (const char* name : {"Mask", "Tool", "Hand"})
            if (Node* node = m_world->FindChild(name)) node->DestroyImmediate();
    }
    // The pen on sample point (column, row) for one frame.
    void PenOn(int column, int row) {
        const float x = (static_cast<float>(column) - kColumns * 0.5f) * 0.1f;
        const float y = (static_cast<float>(row) - 5.f) * kRowGap;
        tool->GetNode().SetWorldPosition(Vec3(x, y, 0.f));
        Frame();
    }
    void PenOff() {
        tool->GetNode().SetWorldPosition(Vec3(5.f, 5.f, 0.f));
        Frame();
    }
    // Covers the first `count` sample points inside one drag, which ends unless asked otherwise.
    void Rub(int count, bool release = true) {
        tool->OnDragBegin.Invoke();
        for (int i = 0; i < count; ++i) PenOn(i / 10, i % 10);
        PenOff();
        if (release) tool->OnDragEnd.Invoke();
    }

    Node* m_world = nullptr;
    Camera* m_camera = nullptr;
    std::shared_ptr<const DRSkinPaintInfo> m_row;
    EraseHelper* mask = nullptr;
    EraseTool* tool = nullptr;
    int completions = 0, interrupts = 0;
};

TEST_F(PaintTarget, CoverageCompletesAtNinetyPercentAndAFailedReleaseWipesWhenAsked) {
    struct Case {
        const char* name;
        int covered;
        bool checkOnTime, resetIfNoComplete;
        int doneBeforeRelease, doneAfterRelease;
        size_t countedAfterRelease;
    };
    const Case cases[] = {
        {"89 of 100, wiped", 89, true, true, 0, 0, 0},
        {"89 of 100, kept", 89, true, false, 0, 0, 89},
        {"90 of 100 while painting", 90, true, true, 1, 1, 90},
        {"90 of 100 decided on release", 90, false, true, 0, 1, 90},
    };
    for (const Case& c : cases) {
        Attach({.checkOnTime = c.checkOnTime, .resetIfNoComplete = c.resetIfNoComplete});
        ASSERT_EQ(mask->samplePoints.size(), 100u) << c.name;
        Rub(c.covered, false);
        EXPECT_EQ(completions, c.doneBeforeRelease) << c.name;
        tool->OnDragEnd.Invoke();
        EXPECT_EQ(completions, c.doneAfterRelease) << c.name;
        EXPECT_EQ(mask->erasePoints.size(), c.countedAfterRelease) << c.name;
        Clear();
        completions = 0;
    }
}

TEST_F(PaintTarget, AWipedTargetCountsAgainFromNothing) {
    Attach({});
    Rub(60);
    EXPECT_TRUE(mask->erasePoints.empty());
    Rub(89);
    EXPECT_EQ(completions, 0) << "the earlier drag's points still counted";
    Rub(90);
    EXPECT_EQ(completions, 1);
}

TEST_F(PaintTarget, TimeOnTheTargetCountsAfterItsFirstHalfSecond) {
    Attach({.completeType = EraseHelper::kTimeCompletion, .completeTime = 1.f});
    tool->OnDragBegin.Invoke();
    tool->GetNode().SetWorldPosition(Vec3(0.f));
    // 1.4 s on it: 0.5 s of grace, 0.9 s counted.
    for (int i = 0; i < 84; ++i) Frame();
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(mask->touchedTime, 0.9f, 0.02f);
    // Leaving it pauses the count without losing it.
    PenOff();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(mask->touchedTime, 0.9f, 0.02f);
    tool->GetNode().SetWorldPosition(Vec3(0.f));
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(PaintTarget, TheToolTiltsWhileDraggedOnlyWhenItsRowSaysAndStopsAtFifteenDegrees) {
    for (const bool rotates : {true, false}) {
        Attach({.enableRotate = rotates});
        tool->GetNode().SetWorldPosition(Vec3(0.f));
        PointerFrame({0.f, 0.f}, 1);
        for (int i = 1; i <= 40; ++i) PointerFrame({static_cast<float>(i) * 2.f, 0.f}, 0);
        EXPECT_FLOAT_EQ(tool->GetNode().LocalEuler().z, rotates ? EraseTool::kMaxTilt : 0.f) << rotates;
        PointerFrame({80.f, 0.f}, -1);
        EXPECT_FALSE(tool->isDraging);
        EXPECT_FLOAT_EQ(tool->rotate, 0.f);
        EXPECT_FLOAT_EQ(tool->GetNode().LocalEuler().z, 0.f) << "the release leaves the tool tilted";
        Clear();
    }
}

TEST_F(PaintTarget, ARiggedToolPlaysItsDragAnimationBeforeItTilts) {
    Attach({.enableRotate = true, .dragAnim = "Drag"}, true);
    tool->OnDragBegin.Invoke();
    EXPECT_TRUE(tool->isPlayingAnim);
    EXPECT_FALSE(tool->EnableRotate) << "tilting before the dip is over";
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(tool->EnableRotate);
    EXPECT_FALSE(tool->isPlayingAnim);
}

TEST_F(PaintTarget, TheHandShowsAWhileAfterTheToolIsReady) {
    struct Case {
        bool guideTask;
        float delay;
    };
    for (const Case c : {Case{false, HandGuide::kDelay}, Case{true, HandGuide::kShortDelay}}) {
        Attach({});
        tool->SetEnableTool(false);
        Node& hand = m_world->AddChild("Hand");
        hand.SetActive(false);
        int shown = 0;
        const Vec3 from(0.1f, 0.2f, 0.f), to(0.4f, 0.2f, 0.f);
        Routine routine = c.guideTask ? HandGuide::DelayShowGuideOneSec(Ref<Node>(hand), Ref<EraseTool>(*tool), from, to, [&] { ++shown; })
                                      : HandGuide::DelayShowGuide(Ref<Node>(hand), Ref<EraseTool>(*tool), from, to, [&] { ++shown; });
        tool->StartRoutine(std::move(routine));
        for (int i = 0; i < 180; ++i) Frame();
        EXPECT_FALSE(hand.ActiveSelf()) << "shown before the tool was ready";
        tool->SetEnableTool(true);
        for (int i = 0; i < static_cast<int>(c.delay * 60.f) - 6; ++i) Frame();
        EXPECT_FALSE(hand.ActiveSelf()) << c.delay;
        for (int i = 0; i < 8; ++i) Frame();
        EXPECT_TRUE(hand.ActiveSelf()) << c.delay;
        EXPECT_EQ(shown, 1);
        Clear();
    }
}

} // namespace brindle::widgettest
