#include "game/playerdata/LoginRecords.h"
#include "game/playerdata/RequestManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace brindle {

LoginRequest LoginRequest::From(const BaseLoginResultModel& result) {
    return {result.login_type, result.account_token, result.user_identifier, result.authorization_code, result.name,
            result.email};
}

std::string LoginRequest::ToJson() const {
    nlohmann::ordered_json j;
    j["platform"] = platform;
    j["token"] = token;
    j["userIdentifier"] = userIdentifier;
    j["authorizationCode"] = authorizationCode;
    j["name"] = name;
    j["email"] = email;
    const MatchResults results = RequestManager::CurrentMatchResults();
    j["matchStage"] = results.matchStage;
    j["pvpWins"] = results.pvpWins;
    j["coopLevel"] = results.coopLevel;
    j["endlessHighest"] = results.endlessHighest;
    return j.dump();
}

bool LoginUserInfo::FromJson(std::string_view json) {
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return false;
    clientCustomData.clear();
    if (auto it = j.find("clientCustomData"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) return false;
        for (const auto& entry : *it) {
            if (!entry.is_object()) return false;
            const auto key = entry.find("key");
            const auto value = entry.find("value");
            if (key == entry.end() || !key->is_string()) return false;
            if (value != entry.end() && !value->is_string() && !value->is_null()) return false;
            clientCustomData.push_back(
                {key->get<std::string>(), value == entry.end() || value->is_null() ? std::string() : value->get<std::string>()});
        }
    }
    if (auto it = j.find("user"); it != j.end() && it->is_object())
        if (!user.FromJson(it->dump())) return false;
    if (auto it = j.find("dataChanged"); it != j.end()) {
        if (!it->is_boolean()) return false;
        dataChanged = it->get<bool>();
    }
    return true;
}

const ClientCustomData* LoginUserInfo::GetClientCustomData(std::string_view key) const {
    for (const auto& entry : clientCustomData)
        if (entry.key == key) return &entry;
    return nullptr;
}

std::string LoginUserInfo::Summary() const {
    std::string saves;
    const auto& names = ProxyManager::UserDataKeys();
    for (const auto& entry : clientCustomData) {
        // A name the game does not keep is not echoed: the server's text stays out of the log.
        const bool known = std::find(names.begin(), names.end(), entry.key) != names.end();
        saves += fmt::format("{}{} ({} bytes)", saves.empty() ? "" : ", ", known ? entry.key : "another name",
                             entry.value.size());
    }
    return fmt::format("saves [{}], dataChanged {}", saves, dataChanged);
}

std::string LogoutRequest::ToJson() const {
    nlohmann::ordered_json j;
    j["loginType"] = loginType;
    return j.dump();
}

} // namespace brindle
