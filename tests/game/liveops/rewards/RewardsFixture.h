// A user save, owed grants and a game UI with the reward screens on small fixture templates: a
// reward list with one cell template of each kind, driven frame by frame.
#pragma once

#include "../../playerdata/PlayerDataFixture.h"

#include "game/playerdata/Grants.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiEventListener.h"
#include "game/ui/GuiForm.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/UIComponent.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"

#include <string>

namespace brindle::test {

// A reward list: cells with an icon and a count, rows under two roots.
inline const char* kRewardList = R"(
  <Node name="RewardList" size="600,220">
    <RewardListPanel rewardPrefab200="Prefabs/Big" rewardPrefab130="Prefabs/Small" CardPrefab="Prefabs/Card"
                     root200="Root200" root130="Root130" parent200="Root200/Row" parent130_0="Root130/R0"
                     parent130_1="Root130/R1" parent130_2="Root130/R2" parent130_3="Root130/R3" parent130_4="Root130/R4"
                     parent130_5="Root130/C0" parent130_6="Root130/C1"/>
    <Node name="Prefabs" active="false">
      <Use template="rewardstest/Big" name="Big"/><Use template="rewardstest/Small" name="Small"/>
      <Use template="rewardstest/Card" name="Card"/>
    </Node>
    <Node name="Root200" size="600,220"><Node name="Row" size="600,220"/></Node>
    <Node name="Root130" size="600,0"><Node name="R0"/><Node name="R1"/><Node name="R2"/><Node name="R3"/><Node name="R4"/>
      <Node name="C0"/><Node name="C1"/></Node>
  </Node>)";

// Tests here judge payment as a difference from m_gems and m_coins, read once at the end of SetUp,
// so a save's starting balance never matters. A typical run is Open, some frames, TapMask, then a
// look at the balances and at what Grants still lists as owed.
class RewardsTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        Grants::Attach();
        GameFramework::Instance().Attach();
        // Builds one cell template as text. The num and img attributes name the child nodes Num
        // and Icon, so those names have to change together. The three cells differ in width (200,
        // 130 and 140), which is how a placement test tells which template a cell was made from.
        auto cell = [](const char* name, const char* type, const char* size) {
            TemplateLibrary::Instance().AddSource(std::string("rewardstest/") + name,
                                                  std::string("<Node name=\"") + name + "\" size=\"" + size + "\"><" + type +
                                                      " num=\"Num\" img=\"Icon\"/><Node name=\"Icon\" size=\"80,80\"><Image/></Node>"
                                                      "<Node name=\"Num\" size=\"100,40\"><Label/></Node></Node>");
        };
        cell("Big", "RewardItemOne", "200,200");
        cell("Small", "RewardItemOne", "130,130");
        cell("Card", "RewardItemOneWithCardBg", "140,184");
        TemplateLibrary::Instance().AddSource("rewardstest/List", kRewardList);
        // The ids in these rows are the ones AddForm registers below; a new form needs both its
        // row and its template.
        LoadRows("UIForm", "|10612|Up|Dialog|0|False|False|True\n|10613|Claim|Dialog|0|False|False|False\n"
                           "|10629|Medal|Dialog|0|False|False|False\n");
        AddForm(10613, "ClaimRewardsDialog", R"(<Node name="Text" size="10,10"><Label/></Node>)", R"(<UIBindObject tag="Text" obj="Text"/>)");
        AddForm(10629, "ClaimMedalDialog", "");
        // Tests reach these nodes through their bind tags, so a renamed tag has to be renamed in
        // the tests as well.
        AddForm(10612, "UserUpgradeDialog",
                R"(<Node name="AdBuyBtn" size="10,10"><Button/></Node><Node name="Tap2Claim" size="10,10"/>
                   <Node name="Level" size="10,10"><Label/></Node><Node name="LevelDesc" size="10,10"><Label/></Node>)",
                R"(<UIBindObject tag="AdBuyBtn" obj="AdBuyBtn"/><UIBindObject tag="Tap2Claim" obj="Tap2Claim"/>
                   <UIBindObject tag="Level" obj="Level"/><UIBindObject tag="LevelDesc" obj="LevelDesc"/>)");
        m_canvas = &World::Instance().Launcher().CreateRoot("RewardsCanvas");
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        UI().AddUIGroup("Dialog-0", 10);
        // The proxies have to be up before the two balance reads below, since user() goes through
        // ProxyManager.
        ProxyManager::Instance().InitProxy();
        m_gems = user().ItemCount(ItemType::diamond);
        m_coins = user().ItemCount(ItemType::coin);
    }
    void TearDown() override {
        // The UI is shut down first, while the canvas given to it in SetUp still exists. A frame
        // then runs between destroying the canvas and the base fixture's own teardown.
        UI().Shutdown();
        m_canvas->Destroy();
        Frame();
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }

    // A form on the fixture: the dialog's component, a backdrop, the reward list and `body`.
    static void AddForm(int id, const std::string& type, const std::string& body, const std::string& binds = "") {
        // Type and id together make the path, as in rewardstest/ClaimRewardsDialog#10613. The
        // reward list tests load that template by this exact string, so its shape is shared.
        const std::string path = "rewardstest/" + type + "#" + std::to_string(id);
        // Every form gets a Mask and a List, the first because TapMask looks it up by name, the
        // second because the RewardList tag is bound to it. Each obj in `binds` should name a node
        // that `body` adds.
        TemplateLibrary::Instance().AddSource(
            path, "<Node name=\"" + type + "\" anchorMin=\"0,0\" anchorMax=\"1,1\" size=\"0,0\"><" + type +
                      "/><UIConfigComponent><bindObjectList><UIBindObject tag=\"RewardList\" obj=\"List\"/>" + binds +
                      "</bindObjectList></UIConfigComponent><Node name=\"Mask\" anchorMin=\"0,0\" anchorMax=\"1,1\" "
                      "size=\"0,0\"><Image/></Node><Use template=\"rewardstest/List\" name=\"List\"/>" + body + "</Node>");
        FormAssets::Register(id, path);
    }

    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    static UserProxy& user() { return *ProxyManager::userProxy(); }

    // Moves the bag into the open call, then runs five frames before looking the form up, so those
    // frames have already passed when a test starts counting time. The result is null when no form
    // with that id is there or when it is of another type, so callers check it first.
    template <class T> static T* Open(int id, GuiParamsRef bag) {
        UIComponentExtend::OpenUIForm(UI(), id, GuiParams::AsUserData(std::move(bag)));
        for (int i = 0; i < 5; ++i) Frame();
        return dynamic_cast<T*>(UIComponentExtend::GetUIForm(UI(), id));
    }
    static bool IsOpen(int id) { return UIComponentExtend::HasUIForm(UI(), id); }
    // Calls the click handler directly, with no pointer position or hit test involved. ASSERT_NE
    // leaves only this helper, so a form without a Mask records a failure while the calling test
    // carries on.
    static void TapMask(GuiForm& form) {
        Node* mask = form.GetNode().FindChild("Mask");
        ASSERT_NE(mask, nullptr);
        GuiEventListener::Get(*mask).onClick(*mask);
    }

    Node* m_canvas = nullptr;
    int m_gems = 0;
    int m_coins = 0;
};

} // namespace brindle::test
