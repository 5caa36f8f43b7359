#include "game/store/PurchaseRewardRow.h"

#include "game/ui/ItemIcons.h"

#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"


namespace brindle {

namespace {

// The item's icon from whichever atlas holds it (boosters and timed items live in the store's).
SpritePtr IconOf(const ItemData& item) {
    const std::string name = ItemIcons::SpriteName(item.id);
    if (!name.empty() && Sprites::Exists(name)) return Sprites::Find(name);
    return Sprites::Find(PurchaseRewardRow::kFallbackIcon);
}

} // namespace

void PurchaseRewardRow::Clear(Node& row) { row.DestroyChildren(true); }

std::vector<FlyObject> PurchaseRewardRow::Fill(Node& row, const std::vector<ItemData>& rewards) {
    Clear(row);
    std::vector<FlyObject> flies;
    auto prototype = TemplateLibrary::Instance().Load(kCellTemplate);
    if (!prototype) return flies;
    for (const ItemData& item : rewards) {
        Node& cell = prototype->Instantiate(&row);
        if (Node* icon = cell.Find("Icon"))
            if (auto* image = icon->GetComponent<Image>()) image->SetSprite(IconOf(item));
        if (Node* count = cell.Find("CountPill/Count"))
            if (auto* label = count->GetComponent<Label>()) label->SetText(item.MultStyleNum());   // "x3", or "30min" for a timed item
        // The count of icons that fly, not the amount: a big coin pack sends a handful.
        flies.push_back({item.id, Ref<Node>(cell.Find("Icon") ? *cell.Find("Icon") : cell), FlyParams::GetFlyNum(item.id, item.num)});
    }
    return flies;
}

} // namespace brindle
