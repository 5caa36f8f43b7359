// The album dialogs' photo book: papers whose pages turn with a page curl. The player drags a
// page corner across the spread, or the book turns pages by itself (a fixed pace, or a counted
// run). The book works in its panel's 2D coordinates, clips the turning page with a rotated mask,
// shades the turning and the still pages, and reports every completed turn.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class Image;

namespace PhotoBook {

enum class FlipMode : int { RightToLeft = 0, LeftToRight = 1 };

// One leaf: its front shows on the right while it is current, its back on the left once turned.
struct Paper {
    Ref<Node> Front;
    Ref<Node> Back;
};

class PageBook : public Component {
public:
    static constexpr float kReturnDistance = 100.f;   // released this close to its corner, a page falls back
    static constexpr float kReleaseSeconds = 0.3f;
    static constexpr float kCornerReach = 0.98f;
    static constexpr float kFollowRate = 10.f;

    std::string_view TypeName() const override { return "PageBook"; }

    Ref<Node> canvas;
    Ref<Node> BookPanel;
    Ref<Image> ClippingPlane, Shadow, LeftPageShadow, RightPageShadow, ShadowLTR;
    Ref<Node> LeftPageTransform, RightPageTransform;
    bool interactable = true;
    bool enableShadowEffect = true;
    bool hasTransparentPages = true;
    int currentPaper = 0;
    std::vector<Paper> papers;
    std::function<void()> OnFlip;
    std::function<void(int)> OnFlipByUser;
    int StartFlippingPaper = 0;
    int EndFlippingPaper = 1;
    Ref<Image> Left, Right;
    FlipMode mode = FlipMode::RightToLeft;
    bool pageDragging = false, tweening = false;
    float radius1 = 0.f, radius2 = 0.f;
    Vec3 sb{0.f}, st{0.f}, c{0.f}, ebr{0.f}, ebl{0.f}, f{0.f};

    int CurrentPaper() const { return currentPaper; }
    void SetCurrentPaper(int value);
    // A page is on its way over: held by the player, falling after the release, or turned by the
    // book itself. One turn at a time: another starts only once this one has landed.
    bool Turning() const;
    bool AutoTurning() const;

    void Init();
    void UpdatePages();
    void CalcCurlCriticalPoints();
    void OnMouseDragRightPage();
    void OnMouseDragLeftPage();
    void OnMouseRelease();
    void DragRightPageToPoint(Vec3 point);
    void DragLeftPageToPoint(Vec3 point);
    void UpdateBookRTLToPoint(Vec3 followLocation);
    void UpdateBookLTRToPoint(Vec3 followLocation);
    void ReleasePage();
    void TweenForward();
    void TweenBack();
    void TweenUpdate(Vec3 follow);
    void Flip();
    void UpdateBook();
    Vec3 Calc_C_Position(Vec3 followLocation);
    float Calc_T0_T1_Angle(Vec3 cPoint, Vec3 bookCorner, Vec3& t1) const;
    float normalizeT1X(float t1, Vec3 corner, Vec3 spineBottom) const;
    Vec3 transformPoint(Vec3 global) const;
    Vec3 transformPointMousePosition(Vec2 mouseScreenPos) const;
    Vec3 EndBottomLeft() const { return ebl; }
    Vec3 EndBottomRight() const { return ebr; }
    float Height() const;

    // The page content of a paper's front page (of type T), or null past the ends.
    template <class T> T* GetPagerContent(int pageIdx) const;
    template <class T> T* GetNextPagerContent(int pageIdx) const { return GetPagerContent<T>(pageIdx + 1); }
    template <class T> T* GetLastPagerContent(int pageIdx) const { return GetPagerContent<T>(pageIdx - 1); }
    // Every page content holding a render texture lets it go.
    void ReleasePagerRenderTexture();

protected:
    void Update() override;

private:
    void Place(Node& node, Vec3 panelPoint, float zDegrees) const;
    Vec3 m_tweenFrom{0.f}, m_tweenTo{0.f};
    float m_tweenElapsed = 0.f;
    bool m_tweenWorking = false;
    std::function<void()> m_tweenFinish;
};

// Turns the book's pages by itself: at a fixed pace, or a counted run with a completion.
class AutoFlip : public Component {
public:
    static constexpr float kRunFlipSeconds = 0.45f;
    std::string_view TypeName() const override { return "AutoFlip"; }

    Ref<PageBook> ControledBook;
    FlipMode Mode = FlipMode::RightToLeft;
    float PageFlipTime = 1.f;
    float DelayBeforeStart = 0.f;
    float TimeBetweenPages = 5.f;
    bool AutoStartFlip = true;
    int pageSound = 0;
    bool flippingStarted = false;
    bool isPageFlipping = false;
    float elapsedTime = 0.f;
    float nextPageCountDown = 0.f;
    std::function<void(int)> OnFlipCallback, OnPreFlipCallback;
    bool isAutoOpenflip = false;
    int autoOpenFlipCount = 0;
    std::function<void()> OnStartOpenFlippingCompleted;

    void FlipRightPage();
    void FlipLeftPage();
    void StartFlipping();
    void StartOpenFlipping(int flipCount);
    void StartCloseFlipping();
    void StartFlipping(int flipCount, std::function<void()> completed);

protected:
    void OnStart() override;
    void Update() override;

private:
    void Turn(FlipMode mode, int preFlipPaper);
};

// Moves a turn's corner along a parabola over the given time, then completes the flip.
class PageFlipper : public Component {
public:
    std::string_view TypeName() const override { return "PageFlipper"; }
    float duration = 0.f;
    Ref<PageBook> book;
    bool isFlipping = false;
    std::function<void()> finish;
    float elapsedTime = 0.f;
    float xc = 0.f, pageWidth = 0.f, pageHeight = 0.f;
    FlipMode flipMode = FlipMode::RightToLeft;

    static void FlipPage(PageBook& book, float duration, FlipMode mode, std::function<void()> onComplete);

protected:
    void Update() override;

private:
    Vec3 CornerAt(float x) const;
};

// The pointer areas of the book's two pages: a press starts a drag of that side, a release ends it.
class PageBookHotspot : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string_view TypeName() const override { return "PageBookHotspot"; }
    Ref<PageBook> book;
    bool rightPage = true;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

// The eased value of a release: start - (end - start) * t * (t - 2), t the elapsed share.
float QuadOut(float start, float end, float duration, float elapsedTime);
Vec3 QuadOut(Vec3 start, Vec3 end, float duration, float elapsedTime);

class BookUtility {
public:
    static void HidePage(Node& page);
    static void ShowPage(Node& page, float alpha);
    static void CopyTransform(const Node& from, Node& to);
    // Instantiates a front and a back page per item under the book, hands each front its item,
    // and makes the book's papers of them; the last paper can only be turned to.
    template <class Content, class Item>
    static void GenPapers(PageBook& book, const Node& frontTemplate, const Node& backTemplate, const std::vector<Item>& datas);
    // The first paper whose front page shows the set; -1 when none.
    static int GetPaperIndexByData(const PageBook& book, int setId);
    // Builds a fresh book from its template under `parent` (anything there before is destroyed),
    // points its page turner at it and hands both back. Null when the template lacks either.
    static PageBook* OpenBook(Node* parent, const Node* bookTemplate, Ref<PageBook>& book, Ref<AutoFlip>& flip);
    // An album's shown name: its dictionary text, or the row's own name when it has no key.
    static std::string AlbumTitle(int nameLocalId, const std::string& name);

private:
    static Node& NewPage(PageBook& book, const Node& pageTemplate);
};

template <class T> T* PageBook::GetPagerContent(int pageIdx) const {
    if (pageIdx < 0 || pageIdx >= static_cast<int>(papers.size())) return nullptr;
    Node* front = papers[static_cast<std::size_t>(pageIdx)].Front.TryGet();
    return front ? front->GetComponent<T>() : nullptr;
}

template <class Content, class Item>
void BookUtility::GenPapers(PageBook& book, const Node& frontTemplate, const Node& backTemplate, const std::vector<Item>& datas) {
    std::vector<Paper> papers;
    const int n = static_cast<int>(datas.size());
    for (int idx = 0; idx < n; ++idx) {
        Node& front = NewPage(book, frontTemplate);
        Node& back = NewPage(book, backTemplate);
        if (Content* content = front.GetComponent<Content>())
            content->SetData(datas[static_cast<std::size_t>(idx)], idx != 0, idx != n - 1, idx, n);
        papers.push_back(Paper{Ref<Node>(front), Ref<Node>(back)});
    }
    book.papers = std::move(papers);
    book.EndFlippingPaper = n - 2;
}

} // namespace PhotoBook
} // namespace brindle
