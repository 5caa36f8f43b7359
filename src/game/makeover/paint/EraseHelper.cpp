/*
 * Decides when a paint target counts as done while a tool works on it, and runs the attached
 * completion at most once. AttachTool copies the paint row's settings, hooks the tool's drag
 * callbacks and schedules the sample grid; from then on Update passes the pen tip to PenUpdate on
 * each frame the tool is enabled. Progress lives in erasePoints for coverage and in touchedTime
 * for timed rows, and CheckCompleted reads one of the two by completeType. A drag end finishes the
 * target or, if the row asks for it, clears that progress. An interrupt drops the completion and
 * runs the interrupt callback instead.
 */
#include "game/makeover/paint/EraseHelper.h"

#include "game/core/EventManager.h"
#include "game/makeover/paint/EraseTool.h"
#include "game/makeover/rig/HeroAutoDress.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRSkinPaintInfo.h"

#include "engine/object/Fields.h"
#include "engine/rig/RigRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/PaintSurface.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(EraseHelper, "EraseHelper", [](FieldList<EraseHelper>&) {});

namespace {
// The brush layer only stroke cameras see.
constexpr int kBrushLayer = 31;

struct Area {
    Vec2 center{0.f};
    Vec2 size{0.f};
};
// World-space box of the drawn picture, as centre and full size. A 200 pixel wide sprite at 100
// pixels per unit and scale 2 is 4 units wide; with its pivot at the left edge (0) the centre lies
// 0.5 * 4 = 2 units right of the node. Without a sprite the size is zero, which InOval then treats
// as never hit.
Area WorldArea(const SpriteRenderer& renderer) {
    const Sprite* sprite = renderer.GetSprite().get();
    if (!sprite) return {};
    const float ppu = sprite->pixelsPerUnit > 0.f ? sprite->pixelsPerUnit : 100.f;
    const Vec3 scale = renderer.GetNode().LossyScale();
    const Vec2 size(sprite->pixelRect.width / ppu * std::abs(scale.x), sprite->pixelRect.height / ppu * std::abs(scale.y));
    const Vec2 offset((0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y);
    const Vec3 at = renderer.GetNode().WorldPosition();
    return {Vec2(at.x, at.y) + offset, size};
}
// u and v run from 0 up to but not including 1 across the sprite's rectangle in its texture. A
// texture that keeps no readable pixels counts as opaque, so the whole grid is sampled.
float AlphaAt(const Sprite& sprite, float u, float v) {
    if (!sprite.texture || sprite.texture->Pixels().empty()) return 1.f;
    const int x = static_cast<int>(sprite.pixelRect.x + u * sprite.pixelRect.width);
    const int y = static_cast<int>(sprite.pixelRect.y + v * sprite.pixelRect.height);
    return sprite.texture->TexelAt(x, y).a;
}
} // namespace

void EraseHelper::OnCreate() {
    if (SpriteRenderer* renderer = GetNode().GetComponent<SpriteRenderer>()) sprRender = Ref<SpriteRenderer>(*renderer);
    // This listener stays for the component's whole life, so an interrupt clears the mask picture
    // even when no tool is attached. AttachTool adds a second listener that lasts only as long as
    // the attachment.
    EventManager::Instance().AddEventListener(Constant::Event::ChangeTaskInterrupt, EventDelegate::Bind(*this, &EraseHelper::OnInterrupted4Spr));
}

void EraseHelper::OnDestroy() {
    EventManager::Instance().RemoveEventListener(Constant::Event::ChangeTaskInterrupt, EventDelegate::Bind(*this, &EraseHelper::OnInterrupted4Spr));
    if (m_listening)
        EventManager::Instance().RemoveEventListener(Constant::Event::ChangeTaskInterrupt, EventDelegate::Bind(*this, &EraseHelper::OnInterrupted));
}

PaintSurface* EraseHelper::Surface() { return GetNode().GetComponent<PaintSurface>(); }

void EraseHelper::AttachTool(EraseTool& t, const DRSkinPaintInfo& paint, SpriteRenderer* calcSpr, HeroDressProgress* dressProgress,
                             Camera*, std::function<void()> complete, std::function<void()> interrupt) {
    tool = Ref<EraseTool>(t);
    t.offsetX = paint.PaintToolOffsetX();
    t.offsetY = paint.PaintToolOffsetY();
    t.width = paint.PaintToolWidth();
    m_brushWidth = t.width;
    sampleNumW = paint.SampleNumW();
    sampleH = paint.SampleH();
    completeType = paint.CompleteType();
    // Rows completed by coverage get kNoTime, a limit no touch time reaches in practice.
    completeTime = completeType == kTimeCompletion ? paint.PaintCompleteTime() : kNoTime;
    completePercent = paint.PaintPercent();
    checkOnTime = paint.CheckOnTime();
    resetIfNoComplete = paint.ResetIfNoComplete();
    // One completion per attachment: the pen update and a drag end may both find the target done.
    m_attachedOnce = std::make_shared<bool>(false);
    // The callback holds its own reference to the flag, so a later attachment, which makes a new
    // flag, cannot re-arm a completion handed out earlier.
    auto once = m_attachedOnce;
    onComplete = [once, complete] {
        if (*once) return;
        *once = true;
        if (complete) complete();
    };
    OnInterrupt = std::move(interrupt);
    progress = dressProgress ? Ref<HeroDressProgress>(*dressProgress) : Ref<HeroDressProgress>();
    calcRender = calcSpr ? Ref<SpriteRenderer>(*calcSpr) : Ref<SpriteRenderer>();
    t.AttachEraseMask(*this);
    toolIdleAnim = paint.PaintToolIdleAnim();
    toolDragAnim = paint.PaintToolDragAnim();
    toolEnableRotate = paint.EnableRotate();
    // Each mask gets its own stroke texture and its own copy of the erase material.
    if (sprRender.IsValid() && sprRender->GetSprite() && !Surface()) GetNode().AddComponent<PaintSurface>().Setup(m_brushWidth, kBrushLayer);
    ResetRTCamera();
    touchedTime = 0.f;
    penTick = PEN_TICK;
    HideBar();
    m_beginHandle = t.OnDragBegin.Add(*this, [this] { DragBegin(); });
    m_endHandle = t.OnDragEnd.Add(*this, [this] { DragEnd(); });
    samplePoints.clear();
    erasePoints.clear();
    // The grid is measured at the end of the frame, from where the picture stands then. Until that
    // happens samplePoints is empty and CheckCompleted answers false for coverage rows.
    StartRoutine(RebuildGrid(), "grid");
    // Guards against registering the interrupt listener twice when a tool is attached while
    // another attachment still listens.
    if (!m_listening) {
        m_listening = true;
        EventManager::Instance().AddEventListener(Constant::Event::ChangeTaskInterrupt, EventDelegate::Bind(*this, &EraseHelper::OnInterrupted));
    }
}

Routine EraseHelper::RebuildGrid() {
    co_await EndOfFrame();
    GenSamplePoints();
}

// Puts the tool back to rest only if this mask is not in the middle of a drag: a tool without a
// rig is set upright, one with a rig returns to its idle animation. The idle goes straight to the
// rig, so PlayAnim's dropping of overlapping animations does not apply here.
void EraseHelper::DetachTool() {
    EraseTool* t = tool.TryGet();
    if (t) {
        if (!isDraging && !t->toolSkel.IsValid()) t->GetNode().SetLocalEuler(Vec3(0.f));
        else if (!isDraging && !toolIdleAnim.empty())
            if (RigRenderer* skel = t->toolSkel.TryGet()) skel->Play(toolIdleAnim, true);
        t->DetachEraseMask(*this);
        t->OnDragBegin.Remove(m_beginHandle);
        t->OnDragEnd.Remove(m_endHandle);
    }
    tool = Ref<EraseTool>();
    if (m_listening) {
        m_listening = false;
        EventManager::Instance().RemoveEventListener(Constant::Event::ChangeTaskInterrupt, EventDelegate::Bind(*this, &EraseHelper::OnInterrupted));
    }
}

// Ends the current stroke and also wipes what was painted; ResetPen alone keeps the painted
// strokes.
void EraseHelper::ResetRTCamera() {
    ResetPen();
    if (PaintSurface* surface = Surface()) surface->Wipe();
}

void EraseHelper::ResetPen() {
    if (PaintSurface* surface = Surface()) surface->EndStroke();
}

SpriteRenderer* EraseHelper::Sampled() const { return calcRender.IsValid() ? calcRender.TryGet() : sprRender.TryGet(); }

// x and y are half axes, not full widths. With x = 60 and y = 40, a point 30 to the side gives
// 0.25 and is inside, while one exactly 60 away gives 1 and is outside. The zero check avoids a
// division by zero.
bool EraseHelper::InOval(Vec2 point, Vec2 centerPoint, float x, float y) {
    if (x == 0.f || y == 0.f) return false;
    const float dx = (centerPoint.x - point.x) / x, dy = (centerPoint.y - point.y) / y;
    return dx * dx + dy * dy < 1.f;
}

void EraseHelper::GenSamplePoints() {
    samplePoints.clear();
    const SpriteRenderer* renderer = Sampled();
    const Sprite* sprite = renderer ? renderer->GetSprite().get() : nullptr;
    // Leaving the list empty here means a coverage target cannot complete, since CheckCompleted
    // refuses an empty grid.
    if (!renderer || !sprite || sampleNumW <= 0) return;
    const Area area = WorldArea(*renderer);
    const int n = sampleNumW;
    const float colStep = area.size.x / static_cast<float>(n);
    // Coverage uses the real row count; a target lower than two rows samples its centre line.
    const float rows = sampleH > 0.f ? area.size.y / sampleH : 0.f;
    std::vector<Vec2> grid;
    std::vector<bool> opaque;
    for (int i = 0; i < n; ++i) {
        // Columns start on the left edge and stop one step short of the right one: with n = 10, u
        // runs 0, 0.1 up to 0.9, which keeps AlphaAt inside the sprite's rectangle.
        const float x = area.center.x + (static_cast<float>(i) - n * 0.5f) * colStep;
        const float u = area.size.x > 0.f ? (x - (area.center.x - area.size.x * 0.5f)) / area.size.x : 0.f;
        if (rows < 2.f) {
            grid.emplace_back(x, area.center.y);
            opaque.push_back(AlphaAt(*sprite, u, 0.5f) > 0.f);
            continue;
        }
        // A picture 100 high with sampleH 30 has 3.33 rows, cut to 3; they lie at -50, -20 and 10
        // from the centre, so v is 0, 0.3 and 0.6.
        for (int j = 0; j < static_cast<int>(rows); ++j) {
            const float y = area.center.y + (static_cast<float>(j) - rows * 0.5f) * sampleH;
            const float v = (y - (area.center.y - area.size.y * 0.5f)) / area.size.y;
            grid.emplace_back(x, y);
            opaque.push_back(AlphaAt(*sprite, u, v) > 0.f);
        }
    }
    for (size_t k = 0; k < grid.size(); ++k)
        if (opaque[k]) samplePoints.push_back(grid[k]);
    if (samplePoints.empty()) samplePoints = grid;   // a fully clear picture samples the whole grid
}

// Tells whether the pen is in the oval around the picture's centre, whose half axes are the size
// times areaRatio: a 200 wide picture at 0.3 reaches 60 to each side.
bool EraseHelper::CheckPenPoint(Vec3 q) {
    const SpriteRenderer* renderer = Sampled();
    EraseTool* t = tool.TryGet();
    if (!renderer || !t) return false;
    const Area area = WorldArea(*renderer);
    const bool inside = InOval(Vec2(q.x, q.y), area.center, area.size.x * t->areaRatio, area.size.y * t->areaRatio);
    // A timed target ignores the first PEN_TICK seconds inside the oval, so a row of 2 seconds
    // needs about 2.5 in all. Leaving the oval pauses this countdown but does not restart it.
    if (inside && completeType == kTimeCompletion && penTick > 0.f) {
        penTick -= Clock::Instance().DeltaTime();
        return false;
    }
    return inside;
}

bool EraseHelper::CheckCompleted() const {
    if (completeType == kTimeCompletion) return touchedTime >= completeTime;
    if (samplePoints.empty()) return false;
    // With 100 sample points and completePercent 0.9, the 90th distinct point completes the
    // target.
    return static_cast<float>(erasePoints.size()) / static_cast<float>(samplePoints.size()) >= completePercent;
}

void EraseHelper::HideBar() {
    HeroDressProgress* bar = progress.TryGet();
    if (!bar) return;
    bar->GetNode().SetActive(false);
    // The fill is emptied as well, so the bar does not open at an old value next time.
    if (Image* fill = bar->progress.TryGet()) fill->SetFillAmount(0.f);
}

void EraseHelper::PenUpdate(Vec3 q, float delta) {
    EraseTool* t = tool.TryGet();
    if (!t) return;
    if (PaintSurface* surface = Surface()) surface->PaintTo(q);
    // Coverage: every sample point within the full brush width counts once.
    for (const Vec2& point : samplePoints) {
        // The pen reaches as far as the tool's full width on each side: at width 20 a point 19
        // away counts and one exactly 20 away does not.
        if (glm::length(point - Vec2(q.x, q.y)) >= t->width) continue;
        if (std::find(erasePoints.begin(), erasePoints.end(), point) == erasePoints.end()) erasePoints.push_back(point);
    }
    isTouched = CheckPenPoint(q);
    if (completeType == kTimeCompletion && isTouched) touchedTime += delta;
    // With checkOnTime off the stroke and its progress still build up, but only DragEnd tests for
    // completion.
    if (!checkOnTime) return;
    if (completeType == kTimeCompletion)
        if (HeroDressProgress* bar = progress.TryGet(); bar && isTouched && onComplete && touchedTime > 0.f) {
            bar->GetNode().SetActive(true);
            if (Image* fill = bar->progress.TryGet()) fill->SetFillAmount(std::min(1.f, touchedTime / completeTime));
        }
    if (onComplete && CheckCompleted()) {
        penTick = PEN_TICK;
        touchedTime = 0.f;
        HideBar();
        // The callback is moved out and the field cleared before the call, because it may attach a
        // tool again and set a new onComplete that must not be wiped afterwards.
        auto done = std::move(onComplete);
        onComplete = nullptr;
        done();
    }
}

void EraseHelper::Update() {
    EraseTool* t = tool.TryGet();
    if (!t || !t->EnableTool) {
        // EraseTool reads isTouched to drive its in-use effect, so a disabled tool must not leave
        // it set.
        isTouched = false;
        return;
    }
    PenUpdate(t->PenPoint(), Clock::Instance().DeltaTime());
}

void EraseHelper::DragBegin() {
    EraseTool* t = tool.TryGet();
    // A tool can be dragged before it is enabled; such a drag shows no effect and does not mark
    // this mask as dragged.
    if (!t || !t->EnableTool) return;
    // A tool with a drag animation dips first and tilts from its end (at once when it is dropped).
    if (t->toolSkel.IsValid() && !toolDragAnim.empty()) {
        // The animation may end after the tool is gone, so the callback keeps a checked reference
        // and a copy of the tilt setting.
        Ref<EraseTool> held(*t);
        const bool rotate = toolEnableRotate;
        t->PlayAnim(toolDragAnim, false, false, [held, rotate] {
            if (EraseTool* tool = held.TryGet()) tool->EnableRotate = rotate;
        });
    } else {
        t->EnableRotate = toolEnableRotate;
    }
    if (EraseFxHelper* fx = t->fxHelper.TryGet()) fx->ShowEffect(true);
    isDraging = true;
}

void EraseHelper::DragEnd() {
    EraseTool* t = tool.TryGet();
    if (!t || !t->EnableTool) return;
    if (EraseFxHelper* fx = t->fxHelper.TryGet()) fx->ShowEffect(false);
    isDraging = false;
    ResetPen();
    t->EnableRotate = false;
    if (!t->toolSkel.IsValid() || toolIdleAnim.empty()) t->GetNode().SetLocalEuler(Vec3(0.f));
    else t->PlayAnim(toolIdleAnim, true, false, nullptr);
    if (CheckCompleted()) {
        penTick = PEN_TICK;
        touchedTime = 0.f;
        if (onComplete) {
            auto done = std::move(onComplete);
            onComplete = nullptr;
            done();
        }
    } else if (resetIfNoComplete) {
        penTick = PEN_TICK;
        touchedTime = 0.f;
        ResetRTCamera();
        // The covered points must go together with the wiped strokes, or the next drag would start
        // with coverage that no longer shows.
        erasePoints.clear();
    }
}

void EraseHelper::OnInterrupted(const std::vector<std::any>&) {
    if (!OnInterrupt) return;
    penTick = PEN_TICK;
    touchedTime = 0.f;
    HideBar();
    auto interrupt = std::move(OnInterrupt);
    OnInterrupt = nullptr;
    // An interrupted target must not also report completion, so onComplete is dropped before the
    // interrupt callback runs. That callback comes last because it may attach or detach a tool.
    onComplete = nullptr;
    if (SpriteRenderer* renderer = sprRender.TryGet()) renderer->SetSprite(nullptr);
    interrupt();
}

void EraseHelper::OnInterrupted4Spr(const std::vector<std::any>&) {
    if (SpriteRenderer* renderer = sprRender.TryGet(); renderer && renderer->GetSprite()) renderer->SetSprite(nullptr);
}

} // namespace brindle
