// The large reward cell of the claim dialogs: an item's icon and count, optionally on a card face
// for graded items. An outfit the player already owns turns, after a moment, into what it is
// worth, with "Duplicate" in place of its count. RewardItemOneWithCardBg frames it as a card.
#pragma once

#include "game/tables/ItemData.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace brindle {

class Image;
class Label;
class UIEffectLoader;

enum class NumStyle : int { None = -1, NormalStyle = 0, BannerStyle = 1, MultStyle = 2 };

class RewardItemOne : public Component {
public:
    static constexpr float kDuplicateDelay = 0.8f;
    static constexpr std::string_view kDuplicateText = "Duplicate";
    static constexpr int kDuplicateTextKey = 7101;

    std::string_view TypeName() const override { return "RewardItemOne"; }

    Ref<Label> num;
    Ref<Image> img;
    Ref<Image> lightBg;
    Ref<UIEffectLoader> vfx, vfxBoom, vfxEpic, vfxClassic, vfxNormal;
    Ref<Image> cardBg;
    NumStyle m_numStyle = NumStyle::None;
    bool onlyShow = false;
    bool bgAndIcon = true;
    bool useIcon2 = false;

    virtual void SetData(const ItemData& data);
    void ShowCardFx();
    const ItemData& Data() const { return m_itemData; }
    // Whether the cell shows an outfit the player owns, which is paid as its worth.
    static bool IsOwnedOutfit(const ItemData& data);
    // What an owned outfit is paid as first (the first entry of its worth), else the item itself.
    static ItemData CreditedAs(const ItemData& data);

protected:
    ItemData m_itemData;

private:
    Routine DuplicateTurn(ItemData worth);
};

class RewardItemOneWithCardBg : public RewardItemOne {
public:
    std::string_view TypeName() const override { return "RewardItemOneWithCardBg"; }

    Ref<Image> card;
    Ref<Node> root;

    void SetCard(const ItemData& data, bool isrnd);
};

} // namespace brindle
