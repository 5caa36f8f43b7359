// The newbie gift's guide dialog on its shipped template and Toffee's rig: in check mode a tap
// plays her peek, and its "tanchu" opens the gift through its entrance's route and closes the
// guide; in pointing mode a tap closes it.
#include "PacksFixture.h"
#include "../ShippedDialogsFixture.h"

#include "game/store/packs/NewbieGiftDialog.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

namespace brindle::test {

class NewbieGuideDialogTest : public ShippedDialogs<PacksTest> {
protected:
    void SetUp() override {
        if (!SetUpShippedDialogs({"store-packs/NewbieGiftGuideDialog#10053", "store-packs/NewbieGiftDialog#10011"},
                                 {"rigs/toffee/toffee.rig"}, "", "PacksCanvas"))
            return;
        SetSection(4);
        newbie().CheckActivity();
    }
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
