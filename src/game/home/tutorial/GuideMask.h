// The veils of the guides, which darken the screen and leave the places to tap clear:
//
// - GuideController, with its shape drivers RectGuide and CircleGuide, draws the main tutorial
//   form's veil through a hole shader around one target control; the hole can open by shrinking
//   onto it, and only taps inside the target's rectangle pass through.
// - MultiRect is a veil graphic whose mesh is the union of any number of holes (rectangles,
//   circles, rounded rectangles) in fractions of the screen; the merge-board tutorial form draws
//   it through an inverted mask so the dim covers all but these shapes. Taps pass inside holes.
// - MaskView paints a screen-sized texture black at 70% with one clear (rounded) rectangle and
//   fades out when it closes.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/render/Graphic.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <vector>

namespace brindle {

class Camera;
class Canvas;
class Image;
class Material;
class Node;
class RawImage;
class Texture;

enum class UIGuideType { Rect = 0, Circle = 1 };

class GuideBase : public Component {
public:
    static constexpr float kTimerSlack = 1e-4f;
    std::shared_ptr<Material> material;
    Vec3 center{0.f};
    Ref<Node> target;
    std::array<Vec3, 4> targetCorners{};
    float timer = 0.f;
    float time = 0.f;
    bool isScaling = false;

    void Update() override;
    // One frame of the opening animation (Update calls it with the unscaled frame time).
    void Step(float deltaSeconds);
    virtual void FixRange() {}
    virtual void Guide(Canvas& canvas, Node& target);
    virtual void Guide(Canvas& canvas, Node& target, float scale, float time) {}
    virtual void Clear() {}

protected:
    // The size of the animation at `timer` (the drivers write it).
    virtual void Animate() {}
};

class CircleGuide final : public GuideBase {
public:
    float r = 0.f;
    float scaleR = 0.f;
    std::string_view TypeName() const override { return "CircleGuide"; }
    void FixRange() override;
    void Guide(Canvas& canvas, Node& target) override;
    void Guide(Canvas& canvas, Node& target, float scale, float time) override;
    void Clear() override;

protected:
    void Animate() override;
};

class RectGuide final : public GuideBase {
public:
    float width = 0.f, height = 0.f;
    float scalewidth = 0.f, scaleheight = 0.f;
    std::string_view TypeName() const override { return "RectGuide"; }
    void FixRange() override;
    void Guide(Canvas& canvas, Node& target) override;
    void Guide(Canvas& canvas, Node& target, float scale, float time) override;
    void Clear() override;

protected:
    void Animate() override;
};

class GuideController final : public Component {
public:
    Ref<CircleGuide> circleGuide;
    Ref<RectGuide> rectGuide;
    Ref<GuideBase> currentGuide;
    // The shaders of the two hole shapes (the template names them); the veil draws with copies.
    std::string rectMat = "UI/GuideRect";
    std::string circleMat = "UI/GuideCircle";
    Ref<Image> mask;
    Ref<Node> target;
    std::shared_ptr<Material> newRectMat, newCircleMat;

    std::string_view TypeName() const override { return "GuideController"; }
    void Guide(Canvas& canvas, Node& target, UIGuideType guideType);
    void Guide(Canvas& canvas, Node& target, UIGuideType guideType, float scale, float time);
    void Clear();
    // Whether the veil takes a tap at a point of the screen: not inside the target's rectangle.
    bool IsRaycastLocationValid(Vec2 worldPoint) const;

protected:
    void OnCreate() override;

private:
    bool Use(UIGuideType guideType);
};

// A veil with holes. Rectangles are (x, y, width, height) and circles (centre x, centre y,
// radius) in fractions: x and widths of the width, y and heights (and radii) of the height.
struct RoundRect {
    float rect_m_XMin = 0.f, rect_m_YMin = 0.f, rect_m_Width = 0.f, rect_m_Height = 0.f;
    float radius = 0.f;   // in the graphic's units
};

class MultiRect final : public Graphic {
    BRINDLE_FIELDS(MultiRect);

public:
    std::vector<Rect> m_RectList;
    std::vector<Vec3> m_CircleList;
    std::vector<RoundRect> m_RoundList;

    std::string_view TypeName() const override { return "MultiRect"; }
    // Plain white: the holes are the mesh, and a mask keeps what it covers.
    TexturePtr MainTexture() const override;
    void Clear();
    void AddRect(Rect rect);
    void AddCircle(Vec2 center, float radius);
    void AddRoundRect(Rect rect, float radius);
    void Refresh() { SetDirty(); }
    // Whether the veil takes a tap at a screen point (pixels, y up) of a screen of that size.
    bool IsRaycastLocationValid(Vec2 screenPoint, Vec2 screenSize) const;
    // A world rectangle of the orthographic camera's view as fractions of the screen.
    static Rect WorldSpaceRectToMaskRelateveSpace(Rect worldSpaceRect, const Camera& camera, Vec2 screenSize);

protected:
    void OnCreate() override;
    void PopulateMesh(MeshBuffer& mesh) override;
};

class MaskView final : public Component {
public:
    static constexpr float kAlpha = 0.7f;
    static constexpr float kFadeSeconds = 0.3f;
    Ref<RawImage> bgImg;
    Ref<Node> placeHolder1;

    std::string_view TypeName() const override { return "MaskView"; }
    void Show();
    void ShowBlock(Vec2 screenPos);
    void ShowArea(Node& transform1, float dx, float dw, float dh);
    void ShowArea720(Node& transform1, float dx, float dw, float dh);
    void ShowAreaForPlay(Node& transform1);
    void Close(bool closeSlow);

    // The painting itself, in pixels of a screen-sized picture (y up): 70% black but the hole.
    struct Hole {
        Vec2 center{0.f};
        int width = 0, height = 0;
        float roundRatio = 0.f;   // 0: a plain rectangle
    };
    static std::vector<uint8_t> Paint(int screenWidth, int screenHeight, const Hole& hole);
    static bool IsClear(const Hole& hole, int i, int j);

private:
    void ShowHole(Hole hole);
    Vec2 ScreenOf(const Node& node) const;
    static Routine FadeOut(Ref<MaskView> self);
    std::shared_ptr<Texture> m_texture;
};

} // namespace brindle
