// A test hook inside every durable write: the key-value store calls it before writing each key
// and just before COMMIT, whole-file writes before the rename. The playtest driver installs one
// that ends the process at the named point ("kill at write NAME", "kill at commit"), to prove
// that data is wholly old or wholly new after a crash.
#pragma once

#include <functional>
#include <string_view>

namespace brindle {

enum class WritePoint { Write, Commit };

class WriteHook {
public:
    using Callback = std::function<void(WritePoint point, std::string_view name)>;
    static void Set(Callback callback);
    static void At(WritePoint point, std::string_view name);
};

} // namespace brindle
