// The moment a durable write is about to become durable. The key-value store calls it with its
// file name and the keys of the commit, after the rows are written and before the commit; a
// whole-file write calls it with the file name before the rename. The playtest driver kills the
// game here to prove that data is wholly old or wholly new after a crash.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::CommitHook {

using Callback = std::function<void(std::string_view file, const std::vector<std::string>& keys)>;

// One listener at most; an empty callback removes it.
void Set(Callback callback);
void AboutToCommit(std::string_view file, const std::vector<std::string>& keys = {});

} // namespace brindle::CommitHook
