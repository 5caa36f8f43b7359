// The two purchase dialogs on their shipped templates and gift rig, opened by their routes over
// a real user save: the goods are owed when the claim is asked for, a tap before the hint does
// nothing, the tap pays once, and a close before the tap pays once too.
#include "../playerdata/PlayerDataFixture.h"

#include "game/playerdata/Grants.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/ClaimPurchaseDialog.h"
#include "game/store/PurchaseResumeDialog.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiEventListener.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"

#include "device/analytics/AnalyticsSink.h"

#include "engine/asset/Assets.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Sprites.h"
#include "framework/UIComponent.h"

#include <filesystem>

namespace brindle::test {

namespace fs = std::filesystem;

// A test sends a route, which books the goods as an owed grant and opens the form, then advances
// frames and taps or closes it. Balances are compared with those read in SetUp, and a final
// SettleAll() returning 0 shows that no grant is left to pay a second time. The asset roots, the
// template root and the offline switch are global, so SetUp remembers or sets them and TearDown
// puts them back.
class PurchaseDialogs : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        const fs::path package = fs::path(SourceFile("build/content"));
        // The check comes before any global state is changed, so a skipped test has only the base
        // fixture to undo.
        if (!fs::exists(package / "templates/store/forms/ClaimPurchaseDialog#11021.xml") || !fs::exists(package / "rigs/gift/gift.rig"))
            GTEST_SKIP() << "the store's content is not compiled: run build/release/bin/contentc";
        Http::SetOffline(true);
        Grants::Attach();
        ProxyManager::Instance().InitProxy();
        m_oldPackage = Assets::Instance().PackageRoot();
        m_oldTemplates = TemplateLibrary::Instance().Root();
        Assets::Instance().SetPackageRoot(package.string());
        TemplateLibrary::Instance().SetRoot((package / "templates").string());
        Sprites::Clear();
        GameFramework::Instance().Attach();
        // The form ids here must match those registered with FormAssets below, and the group
        // "Dialog" with 0 corresponds to the UI group "Dialog-0".
        LoadRows("UIForm", "|10057|PurchaseResumeDialog|Dialog|0|False|False|False\n"
                           "|11021|ClaimPurchaseDialog|Dialog|0|False|False|False\n");
        FormAssets::Register(11021, "store/forms/ClaimPurchaseDialog#11021");
        FormAssets::Register(10057, "store/forms/PurchaseResumeDialog#10057");
        m_canvas = &World::Instance().Launcher().CreateRoot("StoreCanvas");
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        UI().AddUIGroup("Dialog-0", 10);
        // The starting balances are kept because the save need not begin at zero; the tests expect
        // sums such as m_coins + 1500.
        m_coins = user().ItemCount(ItemType::coin);
        m_gems = user().ItemCount(ItemType::diamond);
        // Set last, so TearDown touches the canvas and the old roots only when all of them were
        // filled in.
        m_ready = true;
    }
    void TearDown() override {
        if (m_ready) {
            // The UI is shut down before its canvas goes, and one more frame runs before the old
            // roots return.
            UI().Shutdown();
            m_canvas->Destroy();
            Frame();
            Assets::Instance().SetPackageRoot(m_oldPackage);
            TemplateLibrary::Instance().SetRoot(m_oldTemplates);
            Http::SetOffline(false);
        }
        PlayerDataTest::TearDown();
    }
    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    static UserProxy& user() { return *ProxyManager::userProxy(); }
    // Finds the form by node name, and any type other than ClaimPurchaseDialog is looked up as the
    // resume dialog. The result is null while the form is not in the scene.
    template <class T> T* Dialog() const {
        Node* node = m_canvas->FindDeep(std::is_same_v<T, ClaimPurchaseDialog> ? "ClaimPurchaseDialog" : "PurchaseResumeDialog");
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Calls the click handler directly, without pointer input. A failed assert leaves only this
    // helper, not the calling test.
    void TapMask() {
        Node* mask = m_canvas->FindDeep("Mask");
        ASSERT_TRUE(mask);
        GuiEventListener::Get(*mask).onClick(*mask);
    }
    // Rewards are written as "item,count": "3,1500" is 1500 coins, and item 2 is diamonds. Several
    // rewards are separated by semicolons.
    void OpenClaim(const char* rewards) {
        RouterManger::Instance().Goto(
            RouterManger::GetDlgClaimRewardsURL(rewards, ClaimRewardType::Purchase, true, SceneType::OTHER, true, 0, "shop", 0));
    }

    Node* m_canvas = nullptr;
    std::string m_oldPackage, m_oldTemplates;
    int m_coins = 0, m_gems = 0;
    bool m_ready = false;
};

TEST_F(PurchaseDialogs, TheClaimTakesOneTapOnceTheHintShowsAndPaysOnce) {
    OpenClaim("3,1500");
    // Owed the moment the claim is asked for, before the form has even loaded.
    ASSERT_EQ(Grants::Owed().size(), 1u);
    // The waits add up: at 0.1 s the goods are hidden, at 1.1 s they show, at 2.6 s the hint is
    // still missing and at 3.2 s it is there.
    RunFor(0.1);
    auto* dialog = Dialog<ClaimPurchaseDialog>();
    ASSERT_TRUE(dialog);
    // The dialog carries the grant the route made and adds none of its own, which is why there is
    // one debt to settle however the dialog ends.
    EXPECT_EQ(dialog->Grant(), Grants::Owed()[0]);
    Node* list = m_canvas->FindDeep("RewardList");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->ActiveSelf());

    RunFor(1.0);   // the gift opens: the goods show, the hint waits
    EXPECT_TRUE(list->ActiveSelf());
    EXPECT_EQ(list->ChildCount(), 1u);
    // Too early: the goods are visible but the hint is not, so this tap must not claim.
    TapMask();
    EXPECT_FALSE(dialog->IsClaimed());
    RunFor(1.5);
    EXPECT_FALSE(dialog->ShowFinished());
    RunFor(0.6);
    EXPECT_TRUE(dialog->ShowFinished());
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins);

    TapMask();
    EXPECT_TRUE(dialog->IsClaimed());
    // A second tap with no frame in between, while the dialog is still in the scene. Paying on
    // each tap would give 3000 coins instead of 1500.
    TapMask();
    RunFor(4.0);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 1500);
    EXPECT_FALSE(UIComponentExtend::HasUIForm(UI(), 11021));
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 1500);
}

TEST_F(PurchaseDialogs, AClaimClosedBeforeTheTapPaysOnce) {
    OpenClaim("3,1500");
    RunFor(0.5);
    ASSERT_TRUE(Dialog<ClaimPurchaseDialog>());
    // Closed after half a second, long before a tap would count, so the payment can only come from
    // the closing.
    UIComponentExtend::CloseUIForm(UI(), 11021);
    RunFor(0.5);
    EXPECT_FALSE(UIComponentExtend::HasUIForm(UI(), 11021));
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 1500);
    EXPECT_EQ(Grants::SettleAll(), 0);
}

// The claim route owes with the buy's analytics source and number, so the credit reports them
// whichever way the owe is settled.
TEST_F(PurchaseDialogs, TheRoutesOweCarriesTheBuysSourceAndNumberToTheCredit) {
    // Earlier events are dropped so that the list collected below holds this credit's report
    // alone.
    AnalyticsSink::Instance().Clear();
    RouterManger::Instance().Goto(
        RouterManger::GetDlgClaimRewardsURL("2,100", ClaimRewardType::Purchase, true, SceneType::OTHER, true, 0, "iap_gems", 5));
    ASSERT_EQ(Grants::Owed().size(), 1u);
    RunFor(0.5);
    // Closing without a tap takes the path where the dialog's own claim never ran, yet source and
    // number must still arrive.
    UIComponentExtend::CloseUIForm(UI(), 11021);
    RunFor(0.5);
    EXPECT_EQ(user().ItemCount(ItemType::diamond), m_gems + 100);
    std::vector<std::string> reported;
    for (const auto& e : AnalyticsSink::Instance().Recent())
        if (e.service == AnalyticsSink::Service::Mobile && e.name == "user_gems_state")
            for (const char* key : {"gems_source", "get_source_num"})
                if (const AnalyticsValue* v = e.params.Find(key)) reported.push_back(AnalyticsText::Of(*v));
    // The exact comparison also catches a repeated credit, which would append a second pair, and a
    // missing key, which would leave the list short.
    EXPECT_EQ(reported, (std::vector<std::string>{"iap_gems", "5"}));
}

TEST_F(PurchaseDialogs, TheResumeDialogPaysAtItsButtonAndRunsItsOpenersFollowUpOnClose) {
    // The callback holds this local by reference, so it has to run before the test ends; the
    // closing within the wait below sees to that.
    bool followed = false;
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimPurchaseResumeURL("2,80;3,20", ClaimRewardType::Purchase, true,
                                                                             SceneType::OTHER, true, 0, "", 0),
                                  [&] { followed = true; });
    RunFor(0.2);
    auto* dialog = Dialog<PurchaseResumeDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(m_canvas->FindDeep("RewardList")->ChildCount(), 2u);
    Node* button = m_canvas->FindDeep("ClaimBtn");
    ASSERT_TRUE(button);
    // Sent by handler name, as a form message. The repeat without a frame in between must not pay
    // again: 80 diamonds and 20 coins are expected, not double.
    dialog->SendFormMessage("OnClick_ClaimBtn", button);
    dialog->SendFormMessage("OnClick_ClaimBtn", button);
    EXPECT_TRUE(dialog->IsClaimed());
    RunFor(4.0);
    EXPECT_EQ(user().ItemCount(ItemType::diamond), m_gems + 80);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 20);
    // The opener's follow-up came through the route call and has run by the time the form is gone.
    EXPECT_TRUE(followed);
    EXPECT_FALSE(UIComponentExtend::HasUIForm(UI(), 10057));
}

} // namespace brindle::test
