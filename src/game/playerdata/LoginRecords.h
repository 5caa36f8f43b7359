// What sign-in exchanges: the platform's result as the sign-in managers hand it to the engine, the
// body of "/login" and its answer (the player's record, the account's saves, whether the device
// changed player), and the records of "/user/logout".
#pragma once

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct BaseLoginResultModel {
    std::string login_type;   // "FACEBOOK" or "APPLE"
    std::string account_token;
    std::string user_identifier;
    std::string authorization_code;
    std::string name;
    std::string email;
};

struct LoginRequest {
    std::string platform, token, userIdentifier, authorizationCode, name, email;

    static LoginRequest From(const BaseLoginResultModel& result);
    std::string ToJson() const;
};

struct LoginUserInfo {
    std::vector<ClientCustomData> clientCustomData;
    ReqActive user;
    bool dataChanged = false;

    // False for a text that is not such an answer (the list's entries must be key and value texts).
    bool FromJson(std::string_view json);
    // The first entry of that key, or none.
    const ClientCustomData* GetClientCustomData(std::string_view key) const;
    // What the log may show of the answer: the save names with their sizes and `dataChanged`;
    // never the record (e-mail, name) nor the texts.
    std::string Summary() const;
};

struct LogoutRequest {
    std::string loginType;
    std::string ToJson() const;
};

struct LogoutResponse {
    std::string auth_token;
};

} // namespace brindle
