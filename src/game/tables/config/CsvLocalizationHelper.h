// Reads a shipped dictionary ("uiText_English"): a header line, then "key|text" lines with a
// positive integer key. Blanks around the line and the text do not count, "\n" written as two
// characters is a line break, and keys are stored in plain decimal (007 is 7). A line without
// "|" or with a key that is not positive is skipped; a repeated key fails the load.
#pragma once
#include "framework/LocalizationComponent.h"

namespace brindle {

class CsvLocalizationHelper final : public LocalizationHelper {
public:
    bool ParseData(LocalizationComponent& localization, std::string_view text) override;
};

} // namespace brindle
