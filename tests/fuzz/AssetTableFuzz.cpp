// Feeds arbitrary text to the asset table's reader and looks a few ids up. Any crash, leak or
// undefined behaviour is a bug; texts the reader refuses (XmlError) are expected.
#include "game/core/AssetTable.h"
#include "game/core/XMLParser.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        brindle::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        brindle::AssetTableXMLProvider provider(text);
        for (int id : {0, 1, 42, 10000, -1}) (void)provider.AssetInfoByAssetID(id);
        (void)provider.CountOfAssetInfo();
    } catch (const brindle::XmlError&) {
    }
    return 0;
}
