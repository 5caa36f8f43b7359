#include "game/core/WebPages.h"

#include "game/core/boot/GameEntry.h"
#include "game/playerdata/BaseURL.h"

#include "framework/ConfigComponent.h"

namespace brindle {

std::string WebPages::Site() {
    std::string site = GameEntry::Config().GetString(SiteKey, "");
    return site.empty() ? BaseURL::URL() : site;
}

std::string WebPages::Page(std::string_view path) {
    std::string site = Site();
    // No site configured and no game server (an offline run): there is no page to open.
    if (site.empty()) return {};
    while (!site.empty() && site.back() == '/') site.pop_back();
    if (!path.empty() && path.front() != '/') site += '/';
    return site + std::string(path);
}

} // namespace brindle
