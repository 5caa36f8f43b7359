/*
 * Stateless helpers with which the pack dialogs fill tagged nodes and turn product rows and second
 * counts into display text. A missing node is skipped without a report, so a layout may leave out
 * a tag. Price text comes from the store tables, and the old price is rebuilt around the shown
 * one.
 */
#include "game/store/packs/PackDialogParts.h"

#include "game/core/TimeUtils.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/GuiForm.h"
#include "game/ui/widgets/UIGray.h"

#include "engine/core/Rounding.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace brindle::PackDialogParts {

// A label on the node itself wins; one further down is used only when the node has none.
void SetText(Node* node, const std::string& text) {
    if (!node) return;
    if (Label* label = node->GetComponent<Label>()) label->SetText(text);
    else if (Label* inner = node->GetComponentInChildren<Label>(true)) inner->SetText(text);
}

void SetText(GuiForm& form, const std::string& tag, const std::string& text) { SetText(form.GetRef(tag), text); }

void Show(GuiForm& form, const std::string& tag, bool show) {
    if (Node* node = form.GetRef(tag)) node->SetActive(show);
}

void SetGrey(Node* node, bool grey) {
    if (!node) return;
    UIGray* gray = node->GetComponent<UIGray>();
    if (!gray) gray = &node->AddComponent<UIGray>();
    gray->SetGray(grey);
}

std::string Price(const DRItemIAP& product) { return DRExcelExtend::GetPrize(product); }
std::string OriginalPrice(const DRItemIAP& product) {
    // The store's figure alone reads as a stray number beside "$2.99": it takes the shown price's
    // sign and spacing around it.
    const std::string figure = DRExcelExtend::GetOriginalPrize(product);
    // With a shown price of "$2.99" the digits run from index 1 to 4, so a figure of "9.99"
    // becomes "$9.99". Anything after the last digit is kept as well, which covers a currency sign
    // written behind the amount.
    const std::string shown = Price(product);
    constexpr std::string_view kDigits = "0123456789";
    const size_t first = shown.find_first_of(kDigits);
    // The bare figure is returned when the shown price has no digit to replace, or when the figure
    // is empty or doesn't start with a digit and so may carry its own sign.
    if (first == std::string::npos || figure.empty() || kDigits.find(figure.front()) == std::string_view::npos) return figure;
    return shown.substr(0, first) + figure + shown.substr(shown.find_last_of(kDigits) + 1);
}
std::string TagText(const std::string& tag) { return StoreCellParts::TagText(tag); }

// A negative count, as from an offer just past its end, is shown as zero; 90000 seconds give "1d
// 1h".
std::string DaysHours(int seconds, bool rounding) {
    return TimeUtils::TimeFormat(std::max(0, seconds), TimeFormatType::DD_HH, "{0}d {1}h", false, rounding);
}

std::string HoursMinutes(int seconds) {
    return TimeUtils::TimeFormat(std::max(0, seconds), TimeFormatType::HH_MM, "{0}h {1}m", false, true);
}

std::string Text(int key, std::string_view fallback) { return LocalizationUtils::GetString(key, fallback); }

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.99 gives 3.
int SourceNum(const DRItemIAP& product) { return RoundHalfEven(product.PrizeValue()); }

} // namespace brindle::PackDialogParts
