// Feeds arbitrary text to the readers of the saves: the user save, the per-run and daily save,
// the adverts' counters, the match-3 progress, the activities, the merge board's record and its
// template. Any crash or undefined behaviour is a bug; a refused text is expected. A save that
// reads writes a text that reads back to itself, and a board template that reads has a size the
// board can hold.
#include "FuzzQuiet.h"

#include "game/liveops/ActivityProxy.h"
#include "game/match3/controller/MatchProxy.h"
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

// The same for the records whose proxies read and write them.
template <class Proxy, class Model> void RoundTripRecord(std::string_view text) {
    Model model;
    std::string why;
    if (!Proxy::ReadModel(text, model, why)) return;
    const std::string written = Proxy::WriteModel(model);
    Model again;
    if (!Proxy::ReadModel(written, again, why) || Proxy::WriteModel(again) != written) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::FuzzQuiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<brindle::UserModel>(text);
    RoundTrip<brindle::CommonModel>(text);
    RoundTrip<brindle::AdModel>(text);
    RoundTripRecord<brindle::MatchProxy, brindle::MatchProxy::MatchModel>(text);
    RoundTripRecord<brindle::ActivityProxy, brindle::ActivityModel>(text);
    RoundTripRecord<brindle::MergeProxy, brindle::MergeModel>(text);
    std::string why;
    if (const auto board = brindle::MergeProxy::ReadTemplate(text, why)) {
        const long long cells = static_cast<long long>(board->Width) * board->height;
        if (board->Width < 1 || board->height < 1 || cells > brindle::MergeProxy::kMaxTemplateCells) __builtin_trap();
    }
    return 0;
}
