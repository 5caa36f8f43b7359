// Scene changes: progress, load and arrival are raised in order; a switch asked for during a
// change is dropped; a target that fails to load or is none of the five scenes ends at home.
#include "BootFixture.h"

#include "game/core/GameManager.h"
#include "game/core/procedures/ProcedureChangeScene.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ScenePlayProcedures.h"
#include "game/tables/Constant.h"
#include "game/ui/UIManager.h"

#include <vector>

using namespace brindle;

namespace {

// Derives from Object and supplies the methods that EventDelegate::Bind ties to the bus. The three
// handlers append to one vector, so the order of entries is the order in which the events were
// raised. The any_cast types must match the payloads exactly, float for 132 and int for 201,
// because any_cast throws on any other type.
struct EventLog : Object {
    std::vector<std::string> heard;
    // to_string writes a float with six decimals, so a progress of 0 is heard as "132:0.000000",
    // the text the tests compare against.
    void On132(const EventArgs& args) { heard.push_back("132:" + std::to_string(std::any_cast<float>(args.at(0)))); }
    void On200(const EventArgs&) { heard.push_back("200"); }
    void On201(const EventArgs& args) { heard.push_back("201:" + std::to_string(std::any_cast<int>(args.at(0)))); }
};

class BootSceneChange : public BootTest {
protected:
    // The listeners are added only after home is reached, so the start-up's own events stay out of
    // the log. EULA is set first because play then starts by itself and no button has to be
    // pressed.
    void SetUp() override {
        BootTest::SetUp();
        // World is shared between tests, so the scene is registered only when it is absent. An
        // empty builder is enough for a load to succeed.
        if (!World::Instance().HasScene("Scenes/Merge.scene")) World::Instance().RegisterScene("Scenes/Merge.scene", [](Scene&) {});
        GameFramework::Instance().Setting().SetBool("EULA", true);
        StartAt<ProcedurePreload>();
        ASSERT_TRUE(RunUntil<ProcedureHome>(30));
        auto& bus = EventManager::Instance();
        bus.AddEventListener(Constant::Event::SceneChangeUpdate, EventDelegate::Bind(m_log, &EventLog::On132));
        bus.AddEventListener(Constant::Event::SceneLoadedSuccess, EventDelegate::Bind(m_log, &EventLog::On200));
        bus.AddEventListener(Constant::Event::SceneChangeSuccess, EventDelegate::Bind(m_log, &EventLog::On201));
    }
    // The bus outlives the fixture while m_log is a member of it. Delegates rebuilt from the same
    // object and method take the listeners off before m_log is destroyed.
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveEventListener(Constant::Event::SceneChangeUpdate, EventDelegate::Bind(m_log, &EventLog::On132));
        bus.RemoveEventListener(Constant::Event::SceneLoadedSuccess, EventDelegate::Bind(m_log, &EventLog::On200));
        bus.RemoveEventListener(Constant::Event::SceneChangeSuccess, EventDelegate::Bind(m_log, &EventLog::On201));
        BootTest::TearDown();
    }
    // Asks whichever procedure is current, so a call made during a change goes to the change
    // procedure. Target and source are configuration keys such as SceneMerge, not scene paths.
    static void Switch(std::string_view target, std::string_view source) {
        ProcedureBase::Current()->SwitchScene(target, false, false, source, false, -1, -1, -1, false);
    }
    static bool HasLoaded(std::string_view scene) { return GameFramework::Instance().Scene().SceneIsLoaded(scene); }
    EventLog m_log;
};

TEST_F(BootSceneChange, HomeToATestSceneAndBackRaisesProgressLoadAndArrivalInOrder) {
    Switch(Constant::Config::SceneMerge, Constant::Config::SceneHome);
    ASSERT_TRUE(GameFramework::Instance().Procedure().IsCurrent<ProcedureChangeScene>());
    // This request arrives while the change to the merge scene is under way. Had it been taken,
    // NextSceneId would no longer be 5, the id that CurrentSceneId shows on arrival.
    Switch(Constant::Config::ScenePuzzle, Constant::Config::SceneHome);
    EXPECT_EQ(GameFramework::Instance().Procedure().GetData<int>(Constant::ProcedureData::NextSceneId), 5)
        << "a second switch during a change changes nothing";
    ASSERT_TRUE(RunUntil<ProcedureMerge>(30));
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_TRUE(HasLoaded("Scenes/Merge.scene"));
    EXPECT_EQ(ProcedureBase::Current()->CurrentSceneId, 5);
    // The size is checked first because size() - 2 would wrap round on a shorter log. Any number
    // of progress entries may lie between the first one and the closing pair, so only the two ends
    // are compared.
    ASSERT_GE(m_log.heard.size(), 3u);
    EXPECT_EQ(m_log.heard.front(), "132:0.000000");
    EXPECT_EQ(m_log.heard[m_log.heard.size() - 2], "200");
    EXPECT_EQ(m_log.heard.back(), "201:5");

    m_log.heard.clear();
    Switch(Constant::Config::SceneHome, Constant::Config::SceneMerge);
    // Compared before any frame has run, so both events must be raised inside the SwitchScene call
    // itself. The arrival, 201, comes only later.
    EXPECT_EQ(m_log.heard, (std::vector<std::string>{"132:0.000000", "200"})) << "home needs no load";
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    EXPECT_EQ(m_log.heard.back(), "201:1");
    EXPECT_FALSE(HasLoaded("Scenes/Merge.scene")) << "the old scene is unloaded";
}

TEST_F(BootSceneChange, AFailedLoadOrAnUnknownTargetEndsAtHome) {
    Log::ExpectErrors(0);
    Switch(Constant::Config::ScenePuzzle, Constant::Config::SceneHome);   // no such scene in this package
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    EXPECT_EQ(m_log.heard.back(), "201:1");

    // The key resolves to an id, 77, that belongs to none of the known scenes, so this covers an
    // unknown target rather than a missing key. It is removed again because the configuration is
    // shared.
    GameFramework::Instance().Config().AddConfig("Scene.Nowhere", "77");
    Switch("Scene.Nowhere", Constant::Config::SceneHome);
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    EXPECT_EQ(m_log.heard.back(), "201:1");
    GameFramework::Instance().Config().RemoveConfig("Scene.Nowhere");
}

TEST_F(BootSceneChange, ACoverOverAChangeThatEndsAtHomeUncoversThere) {
    std::vector<std::string> steps;
    // Both callbacks hold steps by reference, so they have to run before the test body returns.
    UIManager::PerformLeagendTransition(std::string(Constant::Config::ScenePuzzle), 0.f, [&](const std::string& key) {
        steps.push_back("change");
        Switch(key, Constant::Config::SceneHome);   // no such scene in this package
    }, [&] { steps.push_back("complete"); });
    // Stops at the first recorded step, within 120 frames. The next check can therefore demand
    // "change" alone: the cover must not report completion before the scene change has ended.
    for (int frame = 0; frame < 120 && steps.empty(); ++frame) Frame();
    ASSERT_EQ(steps, (std::vector<std::string>{"change"}));
    ASSERT_TRUE(OpenForm(10300));
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    for (int frame = 0; frame < 240 && OpenForm(10300); ++frame) Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"change", "complete"}));
    EXPECT_FALSE(OpenForm(10300)) << "the cover does not wait for a scene that never comes";
}

TEST_F(BootSceneChange, AStopMusicSceneForgetsTheMusicSoItStartsAgain) {
    GameManager& game = GameManager::Instance();
    game.PlayBgm(1001);
    ASSERT_EQ(game.CurrentBgmId(), 1001);
    // The endless scene stops the music; it fails to load here, so the change ends at home and plays
    // home's music afresh instead of resuming a stopped track.
    Switch(Constant::Config::SceneEndless, Constant::Config::SceneHome);
    // Read straight after the switch with no frame in between, so the music id has to be cleared
    // while the change is being asked for, not when the load fails.
    EXPECT_EQ(game.CurrentBgmId(), 0) << "stopped and forgotten";
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    EXPECT_EQ(game.CurrentBgmId(), 1001) << "started again, not resumed";
}

} // namespace
