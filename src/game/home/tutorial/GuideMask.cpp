/*
 * Draws the veils that point the player at a spot, in three separate ways. GuideController puts a
 * circle or rectangle material on its Image and has the matching driver write the target's centre
 * and half sizes to it, at once or shrinking from a larger hole. MultiRect builds its veil as a
 * mesh from shapes given in screen fractions, and MaskView paints a screen-sized texture with one
 * hole. The first two also answer hit tests through hitFilter, where true means that the veil
 * takes the tap. OnCreate must run before GuideController can guide, since it makes the materials
 * and drivers.
 */
#include "game/home/tutorial/GuideMask.h"

#include "game/home/HomeEntrance.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RawImage.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/HoleShape.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace brindle {

// The two drivers have no fields to load; their state is set by Guide.
BRINDLE_REGISTER_COMPONENT(CircleGuide, "CircleGuide", [](FieldList<CircleGuide>&) {});
BRINDLE_REGISTER_COMPONENT(RectGuide, "RectGuide", [](FieldList<RectGuide>&) {});
BRINDLE_REGISTER_COMPONENT(GuideController, "GuideController", [](FieldList<GuideController>& f) {
    f.Add("rectMat", &GuideController::rectMat).Add("circleMat", &GuideController::circleMat);
});
void MultiRect::Describe(FieldList<MultiRect>& f) { f.Add("color", &MultiRect::m_color).Add("raycastTarget", &MultiRect::m_raycastTarget); }
BRINDLE_REGISTER_COMPONENT(MultiRect, "MultiRect");
BRINDLE_REGISTER_COMPONENT(MaskView, "MaskView", [](FieldList<MaskView>& f) {
    f.Add("bgImg", &MaskView::bgImg).Add("placeHolder1", &MaskView::placeHolder1);
});

namespace {

// A world point as a point of the canvas's own rectangle, through the camera that draws it.
Vec3 CanvasLocal(Canvas& canvas, Vec3 world) {
    Camera* camera = canvas.DrawingCamera();
    // Without a drawing camera the world position already serves as the screen position.
    const Vec2 screen = camera ? Vec2(camera->WorldToScreenPoint(world)) : Vec2(world);
    Vec2 local{0.f};
    // If the screen point cannot be mapped onto the canvas, the world point is taken straight into
    // the canvas node's space instead.
    if (!Canvas::ScreenPointToLocalPoint(canvas.GetNode(), screen, camera, local)) local = Vec2(canvas.GetNode().InverseTransformPoint(world));
    return {local, 0.f};
}

} // namespace

// ---- Shape drivers --------------------------------------------------------------------------------

void GuideBase::Update() { Step(Clock::Instance().UnscaledDeltaTime()); }

void GuideBase::Step(float deltaSeconds) {
    if (!isScaling) return;
    // timer is the fraction done, not seconds: with time 0.5 and frames of 0.1 it grows by 0.2 and
    // ends on the fifth. A time of zero or less finishes in the first step and avoids the
    // division.
    timer += time > 0.f ? deltaSeconds / time : 1.f;
    // Frame times summed as fractions fall a hair short of 1 on the frame that reaches the time.
    if (timer >= 1.f - kTimerSlack) {
        // The last step writes the exact final size through FixRange instead of blending, and
        // clears isScaling so that later updates do nothing.
        timer = 0.f;
        isScaling = false;
        FixRange();
        return;
    }
    Animate();
}

void GuideBase::Guide(Canvas& canvas, Node& targetNode) {
    // Takes whatever material the Image holds now, so the controller must put the right one on
    // before it calls this.
    if (Image* image = GetNode().GetComponent<Image>()) material = image->GetMaterial();
    target = Ref<Node>(targetNode);
    Vec3 corners[4];
    // A side bar's entrance is framed with the caption under its icon, which its square leaves out.
    if (const HomeEntrance* entrance = targetNode.GetComponent<HomeEntrance>()) entrance->FramedWorldCorners(corners);
    else targetNode.WorldCorners(corners);
    for (int i = 0; i < 4; ++i) targetCorners[static_cast<size_t>(i)] = CanvasLocal(canvas, corners[i]);
    // Corners 0 and 3 give the horizontal extent, 0 and 1 the vertical one. With corner 0 at (100,
    // 40), corner 3 at x 300 and corner 1 at y 100, the centre is (200, 70).
    center.x = targetCorners[0].x + (targetCorners[3].x - targetCorners[0].x) / 2.f;
    center.y = targetCorners[0].y + (targetCorners[1].y - targetCorners[0].y) / 2.f;
    center.z = 0.f;
    if (material) {
        // Centre and matrix belong to the same canvas and are written only here, so a target that
        // moves later needs another Guide call for the hole to follow.
        material->SetVector("_Center", Vec4(center.x, center.y, 0.f, 0.f));
        material->SetMatrix("_WorldToCanvas", glm::inverse(canvas.GetNode().WorldMatrix()));
    }
}

void CircleGuide::Guide(Canvas& canvas, Node& targetNode) {
    GuideBase::Guide(canvas, targetNode);
    // The larger half side is the radius: a target of 200 by 60 gives 100, so the circle reaches
    // the far edges.
    r = std::max((targetCorners[3].x - targetCorners[0].x) / 2.f, (targetCorners[1].y - targetCorners[0].y) / 2.f);
    if (material) material->SetFloat("_Slider", r);
}

// Shrinks the hole onto the target. With r 100 and scale 3 it starts at 300, stands at 200 halfway
// and ends at 100.
void CircleGuide::Guide(Canvas& canvas, Node& targetNode, float scale, float seconds) {
    // Must come first, as it works out r and the material; the start size then replaces the final
    // one it has just written.
    Guide(canvas, targetNode);
    scaleR = r * scale;
    if (material) material->SetFloat("_Slider", scaleR);
    time = seconds;
    isScaling = true;
    timer = 0.f;
}

void CircleGuide::Animate() {
    if (material) material->SetFloat("_Slider", scaleR + (r - scaleR) * timer);
}

void CircleGuide::FixRange() {
    if (material) material->SetFloat("_Slider", r);
}

// Stopping the scaling matters as much as the zero: a running animation would open the hole again
// on the next update.
void CircleGuide::Clear() {
    r = 0.f;
    isScaling = false;
    if (material) material->SetFloat("_Slider", 0.f);
}

void RectGuide::Guide(Canvas& canvas, Node& targetNode) {
    GuideBase::Guide(canvas, targetNode);
    // Half sizes, kept apart per axis: a target of 200 by 60 gives 100 and 30.
    width = (targetCorners[3].x - targetCorners[0].x) / 2.f;
    height = (targetCorners[1].y - targetCorners[0].y) / 2.f;
    if (material) {
        material->SetFloat("_SliderX", width);
        material->SetFloat("_SliderY", height);
    }
}

void RectGuide::Guide(Canvas& canvas, Node& targetNode, float scale, float seconds) {
    Guide(canvas, targetNode);
    // One factor for both axes, so the hole keeps the target's proportions while it shrinks.
    scalewidth = width * scale;
    scaleheight = height * scale;
    if (material) {
        material->SetFloat("_SliderX", scalewidth);
        material->SetFloat("_SliderY", scaleheight);
    }
    time = seconds;
    isScaling = true;
    timer = 0.f;
}

void RectGuide::Animate() {
    if (!material) return;
    material->SetFloat("_SliderX", scalewidth + (width - scalewidth) * timer);
    material->SetFloat("_SliderY", scaleheight + (height - scaleheight) * timer);
}

void RectGuide::FixRange() {
    if (!material) return;
    material->SetFloat("_SliderX", width);
    material->SetFloat("_SliderY", height);
}

// Closes the hole and ends a running animation, which would otherwise write the sizes again.
void RectGuide::Clear() {
    width = height = 0.f;
    isScaling = false;
    if (!material) return;
    material->SetFloat("_SliderX", 0.f);
    material->SetFloat("_SliderY", 0.f);
}

// ---- The controller -------------------------------------------------------------------------------

void GuideController::OnCreate() {
    // Without an Image on this node nothing below is set up, neither materials nor drivers nor the
    // tap filter.
    Image* image = GetNode().GetComponent<Image>();
    if (!image) {
        Log::Error("mask初始化失败");
        return;
    }
    mask = Ref<Image>(*image);
    // The drivers write values for one target into these materials, so the controller works on its
    // own pair and not on the configured ones.
    newRectMat = Material::Create(rectMat);
    newCircleMat = Material::Create(circleMat);
    if (!newRectMat || !newCircleMat) Log::Error("材质未赋值");
    // A driver already on the node is reused and a missing one is added, so both references are
    // set afterwards.
    if (CircleGuide* circle = GetNode().GetComponent<CircleGuide>()) circleGuide = Ref<CircleGuide>(*circle);
    else circleGuide = Ref<CircleGuide>(GetNode().AddComponent<CircleGuide>());
    if (RectGuide* rect = GetNode().GetComponent<RectGuide>()) rectGuide = Ref<RectGuide>(*rect);
    else rectGuide = Ref<RectGuide>(GetNode().AddComponent<RectGuide>());
    // Until a target is set the veil takes every tap; then only outside the target.
    Ref<GuideController> self(*this);
    // Holds a Ref and not a bare pointer, because the filter sits on the Image and may be asked
    // after the controller is gone; it then takes the tap. The point arrives in this node's space
    // and is turned into a world point for the test.
    image->hitFilter = [self](Vec2 localPoint) {
        const GuideController* controller = self.TryGet();
        return !controller || controller->IsRaycastLocationValid(Vec2(controller->GetNode().TransformPoint(Vec3(localPoint, 0.f))));
    };
}

// Swaps in the shape's material and selects its driver. This has to happen before the driver's
// Guide, which picks up its material from the Image. Another shape returns false and leaves both
// as they were.
bool GuideController::Use(UIGuideType guideType) {
    Image* image = mask.TryGet();
    if (guideType == UIGuideType::Circle) {
        if (image && newCircleMat) image->SetMaterial(newCircleMat);
        currentGuide = Ref<GuideBase>(circleGuide.TryGet());
        return true;
    }
    if (guideType == UIGuideType::Rect) {
        if (image && newRectMat) image->SetMaterial(newRectMat);
        currentGuide = Ref<GuideBase>(rectGuide.TryGet());
        return true;
    }
    return false;
}

void GuideController::Guide(Canvas& canvas, Node& targetNode, UIGuideType guideType) {
    // Set before the shape is chosen, so taps go by the new target even when Use refuses the shape
    // and the drawing stays unchanged.
    target = Ref<Node>(targetNode);
    if (!Use(guideType)) return;
    if (GuideBase* guide = currentGuide.TryGet()) guide->Guide(canvas, targetNode);
}

void GuideController::Guide(Canvas& canvas, Node& targetNode, UIGuideType guideType, float scale, float seconds) {
    target = Ref<Node>(targetNode);
    if (!Use(guideType)) return;
    if (GuideBase* guide = currentGuide.TryGet()) guide->Guide(canvas, targetNode, scale, seconds);
}

// Closes the hole and forgets the target, after which the veil takes taps everywhere again. The
// chosen driver stays selected.
void GuideController::Clear() {
    if (GuideBase* guide = currentGuide.TryGet()) guide->Clear();
    target.Reset();
}

bool GuideController::IsRaycastLocationValid(Vec2 worldPoint) const {
    const Node* t = target.TryGet();
    if (!t) return true;
    // Tested in the target's own space, so it holds for a moved, scaled or turned target. The full
    // rectangle lets taps through even when the drawn hole is a circle.
    const Vec2 local(t->InverseTransformPoint(Vec3(worldPoint, 0.f)));
    return !t->GetRect().Contains(local);
}

// ---- Veil with holes ------------------------------------------------------------------------------

void MultiRect::OnCreate() {
    Graphic::OnCreate();
    Ref<MultiRect> self(*this);
    hitFilter = [self](Vec2 localPoint) {
        const MultiRect* veil = self.TryGet();
        if (!veil) return true;
        // The local point as a point of the screen: fractions of the graphic's rectangle.
        const Rect r = veil->GetNode().GetRect();
        const Vec2 screen = Screen::Size();
        // With a rectangle from x -360 and 720 wide, local x 0 is fraction 0.5, or pixel 540 on a
        // screen 1080 wide. An empty rectangle gives fraction 0 instead of a division by zero.
        const Vec2 fraction{r.width > 0.f ? (localPoint.x - r.x) / r.width : 0.f, r.height > 0.f ? (localPoint.y - r.y) / r.height : 0.f};
        return veil->IsRaycastLocationValid(fraction * screen, screen);
    };
}

TexturePtr MultiRect::MainTexture() const { return Texture::White(); }

// The three lists feed both the mesh and the tap test, so each change to them is followed by
// SetDirty to have the mesh rebuilt.
void MultiRect::Clear() {
    m_RectList.clear();
    m_CircleList.clear();
    m_RoundList.clear();
    SetDirty();
}

void MultiRect::AddRect(Rect rect) {
    m_RectList.push_back(rect);
    SetDirty();
}

void MultiRect::AddCircle(Vec2 c, float radius) {
    // Packed as centre x, centre y and radius; the centre is in fractions of each side, the radius
    // in fractions of the screen height.
    m_CircleList.emplace_back(c.x, c.y, radius);
    SetDirty();
}

void MultiRect::AddRoundRect(Rect rect, float radius) {
    m_RoundList.push_back({rect.x, rect.y, rect.width, rect.height, radius});
    SetDirty();
}

bool MultiRect::IsRaycastLocationValid(Vec2 p, Vec2 screen) const {
    // Without a usable screen size no hole can be placed, so the veil takes the tap.
    if (screen.x <= 0.f || screen.y <= 0.f) return true;
    const Vec2 uv{p.x / screen.x, p.y / screen.y};
    // The left and lower edges belong to the hole and the right and upper ones do not, so two
    // holes side by side share no point.
    auto inside = [&uv](float x, float y, float w, float h) { return uv.x >= x && uv.x < x + w && uv.y >= y && uv.y < y + h; };
    for (const Rect& r : m_RectList)
        if (inside(r.x, r.y, r.width, r.height)) return false;
    for (const Vec3& c : m_CircleList) {
        // Measured in pixels, because fractions of unequal sides would make an ellipse. On 1080 by
        // 1920 a circle (0.5, 0.5, 0.1) is centred at (540, 960) with radius 192, so a tap at
        // (700, 960), 160 away, goes through.
        const Vec2 centre{c.x * screen.x, c.y * screen.y};
        if (glm::length(p - centre) < c.z * screen.y) return false;
    }
    // The radius is not looked at: a tap on a rounded-off corner goes through like one in the
    // middle.
    for (const RoundRect& r : m_RoundList)
        if (inside(r.rect_m_XMin, r.rect_m_YMin, r.rect_m_Width, r.rect_m_Height)) return false;
    return true;
}

Rect MultiRect::WorldSpaceRectToMaskRelateveSpace(Rect world, const Camera& camera, Vec2 screen) {
    // orthographicSize is half the view's height. With size 5, a screen of 1000 by 2000 and the
    // camera at the origin, the view is 5 by 10, so a world rectangle at (0, 0) of 1 by 1 becomes
    // (0.5, 0.5, 0.2, 0.1). A view without width or height gives an empty rectangle.
    const float h = 2.f * camera.orthographicSize;
    const float w = screen.y > 0.f ? h * screen.x / screen.y : 0.f;
    const Vec3 p = camera.GetNode().WorldPosition();
    if (w <= 0.f || h <= 0.f) return {};
    return {(world.x - (p.x - w / 2.f)) / w, (world.y - (p.y - h / 2.f)) / h, world.width / w, world.height / h};
}

void MultiRect::PopulateMesh(MeshBuffer& mesh) {
    // The engine's hole shapes: each shape's triangles use its own vertices.
    mesh.Clear();
    // With no shapes added the mesh stays empty, although the tap test then still answers true
    // everywhere.
    const Rect area = GetNode().GetRect();
    const Color c = GetColor();
    for (const Rect& r : m_RectList) HoleShape::BuildRect(mesh, area, r, c);
    for (const Vec3& circle : m_CircleList) HoleShape::BuildCircle(mesh, area, circle, c);
    for (const RoundRect& r : m_RoundList)
        HoleShape::BuildRoundRect(mesh, area, {{r.rect_m_XMin, r.rect_m_YMin, r.rect_m_Width, r.rect_m_Height}, r.radius}, c);
}

// ---- Painted veil ---------------------------------------------------------------------------------

bool MaskView::IsClear(const Hole& hole, int i, int j) {
    const int cx = static_cast<int>(hole.center.x), cy = static_cast<int>(hole.center.y);
    // Halves are whole numbers and both edges count: width 10 around 50 clears pixels 45 to 55.
    const int hw = hole.width / 2, hh = hole.height / 2;
    if (i < cx - hw || i > cx + hw || j < cy - hh || j > cy + hh) return false;
    if (hole.roundRatio <= 0.f) return true;
    // The corner radius comes from the height alone: height 100 with ratio 0.2 gives 20.
    const int r = static_cast<int>(std::fabs(hole.height * hole.roundRatio));
    // These two bands, full width and full height, form a cross; only the four corner squares are
    // left for the circle test.
    if (j >= cy - hh + r && j <= cy + hh - r) return true;
    if (i >= cx - hw + r && i <= cx + hw - r) return true;
    // Offsets of the corner circles' centres. A hole of 200 by 100 with radius 20 has them 80 and
    // 30 from the middle; a pixel 95 and 45 away is then 15 and 15 from the nearest, and 450 is
    // not below 400, so it stays dark.
    const int ox = hw - r, oy = hh - r;
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            const float dx = static_cast<float>(i - (cx + sx * ox)), dy = static_cast<float>(j - (cy + sy * oy));
            if (dx * dx + dy * dy < static_cast<float>(r * r)) return true;
        }
    return false;
}

std::vector<uint8_t> MaskView::Paint(int w, int h, const Hole& hole) {
    // Premultiplied RGBA, rows from the bottom up: black everywhere (the raw image's colour gives
    // the 70%), transparent in the hole.
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4u, 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (!IsClear(hole, i, j)) pixels[(static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)) * 4u + 3u] = 255;
    return pixels;
}

Vec2 MaskView::ScreenOf(const Node& node) const {
    const Camera* camera = Camera::Main();
    return camera ? Vec2(camera->WorldToScreenPoint(node.WorldPosition())) : Vec2(node.WorldPosition());
}

void MaskView::ShowHole(Hole hole) {
    GetNode().SetActive(true);
    const int w = Screen::Width(), h = Screen::Height();
    std::vector<uint8_t> pixels = Paint(w, h, hole);
    // The texture is kept while the screen size stays the same and only its pixels are replaced; a
    // new size needs a new texture.
    if (!m_texture || m_texture->Width() != w || m_texture->Height() != h)
        m_texture = std::make_shared<Texture>(w, h, std::move(pixels), "MaskView");
    else m_texture->SetPixels(std::move(pixels));
    if (RawImage* image = bgImg.TryGet()) {
        image->texture = m_texture;
        // Set on each show, because a slow close leaves the alpha faded.
        image->SetColor(Color(0.f, 0.f, 0.f, kAlpha));
    }
}

void MaskView::Show() {
    const Node* holder = placeHolder1.TryGet();
    if (!holder) {
        ShowHole({});
        return;
    }
    const Vec2 size = holder->Size();
    // Sizes are laid out for 1280 by 1920 and scaled to the screen per axis, with a fifth more
    // width. On 640 by 960 a holder of 320 by 192 gives a hole of 192 by 96 with square corners.
    ShowHole({ScreenOf(*holder), static_cast<int>(size.x / 1280.f * Screen::Width() * 1.2f),
              static_cast<int>(size.y / 1920.f * Screen::Height()), 0.f});
}

void MaskView::ShowBlock(Vec2 pos) {
    // pos is used directly as the centre in screen pixels; a screen 1080 wide gives a square of
    // 120.
    const int side = Screen::Width() / 9;
    ShowHole({pos, side, side, 0.f});
}

// dx, dw and dh are screen pixels applied after scaling. A positive dx moves the hole to the left,
// and dw and dh widen it around its centre.
void MaskView::ShowArea(Node& t, float dx, float dw, float dh) {
    const Vec2 size = t.Size();
    ShowHole({ScreenOf(t) - Vec2(dx, 0.f), static_cast<int>(size.x / 1280.f * Screen::Width() + dw),
              static_cast<int>(size.y / 1920.f * Screen::Height() + dh), 0.2f});
}

// As ShowArea, but for sizes laid out for 720 by 1440: a width of 360 becomes 540 on a screen 1080
// wide.
void MaskView::ShowArea720(Node& t, float dx, float dw, float dh) {
    const Vec2 size = t.Size();
    ShowHole({ScreenOf(t) - Vec2(dx, 0.f), static_cast<int>(size.x / 720.f * Screen::Width() + dw),
              static_cast<int>(size.y / 1440.f * Screen::Height() + dh), 0.2f});
}

void MaskView::ShowAreaForPlay(Node& t) {
    const Vec2 size = t.Size();
    const float w = size.x / 1280.f * Screen::Width();
    // Clears the left two thirds of the node: with w 300 the centre moves 50 to the left and the
    // hole is 200 wide, from 150 left of the node's position to 50 right of it.
    ShowHole({ScreenOf(t) - Vec2(w / 6.f, 0.f), static_cast<int>(2.f * w / 3.f), static_cast<int>(size.y / 1920.f * Screen::Height() * 1.5f),
              0.2f});
}

// A fast close hides the node at once; a slow one returns immediately and leaves it active until
// the fade has ended.
void MaskView::Close(bool closeSlow) {
    if (!closeSlow) {
        GetNode().SetActive(false);
        return;
    }
    StartRoutine(FadeOut(Ref<MaskView>(*this)));
}

Routine MaskView::FadeOut(Ref<MaskView> self) {
    float elapsed = 0.f;
    while (elapsed < kFadeSeconds) {
        // Looked up again after every wait, since the view may be destroyed between frames; the
        // routine then just ends.
        MaskView* view = self.TryGet();
        if (!view) co_return;
        if (RawImage* image = view->bgImg.TryGet()) image->SetColor(Color(0.f, 0.f, 0.f, kAlpha * (1.f - elapsed / kFadeSeconds)));
        co_await NextFrame();
        // Unscaled time, so the fade also runs while game time is slowed or stopped. The alpha
        // falls in a straight line and is half of kAlpha at half the time.
        elapsed += Clock::Instance().UnscaledDeltaTime();
    }
    if (MaskView* view = self.TryGet()) view->GetNode().SetActive(false);
}

} // namespace brindle
