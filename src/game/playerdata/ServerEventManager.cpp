/*
 * Fetches the queued events and, for each sign-out not yet acknowledged, opens a dialog, signs the
 * current user out and posts the acknowledgement. CheckEvent hands the parsed list to HandleEvent
 * one event at a time, which ends in AckEvent. Nothing is kept here between checks: whether an
 * event is done is read from its acked flag alone.
 */
#include "game/playerdata/ServerEventManager.h"

#include "game/playerdata/LoginEngine.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"

#include "framework/GameFramework.h"

#include <nlohmann/json.hpp>

namespace brindle {

namespace {
constexpr int kSignOutSource = 3;
}

bool ServerEventData::ListFromJson(std::string_view json, std::vector<ServerEventData>& out) {
    // With exceptions off, broken text parses to a discarded value, which is no array, so it
    // returns false like any other non-list.
    const auto list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) return false;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        ServerEventData data;
        // A member of the wrong kind counts as absent: {"type":"LOGGED_OUT","acked":1} keeps acked
        // false and is still handled.
        if (auto it = entry.find("id"); it != entry.end() && it->is_string()) data.id = it->get<std::string>();
        if (auto it = entry.find("type"); it != entry.end() && it->is_string()) data.type = it->get<std::string>();
        if (auto it = entry.find("acked"); it != entry.end() && it->is_boolean()) data.acked = it->get<bool>();
        out.push_back(std::move(data));
    }
    return true;
}

ServerEventManager& ServerEventManager::Instance() {
    static ServerEventManager manager;
    return manager;
}

void ServerEventManager::CheckEvent() {
    RequestManager::Get(
        std::string(kEventsPath),
        [](const std::string& data) {
            std::vector<ServerEventData> events;
            if (!ServerEventData::ListFromJson(data, events)) return;
            for (const ServerEventData& event : events) Instance().HandleEvent(&event);
        },
        [](const RequestError&) {}, 1);
}

void ServerEventManager::HandleEvent(const ServerEventData* data) {
    if (!data || data->type != kLoggedOut || data->acked) return;
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::LogoutDialog,
                                  GuiParams::AsUserData(GuiParams::Create()));
    UserProxy* user = ProxyManager::userProxy();
    // With nobody signed in the sign-out is skipped, but the dialog has opened and the
    // acknowledgement below still goes out.
    if (user && user->IsLoginUser()) {
        const std::string& type = *user->Model().loginType;
        if (type == "FACEBOOK") LoginEngine::Instance().Logout(LoginEngine::LoginEngineType::FaceBook, kSignOutSource);
        else if (type == "APPLE") LoginEngine::Instance().Logout(LoginEngine::LoginEngineType::Apple, kSignOutSource);
        else LoginEngine::LogoutAction();
    }
    AckEvent(*data);
}

// The address is built as a new string, so data need not outlive the call. A post that fails after
// its one retry is dropped silently.
void ServerEventManager::AckEvent(const ServerEventData& data) {
    // The id comes from the server: it is a query value, never part of the address's shape.
    RequestManager::Post(std::string(kAckPath) + RequestManager::Escape(data.id), "{}", [](const std::string&) {},
                         [](const RequestError&) {}, 1);
}

} // namespace brindle
