// The services the game's own start needs in a bench: the settings store over a data folder, the
// network (offline: no game server in a bench, so the activation fails at once and the start
// goes on), the request queue and the save proxies.
#pragma once

#include <string>

namespace brindle::bench {

void AttachOfflineGameServices(const std::string& dataFolder);

} // namespace brindle::bench
