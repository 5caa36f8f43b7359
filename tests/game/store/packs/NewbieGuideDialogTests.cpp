// The newbie gift's guide dialog on its shipped template and Toffee's rig: in check mode a tap
// plays her peek, and its "tanchu" opens the gift through its entrance's route and closes the
// guide; in pointing mode a tap closes it.
#include "PacksFixture.h"

#include "game/store/packs/NewbieGiftDialog.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "engine/asset/Assets.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Sprites.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include <filesystem>

namespace brindle::test {

namespace fs = std::filesystem;

class NewbieGuideDialogTest : public PacksTest {
protected:
    void SetUp() override {
        PacksTest::SetUp();
        const fs::path package = fs::path(SourceFile("build/content"));
        if (!fs::exists(package / "templates/store-packs/NewbieGiftGuideDialog#10053.xml") || !fs::exists(package / "rigs/toffee/toffee.rig"))
            GTEST_SKIP() << "the packs' content is not compiled: run build/release/bin/contentc";
        m_oldPackage = Assets::Instance().PackageRoot();
        m_oldTemplates = TemplateLibrary::Instance().Root();
        Assets::Instance().SetPackageRoot(package.string());
        TemplateLibrary::Instance().SetRoot((package / "templates").string());
        Sprites::Clear();
        GameFramework::Instance().Attach();
        LoadRows("UIForm", "|10053|NewbieGiftGuideDialog|Dialog|0|False|False|False\n"
                           "|10011|NewbieGiftDialog|Dialog|0|False|False|False\n");
        FormAssets::Register(10053, "store-packs/NewbieGiftGuideDialog#10053");
        FormAssets::Register(10011, "store-packs/NewbieGiftDialog#10011");
        m_canvas = &World::Instance().Launcher().CreateRoot("PacksCanvas");
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        UI().AddUIGroup("Dialog-0", 10);
        SetSection(4);
        newbie().CheckActivity();
        m_ready = true;
    }
    void TearDown() override {
        if (m_ready) {
            UI().Shutdown();
            m_canvas->Destroy();
            Frame();
            Assets::Instance().SetPackageRoot(m_oldPackage);
            TemplateLibrary::Instance().SetRoot(m_oldTemplates);
        }
        PacksTest::TearDown();
    }
    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    void Open(bool check) {
        auto bag = GuiParams::Create();
        bag->AddValue("Check", check);
        UIComponentExtend::OpenUIForm(UI(), NewbieGiftGuideDialog::FormId, GuiParams::AsUserData(bag));
        RunFor(0.5);
    }
    // Taps the node as its tag's handler hears it.
    void Tap(const char* name, const char* tag) {
        Node* node = m_canvas->FindDeep(name);
        ASSERT_TRUE(node) << name;
        ASSERT_TRUE(node->ActiveInHierarchy()) << name;
        auto* form = m_canvas->FindDeep("NewbieGiftGuideDialog")->GetComponent<NewbieGiftGuideDialog>();
        ASSERT_TRUE(form);
        form->SendFormMessage(std::string("OnClick_") + tag, std::any(node));
    }
    Node* m_canvas = nullptr;
    std::string m_oldPackage, m_oldTemplates;
    bool m_ready = false;
};

TEST_F(NewbieGuideDialogTest, CheckModePeeksThenOpensTheGift) {
    Open(true);
    ASSERT_TRUE(UIComponentExtend::HasUIForm(UI(), NewbieGiftGuideDialog::FormId));
    Tap("Check", "Check");
    RunFor(0.5);
    EXPECT_TRUE(UIComponentExtend::HasUIForm(UI(), NewbieGiftGuideDialog::FormId)) << "the peek is still playing";
    RunFor(2.0);
    EXPECT_FALSE(UIComponentExtend::HasUIForm(UI(), NewbieGiftGuideDialog::FormId));
    EXPECT_TRUE(UIComponentExtend::HasUIForm(UI(), NewbieGiftDialog::FormId)) << "\"tanchu\" opened the gift";
}

TEST_F(NewbieGuideDialogTest, PointingModeClosesOnATap) {
    Open(false);
    Tap("Close", "CloseBtn");
    RunFor(0.5);
    EXPECT_FALSE(UIComponentExtend::HasUIForm(UI(), NewbieGiftGuideDialog::FormId));
    EXPECT_FALSE(UIComponentExtend::HasUIForm(UI(), NewbieGiftDialog::FormId));
}

} // namespace brindle::test
