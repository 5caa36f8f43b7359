// The booster button of the mini-games (the card game's and the endless game's): the booster's
// picture, its stock or a "more" sign when none is left, a lock while the booster is not yet
// open and a grey look while disabled; a tap calls the owner with the booster's item id.
#pragma once

#include "game/tables/ItemType.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>

namespace brindle {

class Image;
class Label;
class Node;

class FlipBooster : public Component {
public:
    BRINDLE_FIELDS(FlipBooster);
    std::string_view TypeName() const override { return "FlipBooster"; }

    Ref<Image> m_icon;
    Ref<Label> m_count;
    Ref<Node> m_countBg;
    Ref<Node> m_more;
    Ref<Node> m_lock;

    ItemType Type() const { return m_type; }
    bool IsLocked() const { return m_locked; }
    bool IsEnabled() const { return m_enabled; }
    // Binds the button to a booster and shows its stock.
    void SetData(ItemType type, bool enabled);
    void SetEnabled(bool enabled);
    void SetLock(bool locked);
    void SetCountVisible(bool visible);
    // Shows the stock again.
    void Refresh();
    void SetClick(std::function<void(ItemType)> onClick) { m_onClick = std::move(onClick); }
    // The button was tapped (its form routes the tap here).
    void OnClicked();

private:
    void Look();
    ItemType m_type = static_cast<ItemType>(0);
    bool m_locked = false;
    bool m_enabled = true;
    bool m_countVisible = true;
    std::function<void(ItemType)> m_onClick;
};

} // namespace brindle
