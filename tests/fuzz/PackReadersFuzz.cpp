// Feeds arbitrary bytes to the pack container's reader, the version list's reader and the
// capped inflation. Any crash, leak, undefined behaviour or entry reaching past the input is a
// bug; refusals are expected.
#include "engine/pack/PackCompression.h"
#include "engine/pack/PackFile.h"
#include "engine/pack/PackNames.h"
#include "engine/pack/VersionList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto index = brindle::packs::PackIndex::Read(bytes)) {
        for (const auto& [name, entry] : index->Entries())
            if (entry.offset > size || entry.size > size - entry.offset || !brindle::packs::IsSafeRelativePath(name)) std::abort();
    }
    if (auto list = brindle::packs::ReadVersionList(bytes)) {
        for (const auto& pack : list->packs)
            if (!brindle::packs::IsSafeRelativePath(pack.name)) std::abort();
        (void)brindle::packs::WriteVersionList(*list);
    }
    if (auto plain = brindle::packs::Inflate(bytes, 4096); plain && plain->size() > 4096) std::abort();
    (void)brindle::packs::FileNameFromUrl(bytes);
    return 0;
}
