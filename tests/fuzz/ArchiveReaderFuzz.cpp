// Feeds arbitrary text to the save archive reader: one archive, the package's list, and each value
// of an archive that reads through the load's typing. Any crash or undefined behaviour is a bug;
// refused texts are expected, and an archive that reads never has more values than keys.
#include "game/debug/ArchiveAsset.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        brindle::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto archive = brindle::ArchiveAsset::Parse(text, why)) {
        if (archive->data.size() > archive->dataName.size()) __builtin_trap();
        for (const std::string& value : archive->data) (void)brindle::ArchiveValue::Of(value);
        // What it writes, it reads back alike.
        const auto again = brindle::ArchiveAsset::Parse(archive->ToJson(), why);
        if (!again || again->data != archive->data || again->dataName != archive->dataName) __builtin_trap();
    }
    (void)brindle::ArchiveAsset::ParseList(text, why);
    (void)brindle::ArchiveValue::Of(text);
    return 0;
}
