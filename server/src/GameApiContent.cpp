// Answers that come from the configuration, the server clock, the content folder (version record
// and packs), and the two short pages the settings dialog links to.
#include "GameApi.h"

#include "Call.h"
#include "HttpError.h"

#include <httplib.h>
#include "ServerConfig.h"
#include "Switches.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace brindle::server {

namespace {

// Answers from the configuration, the clock and fixed HTML pages, and serves versioned content
// from a folder on disk. HotUpdate picks a version folder, reads its record and writes into it an
// address under "/content/", which leads the game to ContentFile for the files themselves.
// ContentFile takes the version and file name from the path and applies the switches that fail,
// damage or enlarge an answer. The folder is read afresh on each request, so nothing is cached
// between the two. With no content folder configured, HotUpdate falls back to the configured
// record and ContentFile answers 404.
constexpr const char* kPrivacyPage = R"html(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Brindle: privacy</title></head>
<body>
<h1>Privacy</h1>
<p>This server runs on your own computer for playing and testing Brindle. It keeps what the
game sends it, your saved progress, the name and e-mail you chose, your purchases and your
story ratings and comments, in one file that only your user account can read.</p>
<p>Nothing is sent anywhere else. Resetting your data in the game's settings empties your
saves here; deleting the server's file removes everything it ever kept.</p>
</body></html>
)html";

constexpr const char* kTermsPage = R"html(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Brindle: terms</title></head>
<body>
<h1>Terms</h1>
<p>This is a local test server. Purchases and sign-ins made against it are sandbox
entries: no money changes hands and no real account is touched.</p>
<p>Play fair with the people you test with, and keep the comments you post kind.</p>
</body></html>
)html";

// The support page the game's feedback centre opens in its web view. Its links speak to the game
// through the page bridge: a toast, an analytics event, the player's identity, closing the page.
constexpr const char* kFeedbackPageEnglish = R"html(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Help and feedback</title></head>
<body>
<h1>Help and feedback</h1>
<p>Something not right in the boutique, or an idea for it? Tell us and we will read every word.</p>
<p><a href="bridge:toast?text=Thanks%20for%20writing%20to%20us!">Say hello</a></p>
<p><a href="bridge:event_record?path=feedback_view&dic={}">Rate this page</a></p>
<p><a href="bridge:getUserInfo?callbackId=onUser">Send my player details</a></p>
<p><a href="bridge:close">Back to the game</a></p>
</body></html>
)html";

// Carries the same four bridge links as the English page, so a changed link belongs in both. The
// toast text is percent-encoded UTF-8: %C2%A1 is the opening exclamation mark.
constexpr const char* kFeedbackPageSpanish = R"html(<!doctype html>
<html lang="es"><head><meta charset="utf-8"><title>Ayuda y comentarios</title></head>
<body>
<h1>Ayuda y comentarios</h1>
<p>¿Algo no va bien en la boutique, o tienes una idea? Cuéntanoslo y leeremos cada palabra.</p>
<p><a href="bridge:toast?text=%C2%A1Gracias%20por%20escribirnos!">Saludar</a></p>
<p><a href="bridge:event_record?path=feedback_view&dic={}">Valorar esta página</a></p>
<p><a href="bridge:getUserInfo?callbackId=onUser">Enviar mis datos de jugadora</a></p>
<p><a href="bridge:close">Volver al juego</a></p>
</body></html>
)html";

} // namespace

Reply GameApi::Feedback(Call& call) {
    // The match is exact: "spanish" or "es" gets the English page, like every other value.
    return Reply::Raw(call.Query("lang") == "Spanish" ? kFeedbackPageSpanish : kFeedbackPageEnglish, "text/html; charset=utf-8");
}

// Milliseconds, unlike the live-ops answers, which divide the same clock by 1000.
Reply GameApi::ServerTime(Call& call) { return {nlohmann::ordered_json{{"timestamp", call.nowMs}}}; }

Reply GameApi::LatestVersion(Call&) { return {m_config.latestClient}; }

Reply GameApi::RatingPrompt(Call&) { return {m_config.ratingPrompt}; }

Reply GameApi::ValueEvents(Call&) { return {m_config.valueEvents}; }

namespace {

namespace fs = std::filesystem;

// The version folders of the content folder, newest last.
std::vector<int> Versions(const std::string& folder) {
    std::vector<int> versions;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception, and HotUpdate turns the empty list into a 404.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Six digits at most keeps std::stoi below within int, and digits only keeps it from
        // throwing. Other folders and loose files are passed over.
        if (!entry.is_directory() || name.empty() || name.size() > 6 || name.find_first_not_of("0123456789") != std::string::npos) continue;
        versions.push_back(std::stoi(name));
    }
    // Sorted as numbers, so 9 comes before 10, which text order would reverse. HotUpdate relies on
    // the last element being the highest.
    std::sort(versions.begin(), versions.end());
    return versions;
}

// An empty file gives an empty string, and only a file that cannot be opened gives nullopt, so
// callers can tell the two apart. Binary mode keeps the bytes of packs unchanged on Windows.
std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A file name the content route may serve: one plain part, nothing that climbs or hides.
bool PlainFileName(const std::string& name) {
    // Neither slash nor backslash is in the list, and a leading dot is refused, so "..", hidden
    // names and nested paths all fail.
    return !name.empty() && name.size() <= 128 && name.front() != '.' &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") == std::string::npos;
}

} // namespace

Reply GameApi::HotUpdate(Call&) {
    // The configured record goes out as it stands: neither the switches nor the address rewriting
    // below touch it.
    if (m_config.contentDir.empty()) return {m_config.versionRecord};
    const SwitchState switches = m_switches.Get();
    std::vector<int> versions = Versions(m_config.contentDir);
    // The switch is a ceiling, not an exact choice: with folders 10, 12 and 15, serve = 13 leaves
    // 10 and 12, and 12 is answered. Zero or less means no ceiling.
    if (switches.serve > 0) std::erase_if(versions, [&](int v) { return v > switches.serve; });
    if (versions.empty()) throw HttpError(404, "no content version is served");
    const int version = versions.back();
    const auto text = ReadWhole(fs::path(m_config.contentDir) / std::to_string(version) / "Version.json");
    // Parsing without exceptions gives a discarded value for bad JSON, and a missing file gives
    // null. Neither is an object, so both end in the 500 below.
    nlohmann::ordered_json record = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
    if (!record.is_object()) throw HttpError(500, "the served version has no readable record");
    // Replaces any prefix in the file, so the record on disk need not know the server's address.
    // Version 12 gives an address ending in "/content/12", with no closing slash.
    record["UpdatePrefixUri"] = PublicAddress() + "/content/" + std::to_string(version);
    // Only ever raises the flag: with the switch off, the record's own value stays.
    if (switches.forceUpdate) record["ForceUpdateGame"] = true;
    return {std::move(record)};
}

Reply GameApi::ContentFile(Call& call) {
    if (m_config.contentDir.empty()) throw HttpError(404, "no content is served");
    const std::string& path = call.request.path;
    const SwitchState switches = m_switches.Get();
    // Checked before the path is taken apart, so a path under a failing prefix answers 500 even
    // where the file does not exist.
    for (const std::string& failing : switches.failPaths)
        if (path.starts_with(failing)) throw HttpError(500, "failed by the fail switch");
    // "/content/<version>/<file>", nothing else.
    const std::string rest = path.substr(std::string_view("/content/").size());
    // "/content/12/ui.pack" splits into "12" and "ui.pack". A second slash would stay in the file
    // part, where PlainFileName refuses it.
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) throw HttpError(404, "no such file");
    const std::string version = rest.substr(0, slash), file = rest.substr(slash + 1);
    if (version.empty() || version.size() > 6 || version.find_first_not_of("0123456789") != std::string::npos || !PlainFileName(file))
        throw HttpError(404, "no such file");
    auto bytes = ReadWhole(fs::path(m_config.contentDir) / version / file);
    if (!bytes) throw HttpError(404, "no such file");
    // The switches name packs by the part before the first dot: "shop.v2.pack" is "shop". A name
    // without a dot counts whole.
    const std::string pack = file.substr(0, file.find('.'));
    // XOR with a non-zero value always changes the middle byte but keeps the length, so a size
    // check alone will not notice the damage.
    if (switches.damaged.contains(pack) && !bytes->empty()) (*bytes)[bytes->size() / 2] ^= 0x5A;
    // Appended after the damage, so a pack under both switches has its original middle byte
    // changed and then grows by 65536 zero bytes.
    if (switches.oversize.contains(pack)) bytes->append(64 * 1024, '\0');
    return Reply::Raw(std::move(*bytes), "application/octet-stream");
}

Reply GameApi::Privacy(Call&) { return Reply::Raw(kPrivacyPage, "text/html; charset=utf-8"); }

Reply GameApi::Terms(Call&) { return Reply::Raw(kTermsPage, "text/html; charset=utf-8"); }

} // namespace brindle::server
