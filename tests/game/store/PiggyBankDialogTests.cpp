// The piggy bank's screens on their shipped templates and pig rig, over the shipped row 22: an
// open bank dialog redraws when its full bank is lost (back to the first gear, empty), and the
// breaking dialog's tap cracks the bank and flies seven gems to the top bar, paying once.
#include "OfferFixture.h"
#include "ShippedDialogsFixture.h"

#include "game/home/UITopCoverForm.h"
#include "game/playerdata/Grants.h"
#include "game/store/piggy/ClaimPiggyBankDialog.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/store/piggy/PiggyBankDialog.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiEventListener.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/render/Image.h"
#include "engine/text/Label.h"

namespace brindle::test {

// Each test fills the bank by crediting gems, moves a dialog on with a click or a call to the
// bank, lets frames run, and then reads labels, active flags and the icon pool from the scene. The
// dialogs and the test look at the same bank and user, so the order inside a test matters: fill,
// open, advance, check.
class PiggyBankScreens : public ShippedDialogs<OfferTest> {
protected:
    void SetUp() override {
        if (!SetUpShippedDialogs({"store-pass/piggy/PiggyBankDialog#10017", "store-pass/piggy/ClaimPiggyBankDialog#10052"},
                                 {"rigs/piggy/piggy.rig"}, "|10502|UITopCoverForm|Cover|0|False|False|False\n", "PiggyCanvas"))
            return;
        UI().AddUIGroup("Cover-0", 30);
        // Fly icons from a pool of plain pictures.
        PoolManager::SetTemplateLoader([](int id) -> std::unique_ptr<Node> {
            auto node = std::make_unique<Node>("Effect" + std::to_string(id));
            node->SetRect(true);
            node->AddComponent<Image>();
            node->AddComponent<EffectPool>().AssetId = id;
            return node;
        });
        m_ppm = PoolManager::Check();
        for (int id : {31004, 31005, 31007, 31013}) m_ppm->Configure(id, 30, false, "fixture");
        // The section is set first because Initial() decides whether the bank starts: at section 3
        // it does, at section 2 it would stay off.
        SetSection(3);
        registry().Initial();
        Grants::Attach();
    }
    // m_ppm is still null when SetUp returned early. The loader is static, so without the reset
    // later tests would go on building these plain pictures.
    void BeforeLastFrame() override {
        if (m_ppm) m_ppm->GetNode().Destroy();
        PoolManager::SetTemplateLoader({});
    }
    static PiggyBankActivity& bank() { return *ActivityManager::PiggyBank(); }
    // The last argument marks bought gems. It has to be false here, as bought gems leave the
    // bank's content unchanged.
    static void Earn(int gems) { user().AddItem(2, gems, true, "test", 0, false); }
    // A missing dialog, path or label gives "(none)", so a comparison fails with a readable text
    // instead of a null access.
    std::string Shown(const char* path) const {
        Node* node = m_canvas->FindDeep("PiggyBankDialog");
        Node* text = node ? node->Find(path) : nullptr;
        Label* label = text ? text->GetComponent<Label>() : nullptr;
        return label ? label->Text() : "(none)";
    }
    // A missing node also reads as inactive, so an expected false means something only after the
    // same path has read true.
    bool Active(const char* path) const {
        Node* node = m_canvas->FindDeep("PiggyBankDialog");
        Node* child = node ? node->Find(path) : nullptr;
        return child && child->ActiveInHierarchy();
    }
    // Counts the pooled icons that are taken out: total minus free. With no icon pool the answer
    // is 0.
    int IconsInFlight() const {
        PrefabPool* const* pool = m_ppm->Pools.Find(EffectManager::kIconEffect);
        return pool ? (*pool)->TotalCount() - (*pool)->FreeCount() : 0;
    }

    PoolManager* m_ppm = nullptr;
};

TEST_F(PiggyBankScreens, AnOpenBankRedrawsWhenItsFullBankIsLost) {
    // Exactly the first gear's value, so the bank is full with nothing left over.
    Earn(300);
    ASSERT_TRUE(bank().Full());
    UIComponentExtend::OpenUIForm(UI(), PiggyBankDialog::FormId, GuiParams::AsUserData(GuiParams::Create()));
    RunFor(0.5);
    ASSERT_TRUE(UIComponentExtend::HasUIForm(UI(), PiggyBankDialog::FormId));
    EXPECT_EQ(Shown("Panel/Bar/Text"), "300/300");
    EXPECT_TRUE(Active("Panel/Timers"));

    // Its time runs out and the last chance is given up while the bank dialog stays open.
    SetNow(Now() + bank().FullStateDuration() + 100);
    ASSERT_TRUE(bank().IsLaseChance());
    // Called on the bank and not through the dialog, so the new text can only come from the dialog
    // following the bank's state.
    bank().LostIt();
    RunFor(0.1);
    ASSERT_TRUE(UIComponentExtend::HasUIForm(UI(), PiggyBankDialog::FormId));
    EXPECT_EQ(Shown("Panel/Bar/Text"), "0/300");
    EXPECT_FALSE(Active("Panel/Timers")) << "an empty bank counts no time down";
    EXPECT_TRUE(Active("Panel/Hint"));
}

TEST_F(PiggyBankScreens, TheBreakingTapFliesSevenGemsAndPaysOnce) {
    Earn(300);
    // Read after earning, so the baseline already holds the 300 earned gems. The 300 expected on
    // top of it come from the product alone.
    const int gems = user().ItemCount(2);
    UITopCoverForm::Instance();   // asked for: it opens with the next frames
    RunFor(0.2);
    ASSERT_NE(UITopCoverForm::Current(), nullptr);
    PiggyFigure::BreakAndClaim(bank().CurrentGear()->iaps[0]);
    RunFor(0.5);
    ASSERT_TRUE(UIComponentExtend::HasUIForm(UI(), ClaimPiggyBankDialog::FormId));
    ASSERT_EQ(Grants::Owed().size(), 1u);
    EXPECT_EQ(user().ItemCount(2), gems) << "owed, not yet paid";

    Node* dialog = m_canvas->FindDeep("ClaimPiggyBankDialog");
    ASSERT_TRUE(dialog);
    Node* mask = dialog->Find("Mask");
    ASSERT_TRUE(mask);
    GuiEventListener::Get(*mask).onClick(*mask);
    // Checked just after the break ends, while all the icons are still out of the pool.
    RunFor(ClaimPiggyBankDialog::kBreakSeconds + 0.1);
    EXPECT_EQ(IconsInFlight(), ClaimPiggyBankDialog::kFlyIcons);
    // The check above compares with the constant only; this one fixes its value.
    EXPECT_EQ(ClaimPiggyBankDialog::kFlyIcons, 7);
    RunFor(3.0);
    EXPECT_EQ(IconsInFlight(), 0);
    EXPECT_FALSE(UIComponentExtend::HasUIForm(UI(), ClaimPiggyBankDialog::FormId));
    EXPECT_TRUE(Grants::Owed().empty());
    EXPECT_EQ(user().ItemCount(2), gems + 300) << "the first gear's product pays 300 gems";
    // Nothing is left to settle, so a later settling pass cannot pay the same purchase again.
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().ItemCount(2), gems + 300);
}

} // namespace brindle::test
