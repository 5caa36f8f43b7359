// The waiting-items button of the merge screen's strip: it shows the first of the items granted
// from outside the board (store goods, rewards) with their count, and a tap places that item on
// the board's lowest empty cell. A full board keeps it waiting and says so.
#pragma once

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace brindle {

class Button;
class Image;
class Label;
class LayoutGroupNew;

class PendingClaimItemsListUI final : public Component {
public:
    BRINDLE_FIELDS(PendingClaimItemsListUI);
    std::string_view TypeName() const override { return "PendingClaimItemsListUI"; }
    static constexpr float kPopSeconds = 0.3f;

    Ref<Button> claimButton;
    Ref<Image> itemIcon;
    Ref<Node> redpoint;
    Ref<Label> redPointCount;

    void Init(LayoutGroupNew* layout);
    void Refresh(bool anim);
    void OnClickClaim();

protected:
    void OnStart() override;

private:
    void LayOutStrip(bool anim);
    Ref<LayoutGroupNew> layoutGroupNew;
};

} // namespace brindle
