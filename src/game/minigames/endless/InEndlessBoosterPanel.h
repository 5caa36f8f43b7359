// The endless game's booster overlay: while a booster is in use it dims the interface around
// the board and says what the booster does, with a confirm button for the undo and the refresh
// (the hammer waits for a tap on a cell instead); a tap on its background cancels without
// spending anything.
#pragma once

#include "game/tables/ItemType.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <memory>

namespace brindle {

class CanvasGroup;
class DRItem;
class FlipBooster;
class Image;
class Label;
class Node;

class InEndlessBoosterPanel : public Component {
public:
    BRINDLE_FIELDS(InEndlessBoosterPanel);
    std::string_view TypeName() const override { return "InEndlessBoosterPanel"; }

    static constexpr int kUndoTextKey = 15218;      // "Undo!"
    static constexpr int kRefreshTextKey = 15219;   // "Shuffle!"

    Ref<Image> m_icon;
    Ref<Label> m_title;
    Ref<Label> m_desc;
    Ref<Label> m_ButtonText;
    Ref<Node> m_RefreshBtn;
    Ref<Node> m_background;
    Ref<CanvasGroup> m_group;

    void FadeInInGameBoosterOverlay(FlipBooster& boosterButton);
    void FadeInInGameBoosterOverlay(ItemType type);
    void FadeOutInGameBoosterOverlay();
    void OnClickRefresh();
    void OnClickBg();
    bool IsShown() const { return m_item != nullptr; }

private:
    std::shared_ptr<const DRItem> m_item;
};

} // namespace brindle
