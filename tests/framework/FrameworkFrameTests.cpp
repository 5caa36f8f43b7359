// The framework inside the world's frame: a procedure's request is answered on the next frame,
// to the requester, and a handler may change the procedure from there.
#include "framework/FrameworkEvents.h"
#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// Sends one request through the world's frame phases and checks on which frame its answer comes
// back. Loading subscribes when it is initialised, asks for a missing file on its first update,
// and changes to Ready from inside the failure handler. Both note frame counts or updates, which
// the test compares after each call of Frame.
struct Ready;

struct Loading : Procedure {
    uint64_t askedOnFrame = 0;
    uint64_t answeredOnFrame = 0;
    bool answerWasMine = false;
    void OnInit(ProcedureFsm&) override {
        GameFramework::Instance().Event().Subscribe(*this, &Loading::OnConfigFailed);
    }
    void OnUpdate(ProcedureFsm&, float, float) override {
        // Zero stands for not asked yet, so the request goes out once. This needs a frame count
        // above zero on the first update, which the test asserts.
        if (askedOnFrame) return;
        askedOnFrame = Clock::Instance().FrameCount();
        // Passing this as user data is what lets OnConfigFailed recognise its own answer.
        GameFramework::Instance().Config().ReadData("FrameworkFrameTest/missing.csv", this);
    }
    void OnConfigFailed(const LoadConfigFailureEventArgs& e) {
        answeredOnFrame = Clock::Instance().FrameCount();
        answerWasMine = UserDataAs<Loading>(e.userData) == this;
        GameFramework::Instance().Procedure().ChangeState<Ready>();
    }
};

struct Ready : Procedure {
    int updates = 0;
    void OnUpdate(ProcedureFsm&, float, float) override { ++updates; }
};

void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

TEST(FrameworkFrame, ARequestIsAnsweredOnTheNextFrameToItsRequester) {
    // The error count belongs to the whole process, so the test compares it with its starting
    // value and not with zero.
    const int errors = Log::UnexpectedErrorCount();
    GameFramework& framework = GameFramework::Instance();
    framework.Attach();
    auto& loading = framework.Procedure().Register<Loading>();
    auto& ready = framework.Procedure().Register<Ready>();
    framework.Procedure().Start<Loading>();

    Frame();
    ASSERT_NE(loading.askedOnFrame, 0u);
    EXPECT_EQ(loading.answeredOnFrame, 0u) << "not answered in the frame that asked";
    Frame();
    EXPECT_EQ(loading.answeredOnFrame, loading.askedOnFrame + 1);
    EXPECT_TRUE(loading.answerWasMine);
    EXPECT_TRUE(framework.Procedure().IsCurrent<Ready>());
    // In the second frame the failure event switches to Ready, then the procedure update reaches
    // Ready once. With the order swapped, Loading would take that update and the count would be 0.
    EXPECT_EQ(ready.updates, 1) << "events are delivered before the procedure update of the same frame";
    EXPECT_EQ(Log::UnexpectedErrorCount(), errors) << Log::LastError();
}

} // namespace
