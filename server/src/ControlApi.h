// The control endpoints, served on a loopback listener of their own when the server starts
// with --control: they set the failure switches and read the server's ledgers (purchases,
// saves, events) for tests and the playtest driver. Answers use the game's envelope.
#pragma once

#include <functional>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace brindle::server {

class Database;
class Switches;

class ControlApi {
public:
    // `setOffline` closes or reopens the game listener; it throws when reopening fails.
    ControlApi(Database& db, Switches& switches, std::function<void(bool offline)> setOffline);

    void Install(httplib::Server& server);

private:
    void ReadSwitches(const httplib::Request& request, httplib::Response& response);
    void ChangeSwitches(const httplib::Request& request, httplib::Response& response);
    void Purchases(const httplib::Request& request, httplib::Response& response);
    void Saves(const httplib::Request& request, httplib::Response& response);
    void Events(const httplib::Request& request, httplib::Response& response);

    Database& m_db;
    Switches& m_switches;
    std::function<void(bool)> m_setOffline;
};

} // namespace brindle::server
