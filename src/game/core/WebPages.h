// The addresses of the maker's own web pages (privacy policy and terms), which the launch page
// and the settings dialog link to. The site is the configuration value "Web.Site"; when the
// build leaves it empty the pages are the game server's own "/privacy" and "/terms".
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class WebPages {
public:
    static constexpr std::string_view SiteKey = "Web.Site";

    static std::string Site();
    static std::string PrivacyPolicy() { return Page("/privacy"); }
    static std::string Terms() { return Page("/terms"); }
    // The site's address with `path` after it, one "/" between them; empty when no site is known.
    static std::string Page(std::string_view path);
};

} // namespace brindle
