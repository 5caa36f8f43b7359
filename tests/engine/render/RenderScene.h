// A small scene for the drawing tests: a camera over two world sprites (one mirrored), and an
// overlay canvas with a sliced panel, a radial fill, a hard mask shaped by a round picture, an
// inverted mask and a rect mask. Its pictures are made in code, so no file is needed.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace brindle::test {

// A disc of colour on a clear ground: its alpha shapes masks.
inline TexturePtr DiscTexture(int size, Color c) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const bool in = dx * dx + dy * dy <= r * r;
            uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = in ? 255 : 0;
        }
    return Texture::FromStraightRgba(size, size, px.data(), "disc");
}

// A square with a dark frame `border` texels wide around a light middle.
inline TexturePtr FrameTexture(int size, int border) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge = x < border || y < border || x >= size - border || y >= size - border;
            uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = edge ? 0x4A : 0xFF;
            p[1] = edge ? 0x25 : 0xF6;
            p[2] = edge ? 0x45 : 0xEC;
            p[3] = 255;
        }
    return Texture::FromStraightRgba(size, size, px.data(), "frame");
}

// Alpha falling from 1 at the centre to 0 at the edge: a soft mask's picture.
inline TexturePtr GlowTexture(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float a = std::max(0.f, 1.f - std::sqrt(dx * dx + dy * dy) / r);
            uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.f);
        }
    return Texture::FromStraightRgba(size, size, px.data(), "glow");
}

// A custom mask shape: the triangle standing in its rect.
struct TriangleShape : Graphic {
protected:
    void PopulateMesh(MeshBuffer& mesh) override {
        const Rect r = GetNode().GetRect();
        const uint32_t a = mesh.AddVertex({Vec3(r.x, r.y, 0.f), Vec2(0.f), m_color, Vec4(0.f)});
        const uint32_t b = mesh.AddVertex({Vec3(r.x + r.width * 0.5f, r.y + r.height, 0.f), Vec2(0.f), m_color, Vec4(0.f)});
        const uint32_t c = mesh.AddVertex({Vec3(r.x + r.width, r.y, 0.f), Vec2(0.f), m_color, Vec4(0.f)});
        mesh.AddTriangle(a, b, c);
    }
};

inline SpritePtr WholeSprite(TexturePtr texture, Vec4 border = Vec4(0.f), float ppu = 100.f) {
    auto s = std::make_shared<Sprite>();
    s->name = texture->Name();
    s->pixelRect = {0, 0, float(texture->Width()), float(texture->Height())};
    s->border = border;
    s->pixelsPerUnit = ppu;
    s->texture = std::move(texture);
    return s;
}

inline Image& AddImage(Node& parent, const char* name, Vec2 position, Vec2 size, SpritePtr sprite, Color color) {
    Node& node = parent.AddChild(name);
    node.SetAnchoredPosition(position);
    node.SetSizeDelta(size);
    Image& image = node.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
}

// Builds the scene under two roots of the launcher scene; Destroy() removes it.
struct DemoScene {
    Node* world = nullptr;
    Node* canvas = nullptr;

    void Build(float canvasScale) {
        Scene& scene = World::Instance().Launcher();
        world = &scene.CreateRoot("DemoWorld");
        Node& camNode = world->AddChild("Camera");
        camNode.SetLocalPosition({0.f, 0.f, 10.f});
        Camera& camera = camNode.AddComponent<Camera>();
        camera.orthographicSize = 4.f;
        camera.backgroundColor = Color::FromRgb(0xFFD9E4);

        const SpritePtr disc = WholeSprite(DiscTexture(64, Color::FromRgb(0x52B6F2)));
        const SpritePtr square = WholeSprite(FrameTexture(32, 4));
        Node& back = world->AddChild("Back");
        back.SetLocalPosition({-0.4f, 2.f, 0.f});
        back.SetLocalScale(Vec3(2.f));
        auto& backSprite = back.AddComponent<SpriteRenderer>();
        backSprite.SetSprite(square);
        backSprite.sortingOrder = 1;
        Node& front = world->AddChild("Front");
        front.SetLocalPosition({0.2f, 2.2f, 0.f});
        front.SetLocalScale({-1.5f, 1.5f, 1.f});   // mirrored, still drawn
        auto& frontSprite = front.AddComponent<SpriteRenderer>();
        frontSprite.SetSprite(disc);
        frontSprite.sortingOrder = 2;

        canvas = &scene.CreateRoot("DemoCanvas");
        Canvas& c = canvas->AddComponent<Canvas>();
        c.SetScaleFactor(canvasScale);
        const SpritePtr panel = WholeSprite(FrameTexture(32, 8), Vec4(8.f));
        Image& sliced = AddImage(*canvas, "Panel", {0.f, -200.f}, {600.f, 300.f}, panel, Color::White());
        sliced.type = ImageType::Sliced;

        Image& ring = AddImage(*canvas, "Ring", {-160.f, -200.f}, {180.f, 180.f}, disc, Color::FromRgb(0x3CC9A0));
        ring.type = ImageType::Filled;
        ring.fillMethod = FillMethod::Radial;
        ring.fillOrigin = 2;
        ring.SetFillAmount(0.625f);

        // A round hard mask over a wide bar: only the disc of the bar shows.
        Image& maskShape = AddImage(*canvas, "RoundMask", {120.f, -200.f}, {200.f, 200.f}, disc, Color::White());
        Mask& mask = maskShape.GetNode().AddComponent<Mask>();
        mask.showMaskGraphic = false;
        AddImage(maskShape.GetNode(), "Bar", {0.f, 0.f}, {400.f, 90.f}, nullptr, Color::FromRgb(0xF25C93));

        // An inverted mask: the bar shows everywhere but inside the square.
        Image& hole = AddImage(*canvas, "Hole", {0.f, -520.f}, {160.f, 160.f}, nullptr, Color::White());
        Mask& inverted = hole.GetNode().AddComponent<Mask>();
        inverted.showMaskGraphic = false;
        inverted.inverted = true;
        AddImage(hole.GetNode(), "Band", {0.f, 0.f}, {560.f, 80.f}, nullptr, Color::FromRgb(0x7B4BB7));

        // A rect mask cuts a gold bar to its own width; a faded group halves a coral block.
        Node& clip = canvas->AddChild("Clip");
        clip.SetAnchoredPosition({0.f, 420.f});
        clip.SetSizeDelta({300.f, 120.f});
        clip.AddComponent<RectMask>();
        AddImage(clip, "Gold", {0.f, 0.f}, {600.f, 60.f}, nullptr, Color::FromRgb(0xFFC23C));
        Node& faded = canvas->AddChild("Faded");
        faded.SetAnchoredPosition({0.f, 600.f});
        faded.SetSizeDelta({200.f, 100.f});
        faded.AddComponent<CanvasGroup>().alpha = 0.5f;
        AddImage(faded, "Coral", {0.f, 0.f}, {200.f, 100.f}, nullptr, Color::FromRgb(0xFF6B5E));

        // A row of the other masks and the grey-out: a square mask turned 30 degrees, a
        // triangle-shaped custom mesh, a soft mask fading a block, and a greyed disc.
        Image& turned = AddImage(*canvas, "Turned", {-270.f, 150.f}, {110.f, 110.f}, nullptr, Color::White());
        turned.GetNode().SetLocalEuler({0.f, 0.f, 30.f});
        turned.GetNode().AddComponent<Mask>().showMaskGraphic = false;
        AddImage(turned.GetNode(), "TurnedFill", {0.f, 0.f}, {300.f, 300.f}, nullptr, Color::FromRgb(0x3CC9A0))
            .GetNode().SetLocalEuler({0.f, 0.f, -30.f});
        Node& triangle = canvas->AddChild("Triangle");
        triangle.SetAnchoredPosition({-90.f, 150.f});
        triangle.SetSizeDelta({140.f, 140.f});
        triangle.AddComponent<TriangleShape>();
        triangle.AddComponent<Mask>().showMaskGraphic = false;
        AddImage(triangle, "TriangleFill", {0.f, 0.f}, {300.f, 300.f}, nullptr, Color::FromRgb(0x52B6F2));
        Node& soft = canvas->AddChild("Soft");
        soft.SetAnchoredPosition({90.f, 150.f});
        soft.SetSizeDelta({160.f, 160.f});
        soft.AddComponent<SoftMask>().sprite = WholeSprite(GlowTexture(64));
        AddImage(soft, "SoftFill", {0.f, 0.f}, {160.f, 160.f}, nullptr, Color::FromRgb(0x7B4BB7));
        Image& grey = AddImage(*canvas, "Grey", {270.f, 150.f}, {140.f, 140.f}, disc, Color::White());
        grey.SetMaterial(Material::Create("Custom/UI/Gray"));

        // World sprite masks: a square shown only inside a disc, another only outside one.
        const SpritePtr block = WholeSprite(FrameTexture(100, 10));
        for (auto [name, x, interaction] : {std::tuple{"Inside", -1.2f, MaskInteraction::VisibleInside},
                                            std::tuple{"Outside", 1.2f, MaskInteraction::VisibleOutside}}) {
            Node& maskNode = world->AddChild(std::string(name) + "Mask");
            maskNode.SetLocalPosition({x + 0.3f, -3.2f, 0.f});
            auto& spriteMask = maskNode.AddComponent<SpriteMask>();
            spriteMask.sprite = WholeSprite(DiscTexture(80, Color::White()));
            Node& masked = world->AddChild(name);
            masked.SetLocalPosition({x, -3.2f, 0.f});
            auto& renderer = masked.AddComponent<SpriteRenderer>();
            renderer.SetSprite(block);
            renderer.maskInteraction = interaction;
        }
    }

    void Destroy() {
        if (world) world->DestroyImmediate();
        if (canvas) canvas->DestroyImmediate();
        world = canvas = nullptr;
    }
};

} // namespace brindle::test
