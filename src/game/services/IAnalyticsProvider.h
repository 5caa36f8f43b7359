// One analytics service as the analytics manager drives it: started with the player's consent,
// told the account id, asked for its ids, and given the callbacks that fill event properties.
#pragma once

#include "game/services/AnalyticsPropHandler.h"

#include <string>

namespace brindle {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual int ProviderId() const = 0;
    virtual void Initialize(bool consent, AnalyticsPropAction propAction) = 0;
    virtual std::string GetDistinctId() = 0;
    virtual std::string GetDeviceId() = 0;
    virtual void Login(const std::string& account) = 0;
    virtual void Logout() = 0;
    virtual void AddCommonPropAction(const std::string& handlerName, AnalyticsPropAction action) = 0;
    virtual void AddUserPropAction(const std::string& handlerName, AnalyticsPropAction action) = 0;
};

} // namespace brindle
