// The procedure machine: every procedure made and initialised at start, a change of state runs
// inside the call, and named data outlives the procedure that wrote it.
#include "framework/ProcedureFsm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brindle;

namespace {

// Collects the hooks that procedures receive, in order, so that tests can compare whole sequences.
// Recording writes the procedure's name and the hook for each call; Splash stores a scene id on
// update and changes to Preload, which reads the id when it is entered. The list outlives a single
// test, so a test that compares it clears it first, either at its start or after Start to drop the
// lines for init and enter.
std::vector<std::string> g_log;

struct Splash;
struct Preload;

struct Recording : Procedure {
    explicit Recording(std::string name) : m_name(std::move(name)) {}
    void OnInit(ProcedureFsm&) override { g_log.push_back(m_name + ".init"); }
    void OnEnter(ProcedureFsm&) override { g_log.push_back(m_name + ".enter"); }
    // One hook serves both ways out, and the flag decides the word: "home.leave" on a change,
    // "home.shutdown" when the machine stops.
    void OnLeave(ProcedureFsm&, bool isShutdown) override { g_log.push_back(m_name + (isShutdown ? ".shutdown" : ".leave")); }
    void OnDestroy(ProcedureFsm&) override { g_log.push_back(m_name + ".destroy"); }
    std::string m_name;
};

struct Splash : Recording {
    Splash() : Recording("splash") {}
    void OnUpdate(ProcedureFsm& owner, float, float) override {
        // Must come before the change: Preload reads the value inside ChangeState, and a read
        // without a default throws when the data is missing.
        owner.SetData<int>("NextSceneId", 5);
        owner.ChangeState<Preload>();
        // Code after the change already runs with the new procedure current.
        g_log.push_back(owner.IsCurrent<Preload>() ? "after change: preload current" : "after change: splash current");
    }
};

struct Preload : Recording {
    Preload() : Recording("preload") {}
    void OnEnter(ProcedureFsm& owner) override {
        // Keeps the "preload.enter" line, which this override would otherwise replace.
        Recording::OnEnter(owner);
        g_log.push_back("preload sees scene " + std::to_string(owner.GetData<int>("NextSceneId")));
    }
};

struct Home : Recording {
    Home() : Recording("home") {}
};

TEST(FrameworkProcedure, EveryProcedureInitialisedOnceBeforeTheEntranceIsEntered) {
    g_log.clear();
    ProcedureFsm fsm;
    fsm.Register<Splash>();
    fsm.Register<Preload>();
    fsm.Register<Home>();
    fsm.Start<Splash>();
    // Initialisation follows the order of registration, and the entrance is entered after the last
    // one, so its enter hook can count on the others being initialised.
    EXPECT_EQ(g_log, (std::vector<std::string>{"splash.init", "preload.init", "home.init", "splash.enter"}));
    EXPECT_EQ(fsm.ProcedureCount(), 3u);
    // A repeated registration throws and does not replace the instance that is already there.
    EXPECT_THROW(fsm.Register<Home>(), ProcedureError);
}

TEST(FrameworkProcedure, ChangeRunsInsideTheCallAndDataSurvivesIt) {
    ProcedureFsm fsm;
    fsm.Register<Splash>();
    fsm.Register<Preload>();
    fsm.Register<Home>();
    fsm.Start<Splash>();
    g_log.clear();

    fsm.Update(0.1f, 0.1f);

    // Splash is left and Preload entered before ChangeState returns to Splash::OnUpdate, whose
    // last line therefore comes at the end.
    EXPECT_EQ(g_log, (std::vector<std::string>{"splash.leave", "preload.enter", "preload sees scene 5",
                                               "after change: preload current"}));
    EXPECT_TRUE(fsm.IsCurrent<Preload>());
    // The data stays until a procedure removes it.
    fsm.ChangeState<Home>();
    // Two changes of procedure have passed since Splash wrote the value.
    EXPECT_EQ(fsm.GetData<int>("NextSceneId"), 5);
    EXPECT_TRUE(fsm.RemoveData("NextSceneId"));
    EXPECT_FALSE(fsm.HasData("NextSceneId"));
}

TEST(FrameworkProcedure, DataIsTypedAndAMissingOrMistypedReadIsAnError) {
    ProcedureFsm fsm;
    // Named data needs no registered or started procedure.
    fsm.SetData<bool>("IsHomePage", true);
    fsm.SetData<std::string>("Target", "Scene.Home");
    EXPECT_TRUE(fsm.GetData<bool>("IsHomePage"));
    EXPECT_EQ(fsm.GetData<std::string>("Target"), "Scene.Home");
    // The stored type has to match exactly: a bool is not converted to an int, although C++ would
    // allow it.
    EXPECT_THROW(fsm.GetData<int>("IsHomePage"), ProcedureError);
    EXPECT_THROW(fsm.GetData<int>("Missing"), ProcedureError);
    // With a default, a value of the wrong type counts as missing, so -1 comes back and nothing is
    // thrown.
    EXPECT_EQ(fsm.GetData<int>("IsHomePage", -1), -1);
    EXPECT_FALSE(fsm.HasData<int>("IsHomePage"));
    EXPECT_TRUE(fsm.HasData<bool>("IsHomePage"));
}

TEST(FrameworkProcedure, ShutdownLeavesTheCurrentOneThenDestroysAll) {
    ProcedureFsm fsm;
    fsm.Register<Splash>();
    fsm.Register<Home>();
    fsm.Start<Home>();
    g_log.clear();
    fsm.Shutdown();
    // Home is current and is left first. Then all are destroyed in the order of registration,
    // including Splash, which was never entered and so gets no leave line.
    EXPECT_EQ(g_log, (std::vector<std::string>{"home.shutdown", "splash.destroy", "home.destroy"}));
    EXPECT_EQ(fsm.CurrentProcedure(), nullptr);
}

} // namespace
