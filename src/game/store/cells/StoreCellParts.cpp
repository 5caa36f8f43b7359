/*
 * Implements the shared steps by which store cells write their parts, react to clicks and hand out
 * rewards. The setters resolve each Ref at the moment of the call and skip a part that is gone. On
 * the reward side, OweAndClaim first records a grant and then opens a claim carrying its id, so
 * the debt exists before the player sees the dialog. InOneCommit groups the saves of a piece of
 * work by holding the store's commits around it.
 */
#include "game/store/cells/StoreCellParts.h"

#include "game/home/HomeTopBar.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/AdProxy.h"
#include "game/store/StoreDialogs.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"

#include "engine/io/KeyValueStore.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

#include <cmath>
#include <fmt/format.h>

namespace brindle::StoreCellParts {

namespace {
constexpr int kNotEnoughGemsKey = 159;
constexpr std::string_view kNotEnoughGems = "Not enough gems!";
constexpr int kGems = 2;
constexpr std::string_view kSingleGem = "General/icon_gem";
} // namespace

void SetText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.TryGet()) l->SetText(std::move(text));
}

void SetActive(const Ref<Node>& node, bool active) { SetActive(node.TryGet(), active); }

void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

void SetSprite(const Ref<Image>& image, std::string_view name, bool nativeSize) {
    Image* picture = image.TryGet();
    // Existence is checked before the lookup, so an unknown name neither clears the picture nor
    // resizes it.
    if (!picture || name.empty() || !Sprites::Exists(name)) return;
    picture->SetSprite(Sprites::Find(name));
    if (nativeSize) picture->SetNativeSize();
}

void SetItemIcon(const Ref<Image>& image, int itemId, bool nativeSize) {
    Image* picture = image.TryGet();
    if (!picture) return;
    // Gems show the kit's single gem; every other item its row's icon from the item atlases.
    SpritePtr sprite = itemId == kGems ? Sprites::Find(kSingleGem) : RewardSprites::IconOf(ItemData(itemId, 1), false);
    if (!sprite) return;
    picture->SetSprite(std::move(sprite));
    if (nativeSize) picture->SetNativeSize();
}

void ReplaceClick(const Ref<Button>& button, std::function<void()> onClick) { ReplaceClick(button.TryGet(), std::move(onClick)); }

// Clearing first keeps a refilled cell from running its action twice on one click; an empty
// function leaves the button without handlers.
void ReplaceClick(Button* button, std::function<void()> onClick) {
    if (!button) return;
    button->onClick.Clear();
    if (onClick) button->onClick.Add(button->GetNode(), [call = std::move(onClick)] { call(); });
}

// For "a,b,c" and index 1 the first pass cuts off "a," and the second returns "b". The last name
// has no comma, and substr then takes the whole rest. Spaces are not trimmed, so "a, b" yields "
// b" for index 1.
std::string Pick(std::string_view names, int index) {
    for (int i = 0;; ++i) {
        const size_t comma = names.find(',');
        if (i == index) return std::string(names.substr(0, comma));
        if (comma == std::string_view::npos) return {};
        names.remove_prefix(comma + 1);
    }
}

std::string RowName(int nameKey, std::string_view name) {
    return nameKey >= 1 ? LocalizationUtils::GetString(nameKey, name) : std::string(name);
}

// The tag serves as both key and fallback, so a tag holding plain text is shown as it stands.
std::string TagText(const std::string& tag) {
    if (tag.empty() || tag == "-1") return {};
    return LocalizationUtils::GetString(tag, tag);
}

std::string NotEnoughGemsText() { return LocalizationUtils::GetString(kNotEnoughGemsKey, kNotEnoughGems); }

// A missing proxy counts as over. The text is left untouched when the result is true, so the
// caller has to refill it.
bool CooldownOver(int goodsId, const Ref<Label>& text) {
    AdProxy* ads = ProxyManager::adProxy();
    const std::string cd = ads ? ads->GetLimitCD(goodsId) : std::string();
    if (cd.empty()) return true;
    SetText(text, cd);
    return false;
}

// With the default rounding mode 4.99 gives 5, 2.5 gives 2 and 3.5 gives 4.
int SourceNum(float prizeValue) { return static_cast<int>(std::nearbyint(prizeValue)); }

void OpenOwedClaim(const std::vector<ItemData>& items, GrantId grant, std::string_view source, int sourceNum) {
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(StoreUtils::GetItems4RewardStr(items), ClaimRewardType::Reward,
                                                                      true, SceneType::OTHER, false, 0, source, sourceNum,
                                                                      std::to_string(grant)));
}

GrantId OweAndClaim(const std::vector<ItemData>& items, std::string_view source, int sourceNum) {
    const GrantId grant = Grants::Owe(items, std::string(source));
    OpenOwedClaim(items, grant, source, sourceNum);
    return grant;
}

void InOneCommit(const std::function<void()>& work) {
    KeyValueStore& store = KeyValueStore::Instance();
    store.HoldCommits();
    work();
    // Flushed while commits are still held, so that changes waiting in the proxies join the same
    // commit; flushing after the release would write them separately.
    ProxyManager::Instance().FlushAll();
    store.ReleaseCommits();
}

// The cast gives null when the form is not open, which callers must accept as a normal result.
ICurrencyGroup* GemFlightBar() {
    auto* store = dynamic_cast<StoreDialog*>(
        UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), static_cast<int>(UIFormType::StoreDialog)));
    return store ? store->TopBarStore() : nullptr;
}

} // namespace brindle::StoreCellParts
