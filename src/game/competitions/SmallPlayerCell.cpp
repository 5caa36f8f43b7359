/*
 * Fills in one figure by looking up named child nodes and setting what it finds. The name, frame
 * and avatar are tried both at the cell's root and under its Marker, so one class serves both
 * layouts; a missing part is skipped. SetRndData builds on SetData and SetFrame, while score and
 * place badge are set separately.
 */
#include "game/competitions/SmallPlayerCell.h"

#include "game/core/SpriteAtlasManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <string>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SmallPlayerCell, "SmallPlayerCell", [](FieldList<SmallPlayerCell>&) {});

namespace {

// The frame colours of the figures, and the badge colours of places 1 to 3.
const Color kFrames[SmallPlayerCell::kFrameLooks] = {
    Color::FromRgb(0xF25C93), Color::FromRgb(0x7B4BB7), Color::FromRgb(0x3CC9A0), Color::FromRgb(0xFFC23C),
    Color::FromRgb(0x52B6F2), Color::FromRgb(0xFF6B5E), Color::FromRgb(0xFFD9E4), Color::FromRgb(0x4A2545),
};
const Color kPlaces[] = {Color::FromRgb(0xFFC23C), Color::FromRgb(0xC9D3E0), Color::FromRgb(0xE59A5B)};

template <class T> T* Part(const Node& root, std::string_view path) {
    Node* node = root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

void SmallPlayerCell::SetData(int icon, const std::string& name) {
    // The name stands at the lane's foot, or travels with the figure.
    for (const char* path : {"Name", "Marker/Name"})
        if (auto* label = Part<Label>(GetNode(), path)) label->SetText(name);
    // Undoes an earlier DoHide, which fades the whole cell to alpha 0 but leaves its node in
    // place.
    if (auto* group = GetNode().GetComponent<CanvasGroup>()) group->alpha = 1.f;
    for (const char* path : {"Frame/Icon", "Marker/Frame/Icon"})
        if (auto* image = Part<Image>(GetNode(), path))
            if (SpritePtr sprite = SpriteAtlasManager::Instance().GetAvatarSprite(icon)) image->SetSprite(std::move(sprite));
}

// Clears the name as well, since it passes an empty one to SetData. Without a CommonProxy the
// avatar is icon 1.
void SmallPlayerCell::SetRndData() {
    const CommonProxy* common = ProxyManager::common();
    SetData(common ? common->GetRndPlayerIconId() : 1, "");
    SetFrame(Random::Effects().Range(1, kFrameLooks + 1));
}

// Looks count from 1 and wrap: 1 takes index 0, 8 takes index 7, 9 is back at index 0, and 0 gives
// the last colour.
void SmallPlayerCell::SetFrame(int look) {
    for (const char* path : {"Frame", "Marker/Frame"})
        if (auto* frame = Part<Image>(GetNode(), path))
            frame->SetColor(kFrames[static_cast<std::size_t>((look - 1 + kFrameLooks) % kFrameLooks)]);
}

void SmallPlayerCell::DoHide() {
    if (auto* group = GetNode().GetComponent<CanvasGroup>()) Tween::Fade(Ref<CanvasGroup>(*group), 0.f, kHideSeconds);
}

void SmallPlayerCell::SetScore(int score) {
    if (auto* label = Part<Label>(GetNode(), "Marker/Score")) label->SetText(std::to_string(score));
}

// Places 1 to 3 have a colour; 0, 4 or a negative place hides the badge and returns before kPlaces
// is indexed.
void SmallPlayerCell::SetRank(int place) {
    Node* badge = GetNode().Find("Marker/Badge");
    if (!badge) return;
    const bool shown = place >= 1 && place <= static_cast<int>(std::size(kPlaces));
    badge->SetActive(shown);
    if (!shown) return;
    if (auto* image = badge->GetComponent<Image>()) image->SetColor(kPlaces[place - 1]);
    if (auto* label = Part<Label>(*badge, "Rank")) label->SetText(std::to_string(place));
}

Node* SmallPlayerCell::Marker() const { return GetNode().Find("Marker"); }

} // namespace brindle
