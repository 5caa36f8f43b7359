// Rigs and particles: six of Toffee playing her idle and four looping emitters that keep 2,000
// particles alive, on the design canvas. The rig loads from the built content package
// (build/content/rigs/), as the game loads it.
#include "FrameRun.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <cmath>

namespace brindle::bench {

namespace {

constexpr const char* kRig = "rigs/toffee/toffee.rig";
constexpr int kRigs = 6;
constexpr int kEmitters = 4;
constexpr int kParticlesEach = 500;

// A soft white spot, alpha falling from the centre.
TexturePtr SoftSpot(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r)) / r;
            uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::max(0.f, 1.f - d * d) * 255.f);
        }
    return Texture::FromStraightRgba(size, size, px.data(), "bench-spot");
}

struct RigsParticlesScene {
    Node* camera = nullptr;
    Node* canvas = nullptr;
    std::vector<ParticleSystem*> emitters;

    bool Build() {
        if (!Assets::Instance().Exists(kRig)) {
            Log::Error("rigs-particles: {} is not in the content package {} (build the content first)", kRig,
                       Assets::Instance().PackageRoot());
            return false;
        }
        RigDataPtr toffee = RigLibrary::Get(kRig);
        if (!toffee) return false;

        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("RigsCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFE3EC);
        canvas = &scene.CreateRoot("RigsCanvas");
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);

        for (int i = 0; i < kRigs; ++i) {
            Node& n = canvas->AddChild(fmt::format("Toffee{}", i));
            n.SetAnchoredPosition({-240.f + (i % 3) * 240.f, i < 3 ? 200.f : -350.f});
            auto& rig = n.AddComponent<RigRenderer>();
            rig.SetData(toffee);
            if (i % 2 == 1) rig.SetSkin("nobow");
            rig.timeScale = 0.9f + 0.04f * i;   // out of step, as a crowd would be
            rig.Play("idle", true);
        }

        // Each emitter lives one second and emits 500 a second, so 500 each are alive once warm.
        const TexturePtr spot = SoftSpot(32);
        const uint32_t tints[kEmitters] = {0xFFC23C, 0xF25C93, 0x52B6F2, 0x3CC9A0};
        for (int i = 0; i < kEmitters; ++i) {
            Node& n = canvas->AddChild(fmt::format("Sparks{}", i));
            n.SetAnchoredPosition({i % 2 == 0 ? -200.f : 200.f, i < 2 ? 550.f : -650.f});
            auto& ps = n.AddComponent<ParticleSystem>();
            ps.playOnAwake = false;
            ps.Stop(true);
            ps.loop = true;
            ps.duration = 1.f;
            ps.maxParticles = kParticlesEach;
            ps.rateOverTime = float(kParticlesEach);
            ps.startLifetime = Vec2(1.f);
            ps.startSpeed = Vec2(60.f, 220.f);
            ps.startSize = Vec2(10.f, 24.f);
            ps.startColor = Color::FromRgb(tints[i]);
            ps.shape = EmitShape::Circle;
            ps.radius = 40.f;
            ps.gravity = 120.f;
            ps.seed = 11 + i;
            ps.colorOverLife = {{0.f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
            ps.SetTexture(spot);
            ps.Play();
            emitters.push_back(&ps);
        }
        return true;
    }

    size_t Alive() const {
        size_t n = 0;
        for (const ParticleSystem* ps : emitters) n += ps->ParticleCount();
        return n;
    }

    void Teardown() {
        if (!emitters.empty()) Log::Info("rigs-particles: {} particles alive at the end", Alive());
        emitters.clear();
        if (camera) camera->Destroy();
        if (canvas) canvas->Destroy();
        camera = canvas = nullptr;
        RigLibrary::Clear();
    }
};

FrameStats RunRigsParticles() {
    RigsParticlesScene scene;
    return RunFrameCase("rigs-particles", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kRigsParticles{"rigs-particles", &RunRigsParticles, 1};

} // namespace

} // namespace brindle::bench
