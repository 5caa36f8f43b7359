// Engine cases that need no drawing: a frame of the scene tree with many components and
// routines, and the random streams.
#include "FrameStats.h"

#include "engine/random/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <benchmark/benchmark.h>

using namespace brindle;

namespace {

struct Spinner : Component {
    float angle = 0.f;
    void Update() override { angle += Clock::Instance().DeltaTime(); }
    Routine Pulse() {
        for (;;) co_await Wait(0.25f);
    }
};

void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// 1,000 nodes with an updating component each, 200 of them running a routine.
void BM_TreeFrame(benchmark::State& state) {
    Node& root = World::Instance().Launcher().CreateRoot("bench");
    for (int i = 0; i < 1000; ++i) {
        auto& s = root.AddChild("n").AddComponent<Spinner>();
        if (i % 5 == 0) s.StartRoutine(s.Pulse());
    }
    for (auto _ : state) Frame();
    root.DestroyImmediate();
    Frame();
}
BENCHMARK(BM_TreeFrame);

void BM_RandomRange(benchmark::State& state) {
    RandomStream rng(7);
    int sum = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sum += rng.Range(0, 100));
}
BENCHMARK(BM_RandomRange);

} // namespace
