// The driver wired to the engine's own parts: taps routed by the event system through a scaled
// canvas, texts read from labels, covers and faded groups named as the reason a tap fails.
#include "engine/drive/DriveServer.h"
#include "engine/drive/DriveEngineHooks.h"
#include "engine/drive/DriveHooks.h"
#include "engine/drive/HeadlessFrameHost.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"
#include "engine/render/Screen.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include "engine/ui/UiTestKit.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

// Runs driver commands against real buttons, labels, masks and groups, with the engine's hooks
// installed in place of hand-made ones. The base fixture supplies the canvas, and this one adds a
// Play button with a label and counts its clicks. A test then sends a command and checks both the
// returned reason and the count, since a refused tap must not click.
class DriveWiring : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A half-size screen: canvas units are two pixels each way.
        Screen::SetSize(375, 812);
        // Applied after the size is set, so the canvas has its new scale before anything is placed
        // or tapped. Canvas point 375,800 then falls on pixel 187.5,400.
        m_scaler->Apply();
        DriveEngineHooks::Install();
        Node& play = AddRect(Root(), "Play", {375.f, 800.f}, {200.f, 80.f});
        play.AddComponent<Box>();
        button = &play.AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        Node& text = AddRect(play, "Label", {100.f, 40.f}, {180.f, 60.f});
        Label& label = text.AddComponent<Label>();
        // Lets a tap on the words through to the button beneath.
        label.SetRaycastTarget(false);
        label.SetText("<b>Play</b>");
    }
    void TearDown() override {
        // The hooks are static and would outlive this fixture, so they are cleared while its scene
        // still stands, before the base class takes it down.
        DriveHooks::raycastAll = nullptr;
        DriveHooks::textOf = nullptr;
        DriveHooks::screenRect = nullptr;
        DriveHooks::hiddenReason = nullptr;
        DriveHooks::canvasToScreen = nullptr;
        DriveHooks::interactable = nullptr;
        DriveHooks::prefOf = nullptr;
        DriveHooks::settle = nullptr;
        UiFixture::TearDown();
    }

    // The same size in pixels as the screen set in SetUp, and declared before the driver that
    // takes it.
    HeadlessFrameHost host{{375.f, 812.f}};
    DriveServer driver{host, "."};
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(DriveWiring, ATapByTextClicksTheButtonThroughTheEventSystem) {
    ASSERT_EQ(driver.Run("tap text \"Play\""), "");
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(driver.Run("tap 375,800"), "") << "a canvas point lands on the same pixel";
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(driver.Run("expect label Canvas/Play/Label \"Play\""), "") << "labels are read without their tags";
}

TEST_F(DriveWiring, ACoveredOrFadedButtonRefusesTheTapAndSaysWhy) {
    // Covers x 125 to 625 and y 530 to 1030, and so the whole button.
    Node& popup = AddRect(Root(), "Popup", {375.f, 780.f}, {500.f, 500.f});
    popup.AddComponent<Box>();
    EXPECT_EQ(driver.Run("tap text \"Play\""), "text \"Play\" is covered by Canvas/Popup");
    EXPECT_EQ(clicks, 0);
    // Hidden first, so that the fade is the one reason left for the next refusal.
    popup.SetActive(false);

    // The group sits on the root, two levels above the label, so the fade has to be found through
    // the ancestors. Faded text also counts as not shown, which is why no-text holds.
    Root().AddComponent<CanvasGroup>().alpha = 0.f;
    EXPECT_EQ(driver.Run("tap Canvas/Play"), "Canvas/Play is not shown: faded out by a group (alpha 0)");
    EXPECT_EQ(driver.Run("expect no-text \"Play\""), "");
    EXPECT_EQ(clicks, 0);
}

TEST_F(DriveWiring, AnItemScrolledOutOfItsMaskIsNotShown) {
    Node& list = AddRect(Root(), "List", {375.f, 200.f}, {300.f, 100.f});
    list.AddComponent<RectMask>();
    Node& item = AddRect(list, "Item", {150.f, 50.f}, {100.f, 50.f});
    item.AddComponent<Box>();
    EXPECT_EQ(driver.Run("expect node Canvas/List/Item visible"), "");
    // The list is 100 high, and the item now spans 375 to 425 inside it. On the canvas that is
    // about y 550, still on screen, so the mask alone hides it.
    item.SetAnchoredPosition({150.f, 400.f});
    EXPECT_EQ(driver.Run("tap Canvas/List/Item"), "Canvas/List/Item is not shown: outside the mask of Canvas/List");
}

TEST_F(DriveWiring, EnabledFollowsTheControlsInteractableFlag) {
    EXPECT_EQ(driver.Run("expect node Canvas/Play enabled"), "");
    // The button stays visible and active, so the flag is all that changes between the two
    // answers.
    button->SetInteractable(false);
    EXPECT_EQ(driver.Run("expect node Canvas/Play enabled"), "expected node Canvas/Play enabled: not interactable");
}

} // namespace
