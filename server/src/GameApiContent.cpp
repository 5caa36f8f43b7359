// Answers that come from the configuration, the server clock, and the two short pages the
// settings dialog links to.
#include "GameApi.h"

#include "Call.h"
#include "ServerConfig.h"

namespace brindle::server {

namespace {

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

} // namespace

Reply GameApi::ServerTime(Call& call) { return {nlohmann::ordered_json{{"timestamp", call.nowMs}}}; }

Reply GameApi::LatestVersion(Call&) { return {m_config.latestClient}; }

Reply GameApi::RatingPrompt(Call&) { return {m_config.ratingPrompt}; }

Reply GameApi::ValueEvents(Call&) { return {m_config.valueEvents}; }

Reply GameApi::HotUpdate(Call&) { return {m_config.versionRecord}; }

Reply GameApi::Privacy(Call&) { return Reply::Raw(kPrivacyPage, "text/html; charset=utf-8"); }

Reply GameApi::Terms(Call&) { return Reply::Raw(kTermsPage, "text/html; charset=utf-8"); }

} // namespace brindle::server
