// One store list with its row of tab buttons: tab i scrolls to anchor i. The page rebuilds its
// list at the end of the frame in which it became active, the purchase service became ready
// (event 902; the prices are the service's from then on) or a feature asked (event 766, whose
// optional argument is the anchor to show 10 frames after the rebuild), and carries the tabs'
// badges while it is active.
#pragma once

#include "game/core/EventManager.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace brindle {

class Button;
class StoreList;

class StorePage : public Component {
public:
    static constexpr int kAnchorDelayFrames = 10;
    static constexpr int kTabSound = 2001;

    std::string_view TypeName() const override { return "StorePage"; }

    Ref<StoreList> storeList;
    // The tab buttons are the children of tabRoot, in order.
    Ref<Node> tabRoot;
    std::vector<Ref<Button>> tabBtnList;

    void UpdateUI(const EventArgs& args = {});
    void ScrollTo(int idx);
    void ScrollToImmediate(int idx);
    void ScrollToWithTipsAnim(int idx);
    void PreScrollToWithTipsAnim(int idx);
    void UpdateUIDirectly();
    void UpdateUIHotSale();
    static std::string_view GetTabDesc(int idx);

    // Rebuilds finished since the page was made, for tests and scripts.
    int Rebuilds() const { return m_rebuilds; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine IUpdateContent(int idx);

    int m_rebuilds = 0;
};

} // namespace brindle
