/*
 * Brings a database to the current table layout inside one transaction: it reads the number SQLite
 * keeps as user_version, runs the scripts above that number in ascending order, and stores the new
 * number. A new file reports 0 and runs all three scripts, while a file at 2 runs only the last.
 * The commit is the final step, so an exception on the way skips it.
 */
#include "Schema.h"

#include "Database.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace brindle::server {

namespace {

// Equals the number of the last script. Raising it needs a new script and a matching step in
// Apply, or files would be marked as upgraded without the change.
constexpr int kVersion = 3;

// Runs only on files below version 1, so an edit here would not reach existing files; later
// changes go into scripts of their own. The unique token_hash may still be NULL in many rows,
// because SQLite treats NULLs as distinct.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE players (
    id TEXT PRIMARY KEY,
    nickname TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    avatar TEXT NOT NULL DEFAULT '',
    iap_level INTEGER NOT NULL DEFAULT 0,
    is_core INTEGER NOT NULL DEFAULT 0,
    is_legend INTEGER NOT NULL DEFAULT 0,
    ads_count INTEGER NOT NULL DEFAULT 0,
    created_ms INTEGER NOT NULL
);
CREATE TABLE devices (
    id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    token_hash BLOB UNIQUE,
    ta_id TEXT NOT NULL DEFAULT '',
    device_model TEXT NOT NULL DEFAULT '',
    device_name TEXT NOT NULL DEFAULT '',
    device_type TEXT NOT NULL DEFAULT '',
    device_system TEXT NOT NULL DEFAULT '',
    device_memory_mb INTEGER NOT NULL DEFAULT 0,
    pkg_name TEXT NOT NULL DEFAULT '',
    current_version TEXT NOT NULL DEFAULT '',
    channel TEXT NOT NULL DEFAULT '',
    lang TEXT NOT NULL DEFAULT '',
    country TEXT NOT NULL DEFAULT '',
    updated_ms INTEGER NOT NULL
);
CREATE INDEX devices_by_player ON devices(player_id);
CREATE TABLE accounts (
    platform TEXT NOT NULL,
    subject TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES players(id),
    PRIMARY KEY (platform, subject)
);
CREATE TABLE saves (
    player_id TEXT NOT NULL REFERENCES players(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated_ms INTEGER NOT NULL,
    PRIMARY KEY (player_id, key)
);
CREATE TABLE events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    device_id TEXT NOT NULL REFERENCES devices(id),
    type TEXT NOT NULL,
    acked INTEGER NOT NULL DEFAULT 0,
    created_ms INTEGER NOT NULL
);
CREATE INDEX events_by_device ON events(device_id);
CREATE TABLE purchases (
    transaction_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    device_id TEXT NOT NULL,
    item_id INTEGER NOT NULL,
    activity_id INTEGER NOT NULL,
    lang TEXT NOT NULL,
    price_cents INTEGER NOT NULL,
    created_ms INTEGER NOT NULL
);
CREATE INDEX purchases_by_player ON purchases(player_id);
CREATE TABLE images (
    id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL,
    bytes BLOB NOT NULL,
    created_ms INTEGER NOT NULL
);
CREATE TABLE ratings (
    player_id TEXT NOT NULL,
    episode INTEGER NOT NULL,
    score INTEGER NOT NULL,
    PRIMARY KEY (player_id, episode)
);
CREATE TABLE comments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    episode INTEGER NOT NULL,
    content TEXT NOT NULL,
    datetime_ms INTEGER NOT NULL
);
CREATE INDEX comments_by_episode ON comments(episode, id);
CREATE TABLE identity_tokens (
    token_hash BLOB PRIMARY KEY,
    platform TEXT NOT NULL,
    subject TEXT NOT NULL,
    expires_ms INTEGER NOT NULL
);
)sql";

// The key spans all three columns, so a player can have several interactions with one message, but
// each of them only once.
constexpr const char* kVersion2 = R"sql(
CREATE TABLE message_interactions (
    player_id TEXT NOT NULL,
    message_id TEXT NOT NULL,
    interaction TEXT NOT NULL,
    PRIMARY KEY (player_id, message_id, interaction)
);
)sql";

// A reset device may activate once without its token and get a fresh one (its wiped copy of the
// game has none any more); the mark goes with that activation or with one that shows the token.
constexpr const char* kVersion3 = R"sql(
ALTER TABLE devices ADD COLUMN token_reissue INTEGER NOT NULL DEFAULT 0;
)sql";

} // namespace

void Schema::Apply(Database& db) {
    Transaction transaction(db);
    std::int64_t stored = 0;
    {
        // The statement lives only in this block, so it is gone before the scripts change tables.
        Statement version = db.Query("PRAGMA user_version");
        if (version.Step()) stored = version.Int(0);
    }
    // Comes before the scripts and the version write, which would otherwise mark a newer layout
    // down to 3.
    if (stored > kVersion) throw std::runtime_error("the server file was written by a newer server");
    // Each test uses the version read at the start: stored 1 runs scripts 2 and 3, stored 3 runs
    // none.
    if (stored < 1) db.Exec(kVersion1);
    if (stored < 2) db.Exec(kVersion2);
    if (stored < 3) db.Exec(kVersion3);
    db.Exec("PRAGMA user_version=" + std::to_string(kVersion));
    transaction.Commit();
}

} // namespace brindle::server
