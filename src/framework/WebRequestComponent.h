// Web requests over the engine's HTTP client, answered through the framework's events: a GET
// without post data, a POST with it. Only answers with a 2xx status count as success.
#pragma once
#include "framework/GameEventArgs.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace brindle {

class EventComponent;

class WebRequestComponent {
public:
    explicit WebRequestComponent(EventComponent& events);
    ~WebRequestComponent();

    // A serial id; WebRequestSuccess or Failure follows on a later frame.
    int AddWebRequest(std::string uri, std::optional<std::string> postData = std::nullopt, UserData userData = {});
    // Drops a request; no event follows for it.
    bool RemoveWebRequest(int serialId);
    void RemoveAllWebRequests();
    size_t WaitingCount() const { return m_requests.size(); }

    float TimeoutSeconds() const { return m_timeoutSeconds; }
    void SetTimeoutSeconds(float seconds) { m_timeoutSeconds = seconds; }

private:
    void Answer(int serialId, const std::string& uri, bool ok, std::string body, std::string error);

    EventComponent& m_events;
    std::map<int, std::pair<uint64_t, UserData>> m_requests;   // serial -> (HTTP id, user data)
    int m_nextSerial = 0;
    float m_timeoutSeconds = 30.f;
};

} // namespace brindle
