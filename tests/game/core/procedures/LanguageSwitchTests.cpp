// The language dialog: the current language's toggle is on; choosing another stores it, swaps
// the dictionary under the transition, announces the change once and opens home again.
#include "BootFixture.h"

#include "game/core/EventManager.h"
#include "game/core/boot/LanguageDialog.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/tables/Constant.h"

#include "engine/ui/Toggle.h"

using namespace brindle;

namespace {

// The single test here boots to home, opens the dialog, flips the Spanish toggle and steps frames
// until the change is announced, then checks the stored setting, the texts and the forms. The
// listener is a plain function that can capture nothing, so its count lives at namespace scope and
// has to be reset before use.
int g_changes = 0;
void CountChange(const EventArgs&) { ++g_changes; }

class BootLanguage : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        GameFramework::Instance().Setting().SetBool("EULA", true);
        StartAt<ProcedurePreload>();
        ASSERT_TRUE(RunUntil<ProcedureHome>(60));
        // RunUntil stops as soon as the home procedure is reached; the extra frames let its form
        // open, so that the test can later see it close.
        for (int i = 0; i < 30; ++i) Frame();
    }
};

TEST_F(BootLanguage, ChoosingSpanishStoresItSwapsTheDictionaryAndReopensHome) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::LanguageDialog);
    Frame();
    auto* dialog = dynamic_cast<LanguageDialog*>(OpenForm(10050));
    ASSERT_NE(dialog, nullptr);
    Toggle* english = dialog->LanguageButtons().GetSlot(0);
    Toggle* spanish = dialog->LanguageButtons().GetSlot(1);
    ASSERT_TRUE(english && spanish);
    EXPECT_TRUE(english->IsOn()) << "the current language";
    EXPECT_FALSE(spanish->IsOn());

    g_changes = 0;
    const EventDelegate counter = EventDelegate::Bind(&CountChange);
    // Added before the toggle is flipped, so that no announcement can be missed.
    EventManager::Instance().AddEventListener(Constant::Event::LanguageChangeSuccess, counter);
    spanish->SetIsOn(true);
    Frame();
    EXPECT_EQ(OpenForm(10000), nullptr) << "home closes before the transition";
    // Ends at the first announcement, or after 240 frames if none comes, in which case the count
    // below is 0 and the test fails instead of hanging.
    for (int i = 0; i < 240 && g_changes == 0; ++i) Frame();
    // Removed through the same delegate that was added, so the listener does not outlive the test.
    EventManager::Instance().RemoveEventListener(Constant::Event::LanguageChangeSuccess, counter);

    EXPECT_EQ(g_changes, 1) << "202 once the Spanish dictionary has loaded";
    GameFramework& framework = GameFramework::Instance();
    EXPECT_EQ(framework.Setting().GetString("Setting.Language"), "Spanish");
    EXPECT_EQ(framework.Localization().GetLanguage(), Language::Spanish);
    EXPECT_EQ(framework.Localization().GetString("7"), "Cargando...");
    // Key 7 comes from the loaded dictionary and this one from the built-in texts. Both must read
    // in Spanish, so the swap may not drop the built-in entries.
    EXPECT_EQ(framework.Localization().GetString("NetworkError.Retry"), "Reintentar") << "the built-in texts stay";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NE(OpenForm(10000), nullptr) << "home opens again";
    EXPECT_EQ(OpenForm(10050), nullptr) << "the dialog closes";
}

} // namespace
