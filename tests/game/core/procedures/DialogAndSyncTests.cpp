// The blocking dialogs: which repair rule a save matches, the story history a repair writes, and
// the one button that quits with the saves flushed.
#include "BootFixture.h"

#include "game/core/boot/LaunchPage.h"
#include "game/core/boot/SystemErrorDialog.h"
#include "game/core/boot/SystemErrorDialog2.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/playerdata/RequestManager.h"

#include "engine/io/KeyValueStore.h"

#include <map>
#include <set>

using namespace brindle;

namespace {

// Two tests call static functions of SystemErrorDialog with a small table or a lambda, while the
// other three start at ProcedurePreload and step frames until the dialogs are up. Those three find
// an open dialog by its form id through OpenForm. Buttons are pressed by sending the form a
// message, and a quit is seen as a rise in AppQuit's count, so the run goes on after it.
class BootDialogs : public BootTest {};

// The cases pin the whole condition: a rule matches when the part is its ProblemPartId and not its
// TargetPartId, HeroData1 is among the saved looks and HeroData0 is not. The result is the rule's
// Id, or 0 when nothing matches.
TEST_F(BootDialogs, TheFirstBrokenRuleInTableOrderMatches) {
    // Id, HeroData0, HeroData1, TargetPartId, ProblemPartId (in file order after a remark).
    const std::string_view rules =
        "a|1|10|11|3|5\n"
        "b|2|20|21|4|4\n"
        "c|3|30|31|6|7\n"
        "d|4|40|31|8|7\n";
    const auto result = DataTables::Main().LoadDataTable("ChangeErrCheck", "ChangeErrCheck.txt",
                                                         {reinterpret_cast<const std::uint8_t*>(rules.data()), rules.size()});
    ASSERT_TRUE(result && result->ok) << (result ? result->error : "");
    struct Case {
        std::set<int> heroes;
        int part;
        int rule;
        const char* why;
    };
    // Rules 3 and 4 share looks and part on purpose. With only 31 saved on part 7 both match and 3
    // is returned; adding 30 makes rule 3 healthy, while rule 4 still lacks 40 and is returned
    // instead. Rule 2 has 4 as both target and problem part, so it can never match.
    const Case cases[] = {
        {{11}, 5, 1, "a broken look on the problem part"},
        {{10, 11}, 5, 0, "a healthy look never matches"},
        {{11}, 3, 0, "not on the problem part"},
        {{21}, 4, 0, "standing on the target part never matches, even when it is the problem part"},
        {{31}, 7, 3, "two rules match: the first in table order"},
        {{30, 31}, 7, 4, "the first rule is healthy, the next one matches"},
        {{}, 5, 0, "no saved looks"},
    };
    for (const Case& c : cases) {
        const auto has = [&](int hero) { return c.heroes.count(hero) > 0; };
        EXPECT_EQ(SystemErrorDialog::FindBrokenRule(has, c.part), c.rule) << c.why;
    }
    EXPECT_FALSE(SystemErrorDialog::CheckHeroData()) << "a save without looks opens nothing";
}

// The walk starts from the given part, leaves that part out of the result and stops at -1. From 5
// it goes to 4, then 2, then -1, which gives {4, 2}.
TEST_F(BootDialogs, TheRepairedHistoryListsEveryEarlierPartNearestFirst) {
    const std::map<int, int> before = {{5, 4}, {4, 2}, {2, -1}, {9, 9}};
    // A part missing from the map also answers -1, so an unknown part ends the walk just like a
    // first part does.
    const auto pre = [&](int part) { return before.count(part) ? before.at(part) : -1; };
    EXPECT_EQ(SystemErrorDialog::HistoryBefore(5, pre), (std::vector<int>{4, 2}));
    EXPECT_TRUE(SystemErrorDialog::HistoryBefore(2, pre).empty()) << "a part with no predecessor";
    EXPECT_TRUE(SystemErrorDialog::HistoryBefore(9, pre).empty()) << "a part that names itself ends the walk";
}

TEST_F(BootDialogs, TheRefusalDialogsOneButtonQuitsWithTheSavesFlushed) {
    GameFramework::Instance().Setting().SetBool("EULA", true);
    StartAt<ProcedurePreload>();
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_TRUE(ProcedureBase::IsAppInitialized);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::SystemErrorDialog2);
    Frame();
    GuiForm* dialog = OpenForm(10642);
    ASSERT_NE(dialog, nullptr);
    // OpenForm looks up by form id, but GetUIForm needs the serial id of this opened instance.
    const auto form = GameFramework::Instance().UI().GetUIForm(dialog->SerialId());
    EXPECT_EQ(form->GroupName(), "System-0") << "above home and the top cover";
    // Written right before the click, so that the HasPending check covers a fresh change and not
    // just what the boot had already saved.
    GameFramework::Instance().Setting().SetString("ActivateVersion", "flushed");
    // The count is compared with its earlier value, so quits counted before this point do not
    // matter.
    const int quits = AppQuit::QuitCount();
    EXPECT_TRUE(dialog->SendFormMessage("OnClick_ConfirmBtn", {}));
    EXPECT_EQ(AppQuit::QuitCount(), quits + 1);
    EXPECT_FALSE(KeyValueStore::Instance().HasPending()) << "nothing waits to be written when the app ends";
}

TEST_F(BootDialogs, ARefusalBeforeThisVisitsLoadsAreDoneOpensTheBlockingDialogAfterThem) {
    // A table that fails keeps this visit's loads unfinished until Retry.
    std::filesystem::remove(m_root / "DataTables/Sound.bytes");
    StartAt<ProcedurePreload>();
    ProcedurePreload& preload = *GameFramework::Instance().Procedure().GetProcedure<ProcedurePreload>();
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_NE(preload.Page(), nullptr);
    ASSERT_FALSE(ProcedureBase::IsAppInitialized);
    // The refusal arrives while the Sound table is still failing. It has to be remembered: the
    // next ten frames must not open the dialog, yet it must appear after Retry without a second
    // call.
    preload.Page()->OnActivated(false, std::nullopt, 403);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(OpenForm(10642), nullptr) << "not before the loads";

    // An empty file is enough for this table to load; only a missing one fails.
    Write("DataTables/Sound.bytes", "");
    ASSERT_NE(NetworkErrorUI::Shown(), nullptr);
    NetworkErrorUI::Shown()->OnClickConfirm();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(ProcedureBase::IsAppInitialized);
    EXPECT_NE(OpenForm(10642), nullptr) << "once they are done";
}

TEST_F(BootDialogs, TheRepairRunsOnOpenAndEveryEndingDialogsButtonQuits) {
    // Id 1: a look of hero 10 marks a healthy save, hero 11 on part 5 a broken one (target part 3).
    WriteTable("ChangeErrCheck", "a|1|10|11|3|5\n");
    GameFramework::Instance().Setting().SetBool("EULA", true);
    StartAt<ProcedurePreload>();
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    UserProxy* user = ProxyManager::userProxy();
    ASSERT_NE(user, nullptr);
    // Both looks are saved, a state in which FindBrokenRule would return 0 because hero 10 marks
    // the save healthy. The repair still runs, since the dialog takes its rule from the id in the
    // bag, and it removes both looks.
    user->AddHeroData(10, HeroModel{});
    user->AddHeroData(11, HeroModel{});
    UIComponent& ui = GameFramework::Instance().UI();

    const auto openRepair = [&](int ruleId) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue(SystemErrorDialog::ChangeErrIdKey, ruleId);
        // The bag is moved into the user data, so each call builds a new one and must not touch it
        // afterwards.
        UIComponentExtend::OpenUIForm(ui, UIFormType::SystemErrorDialog, GuiParams::AsUserData(std::move(bag)));
        for (int i = 0; i < 3; ++i) Frame();
    };
    // The id without a row goes first, while both looks are still there to prove that nothing was
    // repaired.
    openRepair(7);
    EXPECT_EQ(OpenForm(10640), nullptr) << "a rule id without a row closes the dialog";
    EXPECT_TRUE(user->HasHeroData(10) && user->HasHeroData(11)) << "and repairs nothing";

    openRepair(1);
    ASSERT_NE(OpenForm(10640), nullptr);
    EXPECT_FALSE(user->HasHeroData(10)) << "the repair runs as the dialog opens";
    EXPECT_FALSE(user->HasHeroData(11));

    UIComponentExtend::OpenUIForm(ui, UIFormType::SystemRestartDialog);
    for (int i = 0; i < 3; ++i) Frame();
    // Both dialogs are open at this point: 10640 from openRepair(1) and 10651 from the restart
    // form opened just above.
    for (int formId : {10640, 10651}) {
        GuiForm* dialog = OpenForm(formId);
        ASSERT_NE(dialog, nullptr) << formId;
        EXPECT_EQ(ui.GetUIForm(dialog->SerialId())->GroupName(), "System-0") << formId;
        // Read again for each dialog, because the first button has already raised the count.
        const int quits = AppQuit::QuitCount();
        EXPECT_TRUE(dialog->SendFormMessage("OnClick_ConfirmBtn", {})) << formId;
        EXPECT_EQ(AppQuit::QuitCount(), quits + 1) << formId << " quits";
    }
}

} // namespace
