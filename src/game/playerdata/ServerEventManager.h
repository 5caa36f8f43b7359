// Turns what the game server queued for this device into something the player sees. Checked at
// each return home; the one event the game knows is "LOGGED_OUT" (the account was signed in on
// another device): the notice 10648 opens, the device signs out, and the event is acknowledged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct ServerEventData {
    std::string id;
    std::string type;
    bool acked = false;

    // False for a text that is not a list of events.
    static bool ListFromJson(std::string_view json, std::vector<ServerEventData>& out);
};

class ServerEventManager {
public:
    static constexpr std::string_view kEventsPath = "/events";
    static constexpr std::string_view kAckPath = "/events/ack?id=";
    static constexpr std::string_view kLoggedOut = "LOGGED_OUT";

    static ServerEventManager& Instance();

    void CheckEvent();
    void HandleEvent(const ServerEventData* data);
    void AckEvent(const ServerEventData& data);

private:
    ServerEventManager() = default;
};

} // namespace brindle
