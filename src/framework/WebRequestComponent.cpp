/*
 * Sends HTTP requests under serial ids and turns each answer into a success or failure event. An
 * entry in m_requests lives from just before sending until the answer or a removal, and an answer
 * whose entry is gone is dropped without an event. The entry also holds the caller's user data,
 * which moves into the event.
 */
#include "framework/WebRequestComponent.h"

#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"

#include "engine/net/Http.h"

#include <fmt/format.h>

namespace brindle {

WebRequestComponent::WebRequestComponent(EventComponent& events) : m_events(events) {}

// At exit the HTTP client may be gone already; its answers can no longer come either.
WebRequestComponent::~WebRequestComponent() = default;

int WebRequestComponent::AddWebRequest(std::string uri, std::optional<std::string> postData, UserData userData) {
    const int serial = ++m_nextSerial;
    HttpRequest request;
    request.url = uri;
    request.timeoutSeconds = m_timeoutSeconds;
    if (postData) {
        request.method = "POST";
        request.body = std::move(*postData);
        request.headers.emplace_back("Content-Type", "application/octet-stream");
    }
    // Entered before Send with 0 for the HTTP id, as Answer looks the serial up: an answer given
    // inside Send would otherwise find no entry and be lost.
    m_requests[serial] = {0, std::move(userData)};
    const uint64_t id = Http::Send(std::move(request), nullptr, [this, serial, uri](const HttpResponse& response) {
        if (response.Ok()) return Answer(serial, uri, true, response.body, {});
        // When the client gives no error text the status stands in, so a 404 reads "status 404".
        Answer(serial, uri, false, {}, response.error.empty() ? fmt::format("status {}", response.status) : response.error);
    });
    // Looked up again rather than indexed, since indexing would bring back an entry already
    // answered and leave it waiting for good.
    if (auto it = m_requests.find(serial); it != m_requests.end()) it->second.first = id;
    return serial;
}

void WebRequestComponent::Answer(int serialId, const std::string& uri, bool ok, std::string body, std::string error) {
    auto it = m_requests.find(serialId);
    if (it == m_requests.end()) return;
    UserData data = std::move(it->second.second);
    m_requests.erase(it);
    if (ok) {
        auto args = ReferencePool::Acquire<WebRequestSuccessEventArgs>();
        args->serialId = serialId;
        args->uri = uri;
        args->bytes = std::move(body);
        args->userData = std::move(data);
        m_events.Fire(std::move(args));
    } else {
        auto args = ReferencePool::Acquire<WebRequestFailureEventArgs>();
        args->serialId = serialId;
        args->uri = uri;
        args->errorMessage = std::move(error);
        args->userData = std::move(data);
        m_events.Fire(std::move(args));
    }
}

bool WebRequestComponent::RemoveWebRequest(int serialId) {
    auto it = m_requests.find(serialId);
    if (it == m_requests.end()) return false;
    Http::Cancel(it->second.first);
    m_requests.erase(it);
    return true;
}

void WebRequestComponent::RemoveAllWebRequests() {
    for (const auto& [serial, request] : m_requests) Http::Cancel(request.first);
    m_requests.clear();
}

} // namespace brindle
