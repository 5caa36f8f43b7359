/*
 * Turns the pages of a photo book by curling the moving paper along a fold line. A turn begins in
 * one of the two drag methods, moves as UpdateBookRTLToPoint or UpdateBookLTRToPoint follows a
 * point, and ends in Flip, or in TweenBack when the player lets go too early. That point comes
 * from the pointer, the release tween or PageFlipper, and Turning() keeps a second turn from
 * starting over the first. AutoFlip chains single turns into runs. Init must come before any turn,
 * since the geometry rests on the corner points it computes.
 */
#include "game/makeover/albums/PageBook.h"

#include "game/makeover/albums/PaperContent.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/SoundExtension.h"
#include "game/tables/rows/DRChangeSets.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "framework/GameFramework.h"

#include <algorithm>
#include <cmath>

namespace brindle {
namespace PhotoBook {

BRINDLE_REGISTER_COMPONENT(PageBook, "PageBook", [](FieldList<PageBook>& f) {
    using C = PageBook;
    f.Add("BookPanel", &C::BookPanel).Add("ClippingPlane", &C::ClippingPlane).Add("Shadow", &C::Shadow)
        .Add("LeftPageShadow", &C::LeftPageShadow).Add("RightPageShadow", &C::RightPageShadow).Add("ShadowLTR", &C::ShadowLTR)
        .Add("LeftPageTransform", &C::LeftPageTransform).Add("RightPageTransform", &C::RightPageTransform)
        .Add("interactable", &C::interactable).Add("enableShadowEffect", &C::enableShadowEffect)
        .Add("hasTransparentPages", &C::hasTransparentPages);
});
BRINDLE_REGISTER_COMPONENT(AutoFlip, "AutoFlip", [](FieldList<AutoFlip>& f) {
    using C = AutoFlip;
    f.Add("ControledBook", &C::ControledBook).Add("PageFlipTime", &C::PageFlipTime).Add("DelayBeforeStart", &C::DelayBeforeStart)
        .Add("TimeBetweenPages", &C::TimeBetweenPages).Add("AutoStartFlip", &C::AutoStartFlip).Add("pageSound", &C::pageSound);
});
// It has no fields to load: FlipPage adds the component to the book on the first automatic turn
// and fills it in for each one.
BRINDLE_REGISTER_COMPONENT(PageFlipper, "PageFlipper", [](FieldList<PageFlipper>&) {});
BRINDLE_REGISTER_COMPONENT(PageBookHotspot, "PageBookHotspot", [](FieldList<PageBookHotspot>& f) {
    f.Add("book", &PageBookHotspot::book).Add("rightPage", &PageBookHotspot::rightPage);
});

namespace {

constexpr float kDegrees = 180.f / 3.14159265358979f;

// Both helpers leave z out, since the curl is worked out flat in the panel's plane.
float Distance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.y - b.y)); }
float Angle(Vec3 from, Vec3 to) { return std::atan2(to.y - from.y, to.x - from.x); }

Image* PageImage(const Ref<Node>& page) {
    Node* node = page.TryGet();
    return node ? node->GetComponent<Image>() : nullptr;
}

void ShowImage(Image* image, bool on) {
    if (image) image->GetNode().SetActive(on);
}

} // namespace

float QuadOut(float start, float end, float duration, float elapsedTime) {
    // Returning the end value here makes the last frame land exactly, and a duration of 0 is not
    // divided by.
    if (elapsedTime >= duration) return end;
    const float t = elapsedTime / duration;
    // Fast at first, slow at the end: from 0 to 100, half the time gives 0 + 100 * 0.5 * 1.5 = 75.
    return start - (end - start) * t * (t - 2.f);
}

Vec3 QuadOut(Vec3 start, Vec3 end, float duration, float elapsedTime) {
    return {QuadOut(start.x, end.x, duration, elapsedTime), QuadOut(start.y, end.y, duration, elapsedTime),
            QuadOut(start.z, end.z, duration, elapsedTime)};
}

// ---- Book --------------------------------------------------------------------------------------

void PageBook::SetCurrentPaper(int value) {
    if (value == currentPaper) return;
    // One past the last flippable paper is allowed, as it stands for the book with that paper
    // already turned over.
    currentPaper = std::clamp(value, StartFlippingPaper, EndFlippingPaper + 1);
    UpdatePages();
}

bool PageBook::AutoTurning() const {
    // The flipper sits on the book's own node, and is missing until the first automatic turn.
    const PageFlipper* flipper = GetNode().GetComponent<PageFlipper>();
    return flipper && flipper->isFlipping;
}

// Covers the three ways a page can be in the air: held by the player, gliding after release, or
// moved by PageFlipper. New turns must ask this first, since they all share Left, Right, f and c.
bool PageBook::Turning() const { return pageDragging || tweening || AutoTurning(); }

float PageBook::Height() const {
    const Node* panel = BookPanel.TryGet();
    return panel ? panel->Size().y : 0.f;
}

void PageBook::Init() {
    Node* outer = nullptr;
    // The walk does not stop at the first canvas, so the outermost one wins.
    for (Node* n = GetNode().Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) outer = n;
    if (outer) canvas = Ref<Node>(*outer);
    else Log::Error("Book Must be a child to canvas diectly or indirectly");
    UpdatePages();
    CalcCurlCriticalPoints();
    const Node* panel = BookPanel.TryGet();
    if (!panel) return;
    const float w = panel->Size().x / 2.f, h = panel->Size().y;
    // Large enough to cover a page at whatever angle the fold takes. With pages of 300 by 400 it
    // is 1000 by 1200.
    if (Image* clip = ClippingPlane.TryGet()) clip->GetNode().SetSizeDelta({2.f * w + h, 3.f * h});
    const float d = std::sqrt(w * w + h * h);
    // A fold can be as long as the page's diagonal, so the shadow strip gets that length plus half
    // a page width below its pivot. For 300 by 400 pages: d = 500, s = 650, and the pivot lies 150
    // up, at 150 / 650 = 0.23.
    const float s = w / 2.f + d;
    auto shape = [&](const Ref<Image>& image, float pivotX) {
        if (Image* shadow = image.TryGet()) {
            shadow->GetNode().SetSizeDelta({w, s});
            shadow->GetNode().SetPivot({pivotX, (w / 2.f) / s});
        }
    };
    shape(Shadow, 1.f);
    shape(LeftPageShadow, 1.f);
    shape(ShadowLTR, 0.f);
    shape(RightPageShadow, 0.f);
}

// Points are relative to the panel's centre. On a 600 by 400 panel, the size used in the examples
// below, the spine runs from sb (0, -200) to st (0, 200) and the outer bottom corners are ebr
// (300, -200) and ebl (-300, -200).
void PageBook::CalcCurlCriticalPoints() {
    const Node* panel = BookPanel.TryGet();
    const Vec2 size = panel ? panel->Size() : Vec2(0.f);
    const float W = size.x, H = size.y;
    sb = {0.f, -H / 2.f, 0.f};
    ebr = {W / 2.f, -H / 2.f, 0.f};
    ebl = {-W / 2.f, -H / 2.f, 0.f};
    st = {0.f, H / 2.f, 0.f};
    // The page's width, here 300: the farthest its bottom corner can get from the foot of the
    // spine.
    radius1 = Distance(sb, ebr);
    const float w = W / 2.f;
    // The page's diagonal, here 500: the farthest the same corner can get from the top of the
    // spine.
    radius2 = std::sqrt(w * w + H * H);
}

void PageBook::Place(Node& node, Vec3 panelPoint, float zDegrees) const {
    const Node* panel = BookPanel.TryGet();
    if (!panel) return;
    // The position is given in the world but the angle is relative to the node's parent. Callers
    // must therefore set the parent first and take the parent's own angle off.
    node.SetWorldPosition(panel->TransformPoint(panelPoint));
    node.SetLocalEuler({0.f, 0.f, zDegrees});
}

void PageBook::UpdatePages() {
    Node* panel = BookPanel.TryGet();
    if (!panel) return;
    // The paper whose back lies flat on the left. At rest with currentPaper 2 that is paper 1.
    // While a page is in the air the moving paper is currentPaper - 1, so the left side shows the
    // one before it: turning paper 2 forward makes currentPaper 3 and leaves the back of paper 1
    // in place.
    const int prev = pageDragging ? currentPaper - 2 : currentPaper - 1;
    const int count = static_cast<int>(papers.size());
    for (const Paper& paper : papers)
        for (Node* page : {paper.Front.TryGet(), paper.Back.TryGet()})
            if (page) {
                // Everything is hidden and brought back under the panel first, which also takes
                // pages out of the clipping plane after a turn. The code below then shows just
                // what the current state needs.
                BookUtility::HidePage(*page);
                page->SetParent(panel, true);
            }
    auto placeLike = [](Node& page, const Ref<Node>& where) {
        if (const Node* w = where.TryGet()) BookUtility::CopyTransform(*w, page);
    };
    // Pages that can be seen through need the whole stack under them, not just the top one.
    if (hasTransparentPages) {
        for (int i = 0; i <= prev && i < count; ++i)
            if (Node* back = papers[static_cast<std::size_t>(i)].Back.TryGet()) {
                BookUtility::ShowPage(*back, 1.f);
                // Backs pile up in paper order, so the last one turned lies on top.
                back->SetSiblingIndex(i);
                placeLike(*back, LeftPageTransform);
            }
        // Fronts go above the backs and are added from the last paper down, which leaves
        // currentPaper on top. With 4 papers and currentPaper 2, backs 0 and 1 take places 0 and
        // 1, front 3 takes 2 and front 2 takes 3.
        int sibling = prev + 1;
        for (int i = count - 1; i >= std::max(0, currentPaper); --i)
            if (Node* front = papers[static_cast<std::size_t>(i)].Front.TryGet()) {
                BookUtility::ShowPage(*front, 1.f);
                front->SetSiblingIndex(std::max(0, sibling++));
                placeLike(*front, RightPageTransform);
            }
    } else {
        if (prev >= 0 && prev < count)
            if (Node* back = papers[static_cast<std::size_t>(prev)].Back.TryGet()) {
                BookUtility::ShowPage(*back, 0.f);
                placeLike(*back, LeftPageTransform);
            }
        if (currentPaper >= 0 && currentPaper < count)
            if (Node* front = papers[static_cast<std::size_t>(currentPaper)].Front.TryGet()) {
                BookUtility::ShowPage(*front, 1.f);
                front->SetSiblingIndex(std::max(0, prev - currentPaper + count));
                placeLike(*front, RightPageTransform);
            }
    }
    auto attachShadow = [&](const Ref<Image>& shadow, Node* page) {
        Image* image = shadow.TryGet();
        if (!image) return;
        if (enableShadowEffect && page) {
            image->GetNode().SetActive(true);
            image->GetNode().SetParent(page, true);
            image->GetNode().SetAnchoredPosition({0.f, 0.f});
            image->GetNode().SetLocalEuler({0.f, 0.f, 0.f});
        } else {
            image->GetNode().SetActive(false);
            // With no page on that side the shadow goes back to the panel, so it does not stay a
            // child of a page it no longer belongs to.
            image->GetNode().SetParent(panel, true);
        }
    };
    attachShadow(LeftPageShadow, prev >= 0 && prev < count ? papers[static_cast<std::size_t>(prev)].Back.TryGet() : nullptr);
    attachShadow(RightPageShadow,
                 currentPaper >= 0 && currentPaper < count ? papers[static_cast<std::size_t>(currentPaper)].Front.TryGet() : nullptr);
}

void PageBook::OnMouseDragRightPage() {
    // A press during any other turn is ignored, so it cannot take over that turn's page.
    if (interactable && !Turning()) DragRightPageToPoint(transformPointMousePosition(Input::Instance().PointerPosition()));
}

void PageBook::OnMouseDragLeftPage() {
    if (interactable && !Turning()) DragLeftPageToPoint(transformPointMousePosition(Input::Instance().PointerPosition()));
}

void PageBook::OnMouseRelease() {
    // An automatic turn's page is not the player's to let go.
    if (interactable && !AutoTurning()) ReleasePage();
}

void PageBook::DragRightPageToPoint(Vec3 point) {
    // Both limits count: the range set for flipping and the papers really present. Past this check
    // papers[currentPaper - 1] is valid after the step below.
    if (currentPaper > EndFlippingPaper || currentPaper >= static_cast<int>(papers.size())) return;
    // Must be set before UpdatePages, which reads it to choose the left page. PageFlipper also
    // reads it to learn whether the turn was accepted.
    pageDragging = true;
    mode = FlipMode::RightToLeft;
    f = point;
    if (Image* clip = ClippingPlane.TryGet()) clip->GetNode().SetPivot({1.f, 0.35f});
    // A forward turn takes its step at the start and TweenBack undoes it, while a backward turn
    // takes its step in Flip. In both cases the moving paper is currentPaper - 1 for as long as
    // the page is in the air.
    currentPaper += 1;
    UpdatePages();
    const Paper& turning = papers[static_cast<std::size_t>(currentPaper - 1)];
    const Node* rightAt = RightPageTransform.TryGet();
    // Left and Right name roles in the turn: Left is the moving paper's front, being uncovered
    // from, and Right is its back, which follows the corner.
    if (Image* left = PageImage(turning.Front)) {
        Left = Ref<Image>(*left);
        BookUtility::ShowPage(left->GetNode(), 1.f);
        left->GetNode().SetPivot({0.f, 0.f});
        if (rightAt) left->GetNode().SetWorldPosition(rightAt->WorldPosition());
        left->GetNode().SetLocalEuler({0.f, 0.f, 0.f});
    }
    if (Image* right = PageImage(turning.Back)) {
        Right = Ref<Image>(*right);
        BookUtility::ShowPage(right->GetNode(), 1.f);
        if (rightAt) right->GetNode().SetWorldPosition(rightAt->WorldPosition());
        right->GetNode().SetLocalEuler({0.f, 0.f, 0.f});
    }
    if (enableShadowEffect) ShowImage(Shadow.TryGet(), true);
    ShowImage(ClippingPlane.TryGet(), true);
    // The first pose is set at once, so the page does not show flat and unclipped until the next
    // update.
    UpdateBookRTLToPoint(f);
}

void PageBook::DragLeftPageToPoint(Vec3 point) {
    // Nothing to turn back at the first flippable paper. Returning before pageDragging is set
    // tells PageFlipper that no turn began.
    if (currentPaper <= StartFlippingPaper || currentPaper - 1 >= static_cast<int>(papers.size())) return;
    pageDragging = true;
    mode = FlipMode::LeftToRight;
    f = point;
    // currentPaper has not moved, but pageDragging is already true, so the left side now shows the
    // back of currentPaper - 2 under the page being lifted.
    UpdatePages();
    if (Image* clip = ClippingPlane.TryGet()) clip->GetNode().SetPivot({0.f, 0.35f});
    const Paper& turning = papers[static_cast<std::size_t>(currentPaper - 1)];
    const Node* leftAt = LeftPageTransform.TryGet();
    if (Image* right = PageImage(turning.Back)) {
        Right = Ref<Image>(*right);
        BookUtility::ShowPage(right->GetNode(), 1.f);
        if (leftAt) right->GetNode().SetWorldPosition(leftAt->WorldPosition());
        right->GetNode().SetLocalEuler({0.f, 0.f, 0.f});
        right->GetNode().SetAsFirstSibling();
    }
    if (Image* left = PageImage(turning.Front)) {
        Left = Ref<Image>(*left);
        BookUtility::ShowPage(left->GetNode(), 1.f);
        left->GetNode().SetActive(true);
        left->GetNode().SetPivot({1.f, 0.f});
        if (leftAt) left->GetNode().SetWorldPosition(leftAt->WorldPosition());
        left->GetNode().SetLocalEuler({0.f, 0.f, 0.f});
    }
    if (enableShadowEffect) ShowImage(ShadowLTR.TryGet(), true);
    ShowImage(ClippingPlane.TryGet(), true);
    UpdateBookLTRToPoint(f);
}

Vec3 PageBook::Calc_C_Position(Vec3 followLocation) {
    f = followLocation;
    const float a = Angle(sb, f);
    // Paper does not stretch, so a point beyond the page's width from the foot of the spine is
    // pulled back onto that circle. A pointer at (400, -200) gives the corner (300, -200).
    Vec3 corner = Distance(f, sb) < radius1 ? f : sb + radius1 * Vec3(std::cos(a), std::sin(a), 0.f);
    const float b = Angle(st, corner);
    // The second limit, taken from the top of the spine, is applied to the corner already pulled
    // in. It bites when the corner is dragged below the book.
    if (Distance(corner, st) > radius2) corner = st + radius2 * Vec3(std::cos(b), std::sin(b), 0.f);
    corner.z = 0.f;
    return corner;
}

float PageBook::normalizeT1X(float t1, Vec3 corner, Vec3 spineBottom) const {
    // A fold cannot cross the spine, as the page is bound there. If the spine lies between the
    // book's corner and t1, t1 is moved onto it: corner 300 and t1 -20 give 0.
    const float lo = std::min(corner.x, t1), hi = std::max(corner.x, t1);
    return spineBottom.x > lo && spineBottom.x < hi ? spineBottom.x : t1;
}

float PageBook::Calc_T0_T1_Angle(Vec3 cPoint, Vec3 bookCorner, Vec3& t1) const {
    // The fold is the line halfway between the book's corner and where that corner has been
    // dragged, at right angles to the line joining them. t0 is its midpoint.
    const Vec3 t0 = (cPoint + bookCorner) / 2.f;
    const float dy = bookCorner.y - t0.y;
    const float dx = bookCorner.x - t0.x;
    const float alpha = std::atan2(dy, dx);
    // Where the fold meets the bottom edge. With the corner of ebr dragged to (100, -100): t0 =
    // (200, -150), dy = -50, dx = 100, so x = 200 - 50 * 0.5 = 175. That point is 125 from both
    // the old and the new corner, as a fold must be.
    const float x1 = normalizeT1X(t0.x - dy * std::tan(alpha), bookCorner, sb);
    t1 = {x1, sb.y, 0.f};
    // The direction from t0 to the bottom edge, in degrees; (-25, -50) in the same example gives
    // about -116.6.
    return std::atan2(t1.y - t0.y, t1.x - t0.x) * kDegrees;
}

void PageBook::UpdateBookRTLToPoint(Vec3 followLocation) {
    mode = FlipMode::RightToLeft;
    f = followLocation;
    Image* clip = ClippingPlane.TryGet();
    Image* left = Left.TryGet();
    Image* right = Right.TryGet();
    Node* panel = BookPanel.TryGet();
    if (!clip || !panel) return;
    if (enableShadowEffect) {
        if (Image* shadow = Shadow.TryGet()) {
            shadow->GetNode().SetParent(&clip->GetNode(), true);
            shadow->GetNode().SetLocalPosition(Vec3(0.f));
            shadow->GetNode().SetLocalEuler(Vec3(0.f));
        }
        if (Image* ltr = ShadowLTR.TryGet(); ltr && left) {
            ltr->GetNode().SetParent(&left->GetNode(), true);
            ltr->GetNode().SetAnchoredPosition({0.f, 0.f});
            ltr->GetNode().SetLocalEuler(Vec3(0.f));
            ltr->GetNode().SetActive(true);
        }
    }
    if (right) right->GetNode().SetParent(&clip->GetNode(), true);
    // The front leaves the clipping plane before that is moved and goes back in afterwards, so the
    // move does not carry it along and it stays flat on the book.
    if (left) left->GetNode().SetParent(panel, true);
    c = Calc_C_Position(f);
    Vec3 t1;
    float theta = Calc_T0_T1_Angle(c, ebr, t1);
    // When the corner is pulled below the bottom edge, the direction from t0 to t1 points up
    // instead of down. Half a turn gives the same line pointing down: a corner at (100, -300)
    // gives 116.6, which becomes -63.4.
    if (theta >= -90.f) theta -= 180.f;
    clip->GetNode().SetPivot({1.f, 0.35f});
    // The clipping plane stands on t1 and leans with the fold, upright when the fold is vertical.
    // At -116.6 degrees it is turned by -26.6.
    Place(clip->GetNode(), t1, theta + 90.f);
    if (Image* shadow = RightPageShadow.TryGet()) Place(shadow->GetNode(), t1, theta + 90.f);
    // The page must point from its corner to t1, but it is a child of the clipping plane, so that
    // angle is taken off. In the example the direction is -53.1, and -53.1 + 26.6 = -26.5 is set.
    if (right) Place(right->GetNode(), c, Angle(c, t1) * kDegrees - (theta + 90.f));
    if (left) {
        left->GetNode().SetParent(&clip->GetNode(), true);
        left->GetNode().SetAsFirstSibling();
    }
    if (Image* shadow = Shadow.TryGet(); shadow && right) shadow->GetNode().SetParent(&right->GetNode(), true);
}

// The mirror of the forward turn: the fold is measured from ebl, and the moving paper's front
// follows the corner while its back stays flat.
void PageBook::UpdateBookLTRToPoint(Vec3 followLocation) {
    mode = FlipMode::LeftToRight;
    f = followLocation;
    Image* clip = ClippingPlane.TryGet();
    Image* left = Left.TryGet();
    Image* right = Right.TryGet();
    Node* panel = BookPanel.TryGet();
    if (!clip || !panel) return;
    if (enableShadowEffect) {
        if (Image* ltr = ShadowLTR.TryGet()) {
            ltr->GetNode().SetParent(&clip->GetNode(), true);
            ltr->GetNode().SetLocalPosition(Vec3(0.f));
            ltr->GetNode().SetLocalEuler(Vec3(0.f));
        }
        if (Image* shadow = Shadow.TryGet(); shadow && right) {
            shadow->GetNode().SetParent(&right->GetNode(), true);
            shadow->GetNode().SetAnchoredPosition({0.f, 0.f});
            shadow->GetNode().SetLocalEuler(Vec3(0.f));
            shadow->GetNode().SetActive(true);
        }
    }
    if (left) left->GetNode().SetParent(&clip->GetNode(), true);
    if (right) right->GetNode().SetParent(panel, true);
    c = Calc_C_Position(f);
    Vec3 t1;
    float theta = Calc_T0_T1_Angle(c, ebl, t1);
    // Turns the fold to point up, whichever side of the bottom edge the corner is on. The corner
    // of ebl at (-100, -100) gives -63.4, then 116.6, and the clipping plane leans by 26.6, the
    // mirror of the forward case.
    if (theta < 0.f) theta += 180.f;
    Place(clip->GetNode(), t1, theta - 90.f);
    if (Image* shadow = LeftPageShadow.TryGet()) Place(shadow->GetNode(), t1, theta - 90.f);
    if (left) Place(left->GetNode(), c, Angle(c, t1) * kDegrees - 180.f - (theta - 90.f));
    if (right) {
        right->GetNode().SetParent(&clip->GetNode(), true);
        right->GetNode().SetAsFirstSibling();
    }
    if (Image* ltr = ShadowLTR.TryGet(); ltr && left) ltr->GetNode().SetParent(&left->GetNode(), true);
}

void PageBook::ReleasePage() {
    if (!pageDragging) return;
    pageDragging = false;
    // Measured from c, the corner as limited by the paper, and not from the pointer, which may be
    // far outside the book.
    const float fromCorner = mode == FlipMode::RightToLeft ? Distance(c, ebr) : Distance(c, ebl);
    if (fromCorner < kReturnDistance) TweenBack();
    else TweenForward();
}

void PageBook::TweenUpdate(Vec3 follow) {
    if (mode == FlipMode::RightToLeft) UpdateBookRTLToPoint(follow);
    else UpdateBookLTRToPoint(follow);
}

void PageBook::TweenForward() {
    tweening = true;
    // The glide starts from the followed point f, so it carries on from the pose on screen. Each
    // step passes through Calc_C_Position again, which keeps the corner within the paper's reach.
    m_tweenFrom = f;
    m_tweenTo = kCornerReach * (mode == FlipMode::RightToLeft ? ebl : ebr);
    m_tweenElapsed = 0.f;
    m_tweenWorking = true;
    const FlipMode turn = mode;
    m_tweenFinish = [this, turn] {
        // tweening is still true while OnFlip runs, so a listener there cannot start another turn.
        // OnFlipByUser comes after it is cleared, when the book is free again.
        Flip();
        tweening = false;
        if (auto onUser = OnFlipByUser) onUser(static_cast<int>(turn));
    };
}

void PageBook::TweenBack() {
    tweening = true;
    m_tweenFrom = f;
    m_tweenTo = kCornerReach * (mode == FlipMode::RightToLeft ? ebr : ebl);
    m_tweenElapsed = 0.f;
    m_tweenWorking = true;
    m_tweenFinish = [this] {
        // Undoes the step taken by DragRightPageToPoint; a backward turn has not stepped yet. The
        // open spread ends as it began, so neither callback is raised.
        if (mode == FlipMode::RightToLeft) currentPaper -= 1;
        Node* panel = BookPanel.TryGet();
        if (Image* left = Left.TryGet()) left->GetNode().SetParent(panel, true);
        if (Image* right = Right.TryGet()) right->GetNode().SetParent(panel, true);
        tweening = false;
        ShowImage(Shadow.TryGet(), false);
        ShowImage(ShadowLTR.TryGet(), false);
        ShowImage(ClippingPlane.TryGet(), false);
        UpdatePages();
    };
}

void PageBook::Flip() {
    pageDragging = false;
    if (mode == FlipMode::LeftToRight) currentPaper -= 1;
    Node* panel = BookPanel.TryGet();
    if (Image* left = Left.TryGet()) {
        left->GetNode().SetParent(panel, true);
        // A backward turn put the front's pivot at its right edge, so it is set back here for the
        // next use.
        left->GetNode().SetPivot({0.f, 0.f});
    }
    if (Image* right = Right.TryGet()) right->GetNode().SetParent(panel, true);
    // Needs pageDragging already false and currentPaper at its final value, since both decide
    // which pages are shown.
    UpdatePages();
    ShowImage(Shadow.TryGet(), false);
    ShowImage(ShadowLTR.TryGet(), false);
    ShowImage(ClippingPlane.TryGet(), false);
    // Called through a copy, so a listener may replace OnFlip while it runs.
    if (auto onFlip = OnFlip) onFlip();
}

void PageBook::UpdateBook() {
    const Vec3 pointer = transformPointMousePosition(Input::Instance().PointerPosition());
    // The corner closes part of the gap each frame, which makes it trail the pointer. The limit of
    // 1 keeps a long frame from throwing it past the pointer.
    const float share = std::clamp(Clock::Instance().DeltaTime() * kFollowRate, 0.f, 1.f);
    f = f + (pointer - f) * share;
    TweenUpdate(f);
}

void PageBook::Update() {
    // Pointer following waits while an automatic turn moves the corner.
    if (pageDragging && interactable && !AutoTurning()) UpdateBook();
    if (!m_tweenWorking) return;
    m_tweenElapsed += Clock::Instance().DeltaTime();
    TweenUpdate(QuadOut(m_tweenFrom, m_tweenTo, kReleaseSeconds, m_tweenElapsed));
    if (m_tweenElapsed >= kReleaseSeconds) {
        m_tweenWorking = false;
        // The finish step is moved out and the tween marked done before the call, so the step may
        // set up a new tween without having it wiped.
        if (auto finish = std::move(m_tweenFinish)) finish();
    }
}

Vec3 PageBook::transformPoint(Vec3 global) const {
    const Node* panel = BookPanel.TryGet();
    if (!panel) return Vec3(0.f);
    Vec3 local = panel->InverseTransformPoint(global);
    local.z = 0.f;
    return local;
}

Vec3 PageBook::transformPointMousePosition(Vec2 mouseScreenPos) const {
    const Node* panel = BookPanel.TryGet();
    Vec2 local(0.f);
    // If the pointer cannot be placed on the panel, the last followed point is used, so the page
    // stays where it is.
    if (!panel || !Canvas::ScreenPointToLocalPoint(*panel, mouseScreenPos, nullptr, local)) return f;
    return {local.x, local.y, 0.f};
}

void PageBook::ReleasePagerRenderTexture() {
    for (const Paper& paper : papers) {
        Node* front = paper.Front.TryGet();
        if (!front) continue;
        if (auto* page = front->GetComponent<PhotoPage>(); page && page->hasRT) page->ReleaseRenderTexture();
    }
}

// ---- Automatic turns ---------------------------------------------------------------------------

void AutoFlip::OnStart() {
    if (!ControledBook.IsValid())
        if (PageBook* book = GetNode().GetComponent<PageBook>()) ControledBook = Ref<PageBook>(*book);
    if (AutoStartFlip) StartFlipping();
}

void AutoFlip::StartFlipping() {
    flippingStarted = true;
    elapsedTime = 0.f;
    nextPageCountDown = 0.f;
}

void AutoFlip::StartOpenFlipping(int flipCount) {
    // Makes flipCount turns in the direction Mode already holds; from the first page, a count of 3
    // opens paper 3.
    autoOpenFlipCount = flipCount;
    isAutoOpenflip = true;
    PageFlipTime = kRunFlipSeconds;
    StartFlipping();
}

void AutoFlip::StartCloseFlipping() {
    // Not a counted run: it goes on until StartFlippingPaper is reached.
    Mode = FlipMode::LeftToRight;
    PageFlipTime = kRunFlipSeconds;
    StartFlipping();
}

void AutoFlip::StartFlipping(int flipCount, std::function<void()> completed) {
    // A run in progress wins: the request is dropped and completed is not called.
    if (flippingStarted) return;
    SetEnabled(true);
    isAutoOpenflip = true;
    // The sign gives the direction and the size the number of turns: -2 is two pages back. With 0
    // no page turns, and completed is called once the run finds nothing to do.
    if (flipCount < 0) {
        Mode = FlipMode::LeftToRight;
        flipCount = -flipCount;
    } else if (flipCount > 0) {
        Mode = FlipMode::RightToLeft;
    }
    OnStartOpenFlippingCompleted = std::move(completed);
    autoOpenFlipCount = flipCount;
    PageFlipTime = kRunFlipSeconds;
    flippingStarted = true;
    elapsedTime = 0.f;
    nextPageCountDown = 0.f;
}

void AutoFlip::Turn(FlipMode mode, int preFlipPaper) {
    PageBook* book = ControledBook.TryGet();
    if (!book) return;
    if (auto pre = OnPreFlipCallback) pre(preFlipPaper);
    // Set before FlipPage, because that may call the completion at once when no turn can start;
    // set afterwards, the flag would stay true for good.
    isPageFlipping = true;
    Ref<AutoFlip> self(*this);
    PageFlipper::FlipPage(*book, PageFlipTime, mode, [self] {
        AutoFlip* flip = self.TryGet();
        if (!flip) return;
        flip->isPageFlipping = false;
        PageBook* turned = flip->ControledBook.TryGet();
        if (auto after = flip->OnFlipCallback; after && turned) after(turned->currentPaper);
    });
}

void AutoFlip::FlipRightPage() {
    PageBook* book = ControledBook.TryGet();
    // isPageFlipping covers this component's own turn, and Turning() covers the player's drag and
    // its glide.
    if (isPageFlipping || !book || book->Turning()) return;
    if (book->currentPaper >= static_cast<int>(book->papers.size()) || book->currentPaper > book->EndFlippingPaper) return;
    if (pageSound > 0) SoundExtension::PlaySound(GameFramework::Instance().Sound(), pageSound);
    Turn(FlipMode::RightToLeft, book->currentPaper + 1);
}

void AutoFlip::FlipLeftPage() {
    PageBook* book = ControledBook.TryGet();
    if (isPageFlipping || !book || book->Turning() || book->currentPaper - 1 < 0) return;
    Turn(FlipMode::LeftToRight, book->currentPaper - 1);
}

void AutoFlip::Update() {
    if (!flippingStarted) return;
    const float dt = Clock::Instance().DeltaTime();
    elapsedTime += dt;
    if (elapsedTime <= DelayBeforeStart) return;
    // The count starts at 0, so the first turn comes one frame after the delay has passed.
    if (nextPageCountDown >= 0.f) {
        nextPageCountDown -= dt;
        return;
    }
    PageBook* book = ControledBook.TryGet();
    // The player's own turn lands first; the run goes on from the page it lands on.
    if (book && !isPageFlipping && book->Turning()) return;
    bool turn = false;
    if (book && !isPageFlipping) {
        // A counted run turns while its count lasts; the others turn until the end of the range in
        // their direction.
        if (isAutoOpenflip) turn = autoOpenFlipCount >= 1;
        else if (Mode == FlipMode::RightToLeft) turn = book->currentPaper <= book->EndFlippingPaper;
        else turn = book->currentPaper > book->StartFlippingPaper;
        // A counted run stops at the book's ends.
        if (turn && Mode == FlipMode::RightToLeft && book->currentPaper > book->EndFlippingPaper) turn = false;
        if (turn && Mode == FlipMode::LeftToRight && book->currentPaper <= book->StartFlippingPaper) turn = false;
    }
    if (turn) {
        Turn(Mode, Mode == FlipMode::RightToLeft ? book->currentPaper + 1 : book->currentPaper - 1);
        if (autoOpenFlipCount > 0) --autoOpenFlipCount;
    } else if (!isPageFlipping) {
        flippingStarted = false;
        SetEnabled(false);
        if (isAutoOpenflip) {
            // Counted runs set their own pace in PageFlipTime; one second is put back for later
            // single turns.
            PageFlipTime = 1.f;
            if (auto done = std::move(OnStartOpenFlippingCompleted)) done();
            isAutoOpenflip = false;
            autoOpenFlipCount = 0;
        }
    }
    // Also restarted while a page is still turning, so the next check comes a full period later.
    nextPageCountDown = PageFlipTime + TimeBetweenPages;
}

// ---- Flipper -----------------------------------------------------------------------------------

void PageFlipper::FlipPage(PageBook& book, float duration, FlipMode mode, std::function<void()> onComplete) {
    // A book already turning a page starts no second turn over it.
    if (book.Turning()) {
        if (onComplete) onComplete();
        return;
    }
    PageFlipper* flipper = book.GetNode().GetComponent<PageFlipper>();
    if (!flipper) flipper = &book.GetNode().AddComponent<PageFlipper>();
    flipper->SetEnabled(true);
    flipper->book = Ref<PageBook>(book);
    // Raised before the drag call below, so Turning() and the release check already treat the page
    // as an automatic one.
    flipper->isFlipping = true;
    flipper->duration = duration - Clock::Instance().DeltaTime();
    flipper->finish = std::move(onComplete);
    // On the 600 by 400 panel: xc = 0, pageWidth = 300 and pageHeight = 200, the distance from the
    // panel's centre down to its bottom edge.
    flipper->xc = (book.EndBottomLeft().x + book.EndBottomRight().x) / 2.f;
    flipper->pageWidth = (book.EndBottomRight().x - book.EndBottomLeft().x) / 2.f;
    flipper->pageHeight = std::abs(book.EndBottomRight().y);
    flipper->flipMode = mode;
    flipper->elapsedTime = 0.f;
    // Starts a little inside the book's corner: exactly on it, the corner and its goal would be
    // one point and there would be no fold line between them.
    if (mode == FlipMode::RightToLeft) book.DragRightPageToPoint(flipper->CornerAt(flipper->xc + 0.99f * flipper->pageWidth));
    else book.DragLeftPageToPoint(flipper->CornerAt(flipper->xc - 0.99f * flipper->pageWidth));
    // A turn that could not start finishes at once.
    if (!book.pageDragging) {
        // pageDragging is false here only if the drag method turned the request down at its range
        // check.
        flipper->isFlipping = false;
        if (auto done = std::move(flipper->finish)) done();
    }
}

Vec3 PageFlipper::CornerAt(float x) const {
    const float width2 = pageWidth * pageWidth;
    // An arch that touches the bottom edge at both outer corners and peaks over the spine at
    // mid-height: x = 300 gives -200, x = 150 gives -50, x = 0 gives 0.
    const float y = width2 > 0.f ? -(pageHeight / width2) * (x - xc) * (x - xc) : 0.f;
    return {x, y, 0.f};
}

void PageFlipper::Update() {
    if (!isFlipping) return;
    PageBook* target = book.TryGet();
    if (!target) {
        isFlipping = false;
        return;
    }
    elapsedTime += Clock::Instance().DeltaTime();
    if (elapsedTime < duration) {
        // Runs from +pageWidth to -pageWidth over the turn and is 0 halfway, with the corner above
        // the spine. Passing the test above means duration is positive, so the division holds.
        const float d = (1.f - 2.f * elapsedTime / duration) * pageWidth;
        if (flipMode == FlipMode::RightToLeft) target->UpdateBookRTLToPoint(CornerAt(xc + d));
        else target->UpdateBookLTRToPoint(CornerAt(xc - d));
        return;
    }
    // Flip runs while isFlipping is still true, so OnFlip listeners cannot start a turn; the
    // completion below runs after it is cleared and can.
    target->Flip();
    isFlipping = false;
    SetEnabled(false);
    if (auto done = std::move(finish)) done();
}

// ---- Pointer areas -----------------------------------------------------------------------------

void PageBookHotspot::OnPointerDown(PointerEventData&) {
    // This starts the drag only; PageBook::Update then follows the pointer by itself until the
    // release.
    if (PageBook* target = book.TryGet()) {
        if (rightPage) target->OnMouseDragRightPage();
        else target->OnMouseDragLeftPage();
    }
}

void PageBookHotspot::OnPointerUp(PointerEventData&) {
    if (PageBook* target = book.TryGet()) target->OnMouseRelease();
}

// ---- Helpers -----------------------------------------------------------------------------------

void BookUtility::HidePage(Node& page) {
    CanvasGroup* group = page.GetComponent<CanvasGroup>();
    if (!group) group = &page.AddComponent<CanvasGroup>();
    group->alpha = 0.f;
    // An unseen page must not catch presses meant for what lies beneath it.
    group->blocksRaycasts = false;
    page.SetAsFirstSibling();
}

void BookUtility::ShowPage(Node& page, float alpha) {
    CanvasGroup* group = page.GetComponent<CanvasGroup>();
    if (!group) group = &page.AddComponent<CanvasGroup>();
    group->alpha = alpha;
    group->blocksRaycasts = true;
}

void BookUtility::CopyTransform(const Node& from, Node& to) {
    to.SetWorldPosition(from.WorldPosition());
    // Rotation and scale are copied as local values, so the two nodes look alike only if their
    // parents are turned and scaled alike.
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
}

Node& BookUtility::NewPage(PageBook& book, const Node& pageTemplate) {
    // New pages start under the book's own node; UpdatePages moves them to BookPanel once they are
    // listed in papers.
    Node& page = Instantiate(pageTemplate, &book.GetNode());
    page.SetActive(true);
    return page;
}

int BookUtility::GetPaperIndexByData(const PageBook& book, int setId) {
    // The first match wins. Papers with other content or without data are passed over, and -1
    // means none was found.
    for (int i = 0; i < static_cast<int>(book.papers.size()); ++i)
        if (const PaperContent* page = book.GetPagerContent<PaperContent>(i); page && page->data && page->data->Id() == setId) return i;
    return -1;
}

PageBook* BookUtility::OpenBook(Node* parent, const Node* bookTemplate, Ref<PageBook>& book, Ref<AutoFlip>& flip) {
    if (!parent || !bookTemplate) return nullptr;
    // Clears what an earlier opening left under the parent, so two books do not lie over each
    // other.
    parent->DestroyChildren(true);
    Node& bookNode = Instantiate(*bookTemplate, parent);
    bookNode.SetActive(true);
    PageBook* made = bookNode.GetComponent<PageBook>();
    AutoFlip* turner = bookNode.GetComponent<AutoFlip>();
    // Both components are required; without them the caller's refs are left as they were.
    if (!made || !turner) return nullptr;
    book = Ref<PageBook>(*made);
    flip = Ref<AutoFlip>(*turner);
    // Set here so the turner can be used at once, before its OnStart has looked for a book.
    turner->ControledBook = book;
    return made;
}

std::string BookUtility::AlbumTitle(int nameLocalId, const std::string& name) {
    return nameLocalId >= 1 ? LocalizationUtils::GetString(std::to_string(nameLocalId), name) : name;
}

} // namespace PhotoBook
} // namespace brindle
