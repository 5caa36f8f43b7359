// The server's tables. A new server file gets them all; the stored schema version says
// which upgrades an older file still needs.
#pragma once

namespace brindle::server {

class Database;

class Schema {
public:
    static void Apply(Database& db);
};

} // namespace brindle::server
