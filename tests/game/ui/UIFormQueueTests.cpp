// Forms by id: the pop-up queue lets waiting mutex forms in one per close, openings post 300 and
// 301 with the id, multi-instance forms close one by one, a form called off while loading never
// shows, and bags keep their first value and exact types and go back to the pool cleared.
#include "UITestWorld.h"

#include "game/ui/GuiForm.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"

#include "engine/object/Fields.h"

#include <limits>
#include <vector>

namespace brindle {

// A fixture form that writes down the form events it hears while open.
class UITestForm : public GuiForm {
public:
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    void OnOpened(const EventArgs& args) { Note("300", args); }
    void OnClosed(const EventArgs& args) { Note("301", args); }

protected:
    void OnOpen(const UserData& userData) override {
        GuiForm::OnOpen(userData);
        AddEventListener(EventFormOpened, &UITestForm::OnOpened, "a");
        AddEventListener(EventFormClosed, &UITestForm::OnClosed, "a");
        // The same handler under a second key is on the bus once.
        AddEventListener(EventFormClosed, &UITestForm::OnClosed, "b");
    }

private:
    void Note(const char* what, const EventArgs& args) {
        Heard().push_back(GetNode().Name() + " heard " + what + " " + std::to_string(std::any_cast<int>(args.at(0))));
    }
};
BRINDLE_REGISTER_COMPONENT(UITestForm, "UITestForm", [](FieldList<UITestForm>&) {});

} // namespace brindle

namespace brindle::uitest {
namespace {

class UIFormQueue : public UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        UITestForm::Heard().clear();
    }
    static GuiForm* Form(int id) { return UIComponentExtend::GetUIForm(UI(), id); }
};

TEST_F(UIFormQueue, WaitingMutexFormsOpenOnePerCloseAfterTheFade) {
    EXPECT_EQ(Open(19101).value_or(-2) >= 0, true);
    Frame();
    ASSERT_TRUE(IsOpen(19101));
    EXPECT_EQ(Open(19102), -1);
    EXPECT_EQ(Open(19103), -1);
    EXPECT_EQ(Open(19102), -1) << "a repeat of a waiting request is dropped";
    EXPECT_EQ(UI().CacheUIInfo.size(), 2u);

    Form(19101)->Close();
    RunFor(0.25f);
    EXPECT_TRUE(IsOpen(19101)) << "still fading";
    RunFor(0.1f);
    EXPECT_FALSE(IsOpen(19101));
    Frame();
    EXPECT_TRUE(IsOpen(19102));
    EXPECT_FALSE(IsOpen(19103)) << "one per close";
    EXPECT_EQ(UI().CacheUIInfo.size(), 1u);

    Form(19102)->Close(true);
    Frame();
    EXPECT_TRUE(IsOpen(19103));
    EXPECT_TRUE(UI().CacheUIInfo.empty());
    EXPECT_EQ(UIComponentExtend::CurrentPopUpCount(UI()), 1);
}

// A form fading out while a form that pauses what it covers opens still goes at the fade's end,
// instead of standing paused and closed in name only under the new one.
TEST_F(UIFormQueue, AFormFadingOutWhenAPausingFormOpensStillCloses) {
    DataTables::Main().DestroyDataTable("UIForm");
    ASSERT_TRUE(DataTables::Main().LoadDataTable("UIForm", "uitest/UIForm.txt",
                                                 Bytes(std::string(kRows) + "Pausing|19107|PZ|Dialog|0|False|True|False\n")));
    Template(19107, "PZ", "<UITestForm/><UIConfigComponent/>");
    Open(19104);
    Frame();
    ASSERT_TRUE(IsOpen(19104));
    Form(19104)->Close();
    Open(19107);
    Frame();
    ASSERT_TRUE(IsOpen(19107));
    RunFor(0.4f);
    EXPECT_FALSE(IsOpen(19104));
    EXPECT_TRUE(IsOpen(19107));
}

TEST_F(UIFormQueue, JumpingTheQueuePutsTheRequestFirst) {
    Open(19101);
    Frame();
    Open(19102);
    Open(19103, nullptr, true);
    ASSERT_EQ(UI().CacheUIInfo.size(), 2u);
    EXPECT_EQ(UI().CacheUIInfo[0].uiType, 19103);
    Form(19101)->Close(true);
    Frame();
    EXPECT_TRUE(IsOpen(19103));
    EXPECT_FALSE(IsOpen(19102));
}

TEST_F(UIFormQueue, OpenAndCloseEventsCarryTheIdAndAFormNeverHearsItsOwnClose) {
    // Forms an earlier test left open went without closing; their entries are counted until pruned.
    const size_t before = EventManager::Instance().ListenerCount(GuiForm::EventFormClosed);
    Open(19104);
    Frame();
    Open(19101);
    Frame();
    Form(19101)->Close(true);
    Form(19104)->Close(true);
    EXPECT_EQ(UITestForm::Heard(), (std::vector<std::string>{"P heard 300 19101", "P heard 301 19101"}))
        << "A registers after its own 300 went out; P hears 301 once though it listens under two keys";
    EXPECT_EQ(EventManager::Instance().ListenerCount(GuiForm::EventFormClosed), before);
}

TEST_F(UIFormQueue, EveryInstanceOfAMultiInstanceFormClosesOnItsOwn) {
    Open(19105);
    Open(19105);
    Frame();
    auto forms = UI().GetUIForms(*FormAssets::PathOf(19105));
    ASSERT_EQ(forms.size(), 2u);
    forms[0]->LogicAs<GuiForm>()->Close(true);
    EXPECT_TRUE(UI().IsExist(19105)) << "the other instance still shows";
    forms[1]->LogicAs<GuiForm>()->Close(true);
    EXPECT_FALSE(UI().IsExist(19105));
    EXPECT_TRUE(UI().GetUIForms(*FormAssets::PathOf(19105)).empty());

    Open(19101);
    Frame();
    EXPECT_EQ(Open(19106), -1);
    EXPECT_EQ(Open(19106), -1);
    EXPECT_EQ(UI().CacheUIInfo.size(), 2u) << "a multi-instance mutex form queues twice";
}

TEST_F(UIFormQueue, ASingleInstanceFormIsRefusedWhileOpenOrLoadingAndKeepsItsBag) {
    int closes = 0;
    GuiParamsRef first = GuiParams::Create([&] { ++closes; });
    first->AddValue("n", 1);
    ASSERT_TRUE(Open(19104, first));
    GuiParamsRef second = GuiParams::Create([&] { closes += 100; });
    EXPECT_FALSE(Open(19104, second)) << "refused while loading";
    Frame();
    EXPECT_FALSE(Open(19104, second)) << "refused while open";
    EXPECT_EQ(Form(19104)->Params()->GetIntParams("n"), 1);
    Form(19104)->Close(true);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Open(99999)) << "no row";
}

TEST_F(UIFormQueue, ClosingALoadingFormByIdCallsItOffAndMovesTheQueue) {
    Open(19101);
    Frame();
    Open(19102);
    Form(19101)->Close(true);  // B opens from the queue, still loading
    Open(19103);
    ASSERT_EQ(UI().CacheUIInfo.size(), 1u);

    int closes = 0;
    UIManager::ShowLoading(false, std::numeric_limits<float>::max(), [&] { ++closes; });
    UIManager::CloseLoading();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(UI().IsExist(10602));
    UIComponentExtend::CloseUIForm(UI(), 19102);  // B called off while loading
    RunFor(0.1f);
    EXPECT_FALSE(IsOpen(10602)) << "the spinner never shows";
    EXPECT_FALSE(IsOpen(19102));
    EXPECT_TRUE(IsOpen(19103)) << "the queue moved on as after a close";
    EXPECT_EQ(closes, 1);
}

TEST_F(UIFormQueue, BagsKeepTheFirstValueAndExactTypesAndComeBackCleared) {
    const int live = GuiParams::LiveCount();
    {
        GuiParamsRef bag = GuiParams::Create([] {});
        bag->AddValue("Text", "first").AddValue("Text", "second").AddValue("Two", 2).AddValue("Half", 0.5f);
        bag->AddDelegage("Go", [](const std::vector<std::any>&) {});
        EXPECT_EQ(bag->GetStringParams("Text"), "first");
        EXPECT_EQ(bag->GetFloatParams("Two"), 0.f) << "an int is no float";
        EXPECT_EQ(bag->GetIntParams("Two"), 2);
        EXPECT_EQ(bag->GetFloatParams("Half"), 0.5f);
        EXPECT_EQ(bag->GetStringParams("Two"), "");
        EXPECT_FALSE(bag->GetBoolParams("Missing"));
        EXPECT_EQ(bag->GetEnumParams<UIFormType>("Missing"), UIFormType::Undefined);
        EXPECT_TRUE(bag->HasKey("Go"));
        EXPECT_EQ(bag->GetObjectParams("Go"), nullptr);
        EXPECT_EQ(GuiParams::LiveCount(), live + 1);
    }
    EXPECT_EQ(GuiParams::LiveCount(), live);
    GuiParamsRef reused = GuiParams::Create();
    EXPECT_FALSE(reused->HasKey("Text"));
    EXPECT_FALSE(reused->HasKey("Go"));
    EXPECT_FALSE(reused->OnCloseCallback);

    // A bag handed to a form goes back when the form closes; one refused goes back with its opener.
    Open(19104, std::move(reused));
    Frame();
    Open(19104, GuiParams::Create());
    Form(19104)->Close(true);
    Frame();  // the framework's open event hands the user data back to its listeners first
    EXPECT_EQ(GuiParams::LiveCount(), live);
}

TEST(UIFormType, NamesEveryValueAsTheContentSpellsThem) {
    EXPECT_EQ(UIFormTypeCount(), 173);
    EXPECT_EQ(UIFormTypeName(10020), "ScoreGudieDialog");
    EXPECT_EQ(UIFormTypeName(10093), "GamePassPreivewDialog");
    EXPECT_EQ(static_cast<int>(UIFormType::NotEnoughDialog4Npc), 11022);
    EXPECT_EQ(FormAssets::IdOfPath("ui/forms/GlobalToast#10001.xml"), 10001);
    EXPECT_EQ(FormAssets::IdOfPath("ui/forms/Plain"), 0);
}

} // namespace
} // namespace brindle::uitest
