// Feeds arbitrary text to the readers of the saves: the user save, the per-run and daily save,
// the adverts' counters and the merge board's template. Any crash or undefined behaviour is a
// bug; a refused text is expected. A save that reads writes a text that reads back to itself,
// and a board template that reads has a size the board can hold.
#include "FuzzQuiet.h"

#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonModel.h"
#include "game/playerdata/UserModel.h"
#include "game/services/AdProxy.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

template <class Model> void RoundTrip(std::string_view text) {
    Model model;
    std::string why;
    if (!model.FromJson(text, why)) return;
    const std::string written = model.ToJson();
    Model again;
    if (!again.FromJson(written, why) || again.ToJson() != written) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<brindle::UserModel>(text);
    RoundTrip<brindle::CommonModel>(text);
    RoundTrip<brindle::AdModel>(text);
    std::string why;
    if (const auto board = brindle::MergeProxy::ReadTemplate(text, why)) {
        const long long cells = static_cast<long long>(board->Width) * board->height;
        if (board->Width < 1 || board->height < 1 || cells > brindle::MergeProxy::kMaxTemplateCells) __builtin_trap();
    }
    return 0;
}
