// The desktop stand-in for the advert services. Nothing is kept on disk and nothing leaves the
// machine. A unit asked to load is ready one second of real time later; a rewarded or
// interstitial advert is a sheet marked as a sandbox that counts down five seconds, then reports
// displayed, revenue (0.01 USD, country "US"), the reward (rewarded only) and hidden. Banners and
// MRECs are marked strips at the bottom of the screen. The offerwall is a sheet that pays 50
// "Gems", or 50 of another currency.
//
// Knobs for scripts (`device ...`): the switch `ads-not-ready` holds every load until it is off;
// `ad watch` ends the sheet on screen as watched to the end, `ad close` closes it early (no
// reward, no revenue), `ad fail` makes it fail to display (or the next one, when none shows);
// `offerwall gems|other|close` answers the offerwall sheet. The sheets' buttons do the same.
#pragma once

#include "device/ads/AdService.h"

#include "engine/object/Ref.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class Label;
class Node;

class SandboxAds final : public AdService {
public:
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kSheetSeconds = 5.0;
    static constexpr double kRevenueUsd = 0.01;
    static constexpr int kOfferwallPayout = 50;
    static constexpr std::string_view kCountry = "US";
    static constexpr std::string_view kNotReadySwitch = "ads-not-ready";

    static SandboxAds& Instance();

    void SetListener(AdListener listener) override { m_listener = std::move(listener); }
    void Initialize(const std::string& sdkKey, const std::string& userId) override;
    bool IsInitialized() const override { return m_initialized; }
    std::string CountryCode() const override { return std::string(kCountry); }
    std::string MediationName() const override { return "sandbox"; }
    std::vector<AdUnitOffer> OfferedUnits() const override;

    void Load(AdFormat format, const std::string& unit) override;
    bool IsReady(AdFormat format, const std::string& unit) const override;
    void Show(AdFormat format, const std::string& unit, const std::string& placement) override;

    void CreateStrip(AdFormat format, const std::string& unit) override;
    void ShowStrip(AdFormat format, const std::string& unit, const std::string& placement) override;
    void HideStrip(AdFormat format, const std::string& unit) override;
    bool IsStripShown(AdFormat format) const override;

    void ConnectOfferwall(const std::string& sdkKey) override;
    void RequestOfferwallContent(const std::string& placement) override;
    bool IsOfferwallContentReady(const std::string& placement) const override;
    void ShowOfferwall(const std::string& placement) override;
    void RequestOfferwallBalance() override;

    // The sheet now on screen, if any.
    bool SheetShown() const { return m_sheet.has_value(); }
    bool OfferwallShown() const { return m_offerwall.has_value(); }
    // Answers of the knobs: empty when done, else why not.
    std::string EndSheet(const std::string& how);
    std::string AnswerOfferwall(const std::string& how);

    // Runs due loads, countdowns and reports; the world calls it every frame.
    void Tick();

private:
    SandboxAds();

    struct Unit {
        AdFormat format = AdFormat::Rewarded;
        bool ready = false;
        std::optional<double> readyAt;   // a load under way
    };
    struct Sheet {
        AdFormat format = AdFormat::Rewarded;
        std::string unit;
        AdInfo info;
        double endsAt = 0;
        Ref<Node> node;
        Ref<Label> countdown;
    };
    struct Strip {
        std::string unit;
        bool shown = false;
        Ref<Node> node;
    };
    struct Offerwall {
        std::string placement;
        Ref<Node> node;
    };

    AdInfo InfoFor(AdFormat format, const std::string& unit, const std::string& placement) const;
    // Reports on the next frame, in the order asked.
    void Later(std::function<void(const AdListener&)> report);
    Node& BuildCard(const std::string& name, const std::string& title);
    void BuildSheet(Sheet& sheet, const std::string& title);
    void BuildOfferwall(Offerwall& wall);
    Node& Overlay();
    void DeclareKnobs();

    AdListener m_listener;
    bool m_initialized = false;
    bool m_failNextShow = false;
    std::map<std::string, Unit> m_units;
    std::optional<Sheet> m_sheet;
    std::map<AdFormat, Strip> m_strips;
    bool m_offerwallConnected = false;
    std::map<std::string, double> m_offerwallReadyAt;   // placement -> when its content is ready
    std::optional<Offerwall> m_offerwall;
    int m_offerwallBalance = 0;
    std::vector<std::function<void(const AdListener&)>> m_due;
    Ref<Node> m_overlay;
};

} // namespace brindle
