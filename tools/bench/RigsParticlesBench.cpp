// Rigs and particles: six of Toffee playing her idle and four looping emitters that keep 2,000
// particles alive, on the design canvas, over two blurred layers (a world camera each, one for
// each half of the screen, with a Gaussian blur on its image). The rig loads from the built
// content package (build/content/rigs/), as the game loads it.
#include "FrameRun.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/ImageEffectBlur.h"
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
constexpr int kBlurredLayers = 2;
constexpr int kFirstLayer = 16;   // unnamed layers, free for scenes of their own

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

// Broad stripes in two colours, so a blur has edges to soften.
TexturePtr Stripes(int size, Color a, Color b) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Color& c = ((x + y) / 8) % 2 == 0 ? a : b;
            uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = static_cast<uint8_t>(c.r * 255.f);
            p[1] = static_cast<uint8_t>(c.g * 255.f);
            p[2] = static_cast<uint8_t>(c.b * 255.f);
            p[3] = 255;
        }
    return Texture::FromStraightRgba(size, size, px.data(), "bench-stripes");
}

// One blurred layer: a world camera over one half of the screen seeing only its own layer, and
// a wall of striped tiles on that layer.
Node& BlurredLayer(int index) {
    const int layer = kFirstLayer + index;
    Node& root = World::Instance().Launcher().CreateRoot(fmt::format("Blurred{}", index));
    root.SetLayer(layer);
    Node& camNode = root.AddChild("Camera");
    camNode.SetLayer(layer);
    camNode.SetLocalPosition({0.f, 0.f, 10.f});
    Camera& camera = camNode.AddComponent<Camera>();
    camera.cullingMask = Layer::Mask(layer);
    camera.viewport = Rect{0.f, index == 0 ? 0.5f : 0.f, 1.f, 0.5f};
    camera.orthographicSize = 2.f;
    camera.backgroundColor = Color::FromRgb(index == 0 ? 0xFFE3EC : 0xE6F4FF);
    camera.SetDepth(float(index));
    auto& blur = camNode.AddComponent<ImageEffectBlur>();
    blur.blurType = BlurType::Gaussian;
    blur.iterations = 2;
    blur.downSample = 2.f;
    blur.blurRadius = 1.5f;

    const SpritePtr tile = [&] {
        auto s = std::make_shared<Sprite>();
        s->texture = Stripes(64, Color::FromRgb(index == 0 ? 0xF25C93 : 0x52B6F2), Color::FromRgb(0xFFF6EC));
        s->name = s->texture->Name();
        s->pixelRect = {0.f, 0.f, 64.f, 64.f};
        s->pixelsPerUnit = 64.f;
        return s;
    }();
    for (int i = 0; i < 12; ++i) {
        Node& n = root.AddChild(fmt::format("Tile{}", i));
        n.SetLayer(layer);
        n.SetLocalPosition({-1.6f + (i % 4) * 1.05f, -1.2f + (i / 4) * 1.2f, 0.f});
        n.SetLocalEuler({0.f, 0.f, 15.f * i});
        n.AddComponent<SpriteRenderer>().SetSprite(tile);
    }
    return root;
}

struct RigsParticlesScene {
    std::vector<Node*> layers;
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

        for (int i = 0; i < kBlurredLayers; ++i) layers.push_back(&BlurredLayer(i));
        Scene& scene = World::Instance().Launcher();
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
        for (Node* layer : layers) layer->Destroy();
        layers.clear();
        if (canvas) canvas->Destroy();
        canvas = nullptr;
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
