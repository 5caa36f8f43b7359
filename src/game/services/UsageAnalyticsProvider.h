// The usage-analytics service as an analytics provider: starts the service, fills the common
// properties of every event (the game's callback first, then the app's name, version and the
// advert counters, which win), records the device's first start once, and sends game rounds and
// custom events while it has the player's consent.
#pragma once

#include "game/services/IAnalyticsProvider.h"

#include <memory>
#include <optional>

namespace brindle {

class UsageAnalyticsProvider final : public IAnalyticsProvider {
public:
    static constexpr int kId = 2;
    static constexpr const char* kGameHandler = "game_common_props";

    ~UsageAnalyticsProvider() override;
    int ProviderId() const override { return kId; }
    void Initialize(bool consent, AnalyticsPropAction propAction) override;
    std::string GetDistinctId() override;
    std::string GetDeviceId() override;
    void Login(const std::string& account) override;
    void Logout() override;
    void AddCommonPropAction(const std::string& handlerName, AnalyticsPropAction action) override;
    void AddUserPropAction(const std::string& handlerName, AnalyticsPropAction action) override;

    // The common properties of an event sent now.
    void FillCommonProperties(AnalyticsParams& params) const;
    bool Subscribed() const { return m_subscribed; }

private:
    std::optional<AnalyticsPropHandler> m_commonProps;   // made by Initialize
    std::optional<AnalyticsPropHandler> m_userPropHandler;
    bool m_subscribed = true;
    std::vector<int> m_subscriptions;
    friend class AnalyticsManager;
};

} // namespace brindle
