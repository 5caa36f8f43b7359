// The advert services the game's advert manager drives: a mediation service with rewarded,
// interstitial, banner and MREC units, and an offerwall that pays a currency for offers done
// elsewhere. Every report comes through the listener, on the main thread, on a frame after the
// call that caused it. On the desktop the service is the sandbox stand-in (SandboxAds).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brindle {

enum class AdFormat { Rewarded, Interstitial, Banner, Mrec };

// What the service tells about the advert an event concerns.
struct AdInfo {
    double revenue = 0;   // US dollars
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;   // "REWARDED", "INTER", "BANNER", "MREC"
    std::string placement;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// A unit the service offers when the game's settings list none.
struct AdUnitOffer {
    std::string key;
    std::string unitId;
    AdFormat format = AdFormat::Rewarded;
};

struct AdListener {
    std::function<void()> initialized;
    // Rewarded and interstitial units.
    std::function<void(AdFormat, const std::string& unit, const AdInfo&)> loaded;
    std::function<void(AdFormat, const std::string& unit, const AdError&)> loadFailed;
    std::function<void(AdFormat, const std::string& unit, const AdInfo&)> displayed;
    std::function<void(AdFormat, const std::string& unit, const AdInfo&)> clicked;
    std::function<void(AdFormat, const std::string& unit, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(AdFormat, const std::string& unit, const AdInfo&)> hidden;
    // Every format; banners and MRECs report theirs when shown.
    std::function<void(AdFormat, const std::string& unit, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> rewarded;
    // The offerwall.
    std::function<void(bool connected)> offerwallConnected;
    std::function<void(const std::string& placement)> offerwallClosed;
    std::function<void(int balance)> offerwallBalance;
    std::function<void(const std::string& currency, int amount)> offerwallEarned;
};

class AdService {
public:
    virtual ~AdService() = default;

    // The service of this build: the sandbox stand-in unless a test installed another.
    static AdService& Instance();
    // Replaces the service (tests); none goes back to the stand-in.
    static void Install(AdService* service);

    virtual void SetListener(AdListener listener) = 0;
    virtual void Initialize(const std::string& sdkKey, const std::string& userId) = 0;
    virtual bool IsInitialized() const = 0;
    // The device's country as the service sees it; empty when it does not know.
    virtual std::string CountryCode() const = 0;
    virtual std::string MediationName() const = 0;
    virtual std::vector<AdUnitOffer> OfferedUnits() const = 0;

    // Rewarded and interstitial units.
    virtual void Load(AdFormat format, const std::string& unit) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
    virtual void Show(AdFormat format, const std::string& unit, const std::string& placement) = 0;

    // Banners and MRECs: made once at the bottom centre, refreshing themselves, then shown or hidden.
    virtual void CreateStrip(AdFormat format, const std::string& unit) = 0;
    virtual void ShowStrip(AdFormat format, const std::string& unit, const std::string& placement) = 0;
    virtual void HideStrip(AdFormat format, const std::string& unit) = 0;
    virtual bool IsStripShown(AdFormat format) const = 0;

    // The offerwall.
    virtual void ConnectOfferwall(const std::string& sdkKey) = 0;
    virtual void RequestOfferwallContent(const std::string& placement) = 0;
    virtual bool IsOfferwallContentReady(const std::string& placement) const = 0;
    virtual void ShowOfferwall(const std::string& placement) = 0;
    virtual void RequestOfferwallBalance() = 0;
};

} // namespace brindle
