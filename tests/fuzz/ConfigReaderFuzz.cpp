// Feeds arbitrary data to the configuration parser, as text and as the compiled bytes. Any
// crash, leak or undefined behaviour is a bug; a refused text is expected, and so is the
// exception of a cut binary entry, which the configuration component turns into a failed load.
#include "game/tables/config/CsvConfigHelper.h"

#include "engine/core/Log.h"
#include "framework/ConfigComponent.h"
#include "framework/EventComponent.h"
#include "framework/ResourceComponent.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        brindle::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    static brindle::EventComponent events;
    static brindle::ResourceComponent resources;
    brindle::ConfigComponent config(events, resources);
    brindle::CsvConfigHelper helper;
    (void)helper.ParseData(config, std::string_view(reinterpret_cast<const char*>(data), size));
    config.RemoveAllConfigs();
    try {
        (void)helper.ParseData(config, std::span<const std::uint8_t>(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
