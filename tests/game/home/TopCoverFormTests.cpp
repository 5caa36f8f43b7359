// The cover form: asked for once however often callers ask while it loads, then found open; its
// bar copy keeps the fly targets of the live bar but shows and hears no counts.
#include "game/home/HomeTopBar.h"
#include "game/home/UITopCoverForm.h"

#include "game/tables/TableFixture.h"

#include "framework/GameFramework.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace brindle;

namespace {

// Loads the real form table and templates from the source tree, opens the cover form through the
// UI component, and checks that it opens once, what its bar copy shows, and that it can be closed
// and opened again. Source reads below BRINDLE_SOURCE_DIR, or the working directory when that is
// unset; a file it cannot open comes back as an empty string. Instance returns null while the form
// is only asked for, so Update has to run before the form can be used.
std::string Source(const std::string& relative) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TopCover : public ::testing::Test {
protected:
    void SetUp() override {
        DataTables::Main().DestroyAllDataTables();
        brindle::LoadRows("UIForm", Source("content/tables/core/UIForm.txt"));
        auto& library = TemplateLibrary::Instance();
        for (const char* kit : {"CurrencyCounter", "RoundButton"})
            library.AddSource(std::string("ui/kit/") + kit, Source(std::string("content/ui/templates/kit/") + kit + ".xml"));
        library.AddSource("home/HomeTopBar", Source("content/home/templates/HomeTopBar.xml"));
        // The template goes in under the name the form asks for, not under its file name, which
        // carries an extra #10502.
        library.AddSource(std::string(UITopCoverForm::kTemplate), Source("content/home/templates/UITopCoverForm#10502.xml"));
        m_canvas = &World::Instance().Launcher().CreateRoot("CoverCanvas");
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        UI().AddUIGroup("Cover-0", 30);
    }
    void TearDown() override {
        // The UI shuts down before the canvas given to it is destroyed, and EndFrame then
        // completes the deferred destruction.
        UI().Shutdown();
        m_canvas->Destroy();
        World::Instance().EndFrame();
        DataTables::Main().DestroyAllDataTables();
    }
    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    static void Update() { UI().Update(1.f / 60.f, 1.f / 60.f); }

    Node* m_canvas = nullptr;
};

TEST_F(TopCover, OpensOnceOnDemandAndItsBarCopyShowsOnlyFlyTargets) {
    EXPECT_EQ(UITopCoverForm::Instance(), nullptr); // asked for; opens on the next update
    EXPECT_EQ(UITopCoverForm::Instance(), nullptr); // still loading: not asked again
    Update();
    UITopCoverForm* cover = UITopCoverForm::Instance();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(UITopCoverForm::Instance(), cover);
    // One more update gives a doubled request the chance to open a second form; the count of 1
    // shows that none was waiting.
    Update();
    EXPECT_EQ(UI().GetUIForms(UITopCoverForm::kTemplate).size(), 1u);

    HomeTopBar* bar = cover->TopBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->Enabled());
    Node& barNode = bar->GetNode();
    ASSERT_NE(bar->GetItemTransform(ItemType::diamond), nullptr);
    EXPECT_EQ(bar->GetItemTransform(ItemType::diamond), barNode.Find("Diamond/Icon"));
    // A fly target must be on together with its parents. The hidden parts below are checked by
    // their own flag, so a parent being off would not be enough.
    EXPECT_TRUE(bar->GetItemTransform(ItemType::diamond)->ActiveInHierarchy());
    for (const char* hidden : {"Diamond/Value", "Diamond/Pill", "Star/Value", "Energy/Plus", "User/Level", "User/Exp", "Store"})
        EXPECT_FALSE(barNode.Find(hidden)->ActiveSelf()) << hidden;
    // The profile keeps its frame and the picture it stands for, never a bare frame.
    for (const char* shown : {"User/Icon", "User/DefaultPicture"}) EXPECT_TRUE(barNode.Find(shown)->ActiveSelf()) << shown;
    EXPECT_NE(cover->Album(), nullptr);
    EXPECT_NE(cover->BtnNormal(), nullptr);

    EXPECT_TRUE(UI().GetUIInfo(UITopCoverForm::kFormId)) << "opened by id, as every form";
    // No Update comes between the close and the two checks after it, so the close has to take
    // effect at once.
    cover->CloseSelf();
    EXPECT_EQ(UITopCoverForm::Current(), nullptr);
    EXPECT_FALSE(UI().GetUIInfo(UITopCoverForm::kFormId)) << "a closed cover is no longer counted as shown";
    EXPECT_EQ(UITopCoverForm::Instance(), nullptr); // asked for again
    Update();
    EXPECT_NE(UITopCoverForm::Current(), nullptr);
}

} // namespace
