// Small pieces the packs' dialogs share: setting a tagged text, greying a button, the price text
// of a product, a tag's text, and the countdown formats.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class DRItemIAP;
class GuiForm;
class Node;

namespace PackDialogParts {

void SetText(GuiForm& form, const std::string& tag, const std::string& text);
void SetText(Node* node, const std::string& text);
void Show(GuiForm& form, const std::string& tag, bool show);
// Greys a control (through its UIGray, added when missing) and takes its button's clicks away.
void SetGrey(Node* node, bool grey);
std::string Price(const DRItemIAP& product);
// The product's old price, written like its shown price ("$9.99" beside "$2.99").
std::string OriginalPrice(const DRItemIAP& product);
// A product's tag cell: a dictionary key, "-1" or empty for none.
std::string TagText(const std::string& tag);
std::string DaysHours(int seconds, bool rounding = true);
std::string HoursMinutes(int seconds);
std::string Text(int key, std::string_view fallback);
// The rounded US price reported with a purchase's claim.
int SourceNum(const DRItemIAP& product);

} // namespace PackDialogParts

} // namespace brindle
