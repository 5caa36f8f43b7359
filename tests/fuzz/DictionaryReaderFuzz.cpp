// Feeds arbitrary text to both dictionary parsers: the shipped line format and the built-in
// XML. Any crash, leak or undefined behaviour is a bug; a refused text is expected.
#include "game/tables/config/CsvLocalizationHelper.h"
#include "game/tables/config/XmlLocalizationHelper.h"

#include "engine/core/Log.h"
#include "framework/EventComponent.h"
#include "framework/LocalizationComponent.h"
#include "framework/ResourceComponent.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        brindle::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    static brindle::EventComponent events;
    static brindle::ResourceComponent resources;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    brindle::LocalizationComponent localization(events, resources);
    brindle::CsvLocalizationHelper lines;
    (void)lines.ParseData(localization, text);
    localization.RemoveAllRawStrings();
    brindle::XmlLocalizationHelper xml;
    (void)xml.ParseData(localization, text);
    return 0;
}
