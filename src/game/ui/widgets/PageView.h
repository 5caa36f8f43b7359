// The older paged view: pages side by side in a horizontal scroll view; a released drag settles
// on the nearest page and the page's toggle lights up.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <vector>

namespace brindle {

class ScrollRect;

class PageView : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    float targethorizontal = 0.f;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = -1;
    std::function<void(int)> OnPageChanged;
    bool stopMove = true;
    float smooting = 4.f;
    float sensitivity = 0.f;
    float startTime = 0.f;
    float startDragHorizontal = 0.f;
    Ref<Node> toggleList;

    void pageTo(int index);
    void SetPageIndex(int index);
    void GetIndex(int index);
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    std::string_view TypeName() const override { return "PageView"; }

protected:
    void OnStart() override;
    void Update() override;

private:
    Ref<ScrollRect> m_rect;
};

} // namespace brindle
