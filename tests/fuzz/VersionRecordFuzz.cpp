// Feeds arbitrary text to the version record's readers, bare and in its envelope, and asks a
// parsed record for its chapter resources. Any crash, leak or undefined behaviour is a bug.
#include "game/core/boot/VersionInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto record : {brindle::VersionInfo::Parse(text), brindle::VersionInfo::ParseEnvelope(text)}) {
        if (!record) continue;
        (void)record->GetTargetResources(3);
        (void)brindle::VersionInfo::Parse(record->ToJson());
    }
    return 0;
}
