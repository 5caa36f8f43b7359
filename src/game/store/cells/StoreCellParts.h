// Small pieces every store cell uses: writing a text or a picture into a part that may be
// absent, showing a part, replacing a button's handlers, and the claim routes the store's goods
// open. A cell's parts are all optional, so each helper does nothing for a missing one.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"

#include "engine/object/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Button;
class Image;
class Label;
class Node;
class ICurrencyGroup;

namespace StoreCellParts {

void SetText(const Ref<Label>& label, std::string text);
void SetActive(const Ref<Node>& node, bool active);
void SetActive(Node* node, bool active);
// Shows a sprite by its name; a name that does not resolve leaves the picture as it was.
void SetSprite(const Ref<Image>& image, std::string_view name, bool nativeSize = false);
// The item's icon (kit or store atlas), as the reward rows show it.
void SetItemIcon(const Ref<Image>& image, int itemId, bool nativeSize = false);
// Drops every handler and, when given, wires one that runs on a click.
void ReplaceClick(const Ref<Button>& button, std::function<void()> onClick);
void ReplaceClick(Button* button, std::function<void()> onClick);

// Entry `index` of a comma-separated list of names; empty past its end.
std::string Pick(std::string_view names, int index);

// The dictionary text of a row name: the key when it is 1 or more, else the row's own text.
std::string RowName(int nameKey, std::string_view name);
// A product's tag: its Tag names a dictionary key (or holds the text itself); "-1" is none.
std::string TagText(const std::string& tag);
// The text of key "159" (too few gems), with its English as the fallback.
std::string NotEnoughGemsText();

// Writes the running cool-down of advert goods into the text; true once none is running.
bool CooldownOver(int goodsId, const Ref<Label>& text);

// A purchase's price rounded to a whole number, halves to the even neighbour.
int SourceNum(float prizeValue);

// Opens the reward claim for items already owed under `grant`.
void OpenOwedClaim(const std::vector<ItemData>& items, GrantId grant, std::string_view source = {}, int sourceNum = 0);
// Owes the items at once (with every waiting save, such as a counted show) and opens their claim.
GrantId OweAndClaim(const std::vector<ItemData>& items, std::string_view source = {}, int sourceNum = 0);

// Runs `work` with every save it changes (a spend, a mark, a renewal) written in one commit, so a
// kill leaves all of it or none.
void InOneCommit(const std::function<void()>& work);

// The currency bar spent gems fly from: the full store's own bar while that form is open, else
// none, so the flight takes its default bar.
ICurrencyGroup* GemFlightBar();

} // namespace StoreCellParts

} // namespace brindle
