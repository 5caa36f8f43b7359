// Turns a horizontal scroll view into a carousel of full-width pages numbered from 1. The content
// glides to the selected page every frame; a drag longer than `limit` of a page turns it; with
// autoPlay it advances every autoPlaySeconds and loops. A view of two or more pages opens on page 2.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace brindle {

class ScrollRect;

class PageView2 : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    float smooting = 8.f;
    float limit = 0.3f;
    bool autoPlay = false;
    float autoPlaySeconds = 5.f;
    int totalPage = 0;
    int selectPage = 2;
    bool isDrag = false;
    float targetHorizontalPosition = 0.f;
    Vec2 rectSize{0.f};
    float count = 0.f;

    bool interactable() const { return m_interactable; }
    void setInteractable(bool on);

    void Refresh();
    void MoveLeft(bool loop);
    void MoveRight(bool loop);
    void MoveTo(int index);
    int GetCurPageIndex() const { return selectPage; }
    void SetOnPageScrolled(std::function<void(int)> callBack) { m_onPageScrolled = std::move(callBack); }
    void SetOnBeginDrag(std::function<void()> callBack) { m_onBeginDrag = std::move(callBack); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    std::string_view TypeName() const override { return "PageView2"; }

protected:
    void OnCreate() override;
    void OnStart() override { Refresh(); }
    void Update() override;

private:
    void InitializationPage();
    void Compute();
    Node* Content() const;

    bool m_interactable = true;
    Ref<ScrollRect> m_ScrollRect;
    std::function<void(int)> m_onPageScrolled;
    std::function<void()> m_onBeginDrag;
};

} // namespace brindle
