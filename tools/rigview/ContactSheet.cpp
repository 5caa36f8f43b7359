/*
 * Builds scenes for looking at a rig: a grid of still poses, or a single figure for filming one
 * animation. Each builder makes its own root with a camera framed on the area from the origin up
 * to the sheet's or cell's size, then adds renderers whose own clock is stopped. The grid has an
 * optional top row of skins and one row per animation, with its columns spread over the
 * animation's length. Both builders dress a figure through the same helper, after its rig data is
 * set.
 */
#include "ContactSheet.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace brindle::rigview {

namespace {

constexpr Color kGround = Color::FromRgb(0xFFE9E2);
constexpr Color kCellShade = Color::FromRgb(0xFCDFDC);

// A plain rectangle behind a cell, so the frames read as a grid.
void AddCellGround(Node& parent, Vec2 center, Vec2 size) {
    // Made once and shared by all cells. One pixel at one pixel per unit is one unit wide, so the
    // node's scale is the cell's size.
    static const SpritePtr white = [] {
        auto s = std::make_shared<Sprite>();
        s->texture = Texture::White();
        s->pixelRect = {0, 0, 1, 1};
        s->pixelsPerUnit = 1.f;
        return s;
    }();
    Node& node = parent.AddChild("Cell");
    node.SetLocalPosition(Vec3(center, 0.f));
    node.SetLocalScale(Vec3(size.x, size.y, 1.f));
    auto& sprite = node.AddComponent<SpriteRenderer>();
    sprite.SetSprite(white);
    sprite.SetColor(kCellShade);
    sprite.sortingOrder = -1;
}

// Dresses the renderer in a look: one skin, or several joined by '+' merged in that order.
void Wear(RigRenderer& renderer, const std::string& look) {
    size_t start = 0;
    bool first = true;
    // The <= lets an empty look run once and reach SetSkin. "a+b" gives "a" from 0 to 1 and "b"
    // from 2 to 3, then start is 4 and the loop ends; "a+" gives an empty second piece, which is
    // skipped.
    while (start <= look.size()) {
        const size_t end = std::min(look.find('+', start), look.size());
        const std::string skin = look.substr(start, end - start);
        if (first) renderer.SetSkin(skin);
        else if (!skin.empty()) renderer.GetRig()->AddSkin(skin);
        first = false;
        start = end + 1;
    }
}

// Animations are shown in one look only, the first of the list.
std::string AnimationLook(const SheetLayout& layout) {
    return layout.looks.empty() ? std::string("default") : layout.looks.front();
}

void AddPose(Node& parent, const RigDataPtr& rig, const SheetLayout& layout, int column, int row, int rows,
             const std::string& skin, const std::string& animation, float time) {
    const float x = (float(column) + 0.5f) * float(layout.cellWidth);
    // Rows count from the top while y grows upwards: with 3 rows of 200, row 0 has its top at 600
    // and row 2 at 200.
    const float top = float(rows - row) * float(layout.cellHeight);
    AddCellGround(parent, {x, top - float(layout.cellHeight) * 0.5f},
                  {float(layout.cellWidth) - 8.f, float(layout.cellHeight) - 8.f});
    Node& node = parent.AddChild(animation.empty() ? skin : animation);
    // Puts the rig's focus point 8% of a cell left of the middle and 24 above the bottom. The
    // focus is in rig units, so it is scaled first: column 1 of 400-wide cells has its middle at
    // 600, less 32, less a focus of 10 at scale 2, gives 548.
    node.SetLocalPosition(Vec3(x - float(layout.cellWidth) * 0.08f - layout.focusX * layout.rigScale,
                               top - float(layout.cellHeight) + 24.f - layout.focusY * layout.rigScale, 0.f));
    auto& renderer = node.AddComponent<RigRenderer>();
    renderer.SetData(rig);
    renderer.scale = layout.rigScale;
    renderer.timeScale = 0.f;   // the sheet holds each pose while frames pass
    Wear(renderer, skin);
    if (!animation.empty()) {
        // With timeScale at 0, this single step is what brings the animation to the wanted time.
        renderer.Play(animation, true);
        renderer.State()->Update(time);
    } else {
        renderer.State()->Apply();
    }
}

} // namespace

int BuildContactSheet(const RigDataPtr& rig, const SheetLayout& layout) {
    std::vector<const RigAnimation*> shown;
    // Keeps the rig's own order, whatever the order of the requested names; an empty request shows
    // them all, and names the rig lacks add no row. The pointers are borrowed from the rig.
    for (const auto& animation : rig->animations)
        if (layout.animations.empty() ||
            std::find(layout.animations.begin(), layout.animations.end(), animation->name) != layout.animations.end())
            shown.push_back(animation.get());
    const int skinRows = layout.skins ? 1 : 0;
    // At least one row, so the sheet and the camera's view never have zero height when there is
    // nothing to show.
    const int rows = std::max(1, skinRows + static_cast<int>(shown.size()));
    const int height = rows * layout.cellHeight;
    Node& root = World::Instance().Launcher().CreateRoot("ContactSheet");

    Node& cameraNode = root.AddChild("Camera");
    cameraNode.SetLocalPosition(Vec3(float(layout.Width()) * 0.5f, float(height) * 0.5f, 10.f));
    auto& camera = cameraNode.AddComponent<Camera>();
    camera.orthographicSize = float(height) * 0.5f;
    camera.backgroundColor = kGround;

    int column = 0;
    std::vector<std::string> looks = layout.looks;
    if (looks.empty())
        for (const auto& skin : rig->skins) looks.push_back(skin->Name());
    for (const auto& look : looks) {
        // Skins fill a single row; those beyond the last column are left out.
        if (!layout.skins || column >= layout.columns) break;
        AddPose(root, rig, layout, column++, 0, rows, look, {}, 0.f);
    }
    int row = skinRows;
    for (const RigAnimation* animation : shown) {
        for (int frame = 0; frame < layout.columns; ++frame) {
            // Divides by the column count, not one less, so the end of the loop is not shown as a
            // repeat of its start: 2 seconds over 8 columns gives 0, 0.25 and so on to 1.75.
            const float time = animation->duration * float(frame) / float(layout.columns);
            AddPose(root, rig, layout, frame, row, rows, AnimationLook(layout), animation->name, time);
        }
        ++row;
    }
    return height;
}

// Returns the renderer, which belongs to its scene node, so the pointer must not outlive that
// node. An unknown animation gives null before anything is added to the scene.
RigRenderer* BuildFilmStage(const RigDataPtr& rig, const SheetLayout& layout, const std::string& animation) {
    if (!rig->FindAnimation(animation)) {
        Log::Error("{}: no animation '{}' to film", rig->name, animation);
        return nullptr;
    }
    Node& root = World::Instance().Launcher().CreateRoot("FilmStage");
    Node& cameraNode = root.AddChild("Camera");
    cameraNode.SetLocalPosition(Vec3(float(layout.cellWidth) * 0.5f, float(layout.cellHeight) * 0.5f, 10.f));
    auto& camera = cameraNode.AddComponent<Camera>();
    camera.orthographicSize = float(layout.cellHeight) * 0.5f;
    camera.backgroundColor = kCellShade;
    Node& node = root.AddChild(animation);
    // 0.42 of the width is the same place as the sheet's middle less 8%.
    node.SetLocalPosition(Vec3(float(layout.cellWidth) * 0.42f, 24.f * layout.rigScale, 0.f));
    auto& renderer = node.AddComponent<RigRenderer>();
    renderer.SetData(rig);
    renderer.scale = layout.rigScale;
    renderer.timeScale = 0.f;   // the caller decides how much time passes between pictures
    Wear(renderer, AnimationLook(layout));
    renderer.Play(animation, true);
    // A step of zero poses the first frame, so a picture can be taken before the caller advances
    // time.
    renderer.State()->Update(0.f);
    return &renderer;
}

} // namespace brindle::rigview
