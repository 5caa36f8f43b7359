/*
 * Plays an advert service with panels drawn by the engine. Calls from the game change the stored
 * state at once, but what the listener hears is queued through Later and handed out by Tick, which
 * the world runs every frame. Tick also turns finished loads into ready units and ends a sheet
 * whose countdown is over. The buttons on a sheet or offerwall and the device knobs both go
 * through EndSheet or AnswerOfferwall. Strips, sheets and the offerwall are children of one
 * overlay, sorted above the game.
 */
#include "device/ads/SandboxAds.h"

#include "device/drive/DeviceSwitches.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace brindle {

namespace {

// Over every form group, toast and veil, as an advert of the device covers the whole game.
constexpr int kAboveTheGame = 1000000;
constexpr Vec2 kDesignCanvas{750.f, 1624.f};
constexpr Color kInk = Color::FromRgb(0x4A2545);
constexpr Color kCream = Color::FromRgb(0xFFF6EC);
constexpr Color kMint = Color::FromRgb(0x3CC9A0);
constexpr Color kCoral = Color::FromRgb(0xFF6B5E);
constexpr Color kSky = Color::FromRgb(0x52B6F2);
constexpr Color kGold = Color::FromRgb(0xFFC23C);
constexpr Color kRose = Color::FromRgb(0xF25C93);
constexpr Color kDim = Color::FromRgb(0x4A2545, 0.85f);
constexpr Vec2 kCard{620.f, 860.f};
constexpr float kLip = 8.f;
constexpr int kNoFillCode = 204;
constexpr int kDisplayFailCode = -23;
constexpr std::string_view kSandboxNetwork = "Sandbox";
constexpr std::string_view kOtherCurrency = "Coins";

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Mrec: return "MREC";
    }
    return "";
}

double Now() { return Clock::Instance().RealTime(); }

// The stand-in runs on the world's frames, after the network answers of the frame.
class SandboxAdsSystem : public System {
public:
    void Update() override { SandboxAds::Instance().Tick(); }
};

AdService* s_installed = nullptr;

Label& AddLabel(Node& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, float fontSize,
                Color color) {
    Node& node = parent.AddChild(name);
    node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.SetAnchoredPosition(at);
    node.SetSizeDelta(size);
    auto& label = node.AddComponent<Label>();
    label.SetRaycastTarget(false);
    label.SetRichTextEnabled(false);
    label.SetAlignment(TextAlign::MiddleCenter);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetText(text);
    return label;
}

Node& AddPanel(Node& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 at, Vec2 size, Color color) {
    Node& node = parent.AddChild(name);
    node.SetAnchors(anchorMin, anchorMax);
    node.SetAnchoredPosition(at);
    node.SetSizeDelta(size);
    node.AddComponent<Image>().SetColor(color);
    return node;
}

Color Darker(Color c) { return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a}; }

// A face over a darker lip, as the game's own buttons stand.
void AddButton(Node& parent, const std::string& name, const std::string& text, Vec2 at, Color face,
               std::function<void()> onClick) {
    // The lip is as large as the face and 8 units lower, so a face at y 90 has its lip at y 82. It
    // is added first, to lie behind the face.
    AddPanel(parent, name + "Lip", {0.5f, 0.5f}, {0.5f, 0.5f}, {at.x, at.y - kLip}, {360.f, 96.f}, Darker(face))
        .GetComponent<Image>()->SetRaycastTarget(false);
    Node& node = AddPanel(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {360.f, 96.f}, face);
    node.AddComponent<Button>().onClick.Add(std::move(onClick));
    AddLabel(node, "Text", text, {0.f, 0.f}, {340.f, 90.f}, 34.f, kInk);
}

} // namespace

AdService& AdService::Instance() { return s_installed ? *s_installed : SandboxAds::Instance(); }
void AdService::Install(AdService* service) { s_installed = service; }

SandboxAds& SandboxAds::Instance() {
    static SandboxAds ads;
    static SandboxAdsSystem system;
    static bool ticking = false;
    // The system must be added only once, or one frame would run several ticks. The world gets the
    // address of a static, which stays valid while frames run.
    if (!ticking) {
        ticking = true;
        World::Instance().AddSystem(SystemOrder::Network + 20, &system);
    }
    return ads;
}

SandboxAds::SandboxAds() { DeclareKnobs(); }

void SandboxAds::DeclareKnobs() {
    auto& knobs = DeviceSwitches::Instance();
    knobs.DeclareSwitch(std::string(kNotReadySwitch));
    // The handlers look up Instance() when they run, not here: this code runs inside the
    // constructor, where the static is still being made and asking for it again would be
    // undefined.
    knobs.AddAction("ad", {"watch", "close", "fail"}, [](const std::string& how) { return Instance().EndSheet(how); });
    knobs.AddAction("offerwall", {"gems", "other", "close"},
                    [](const std::string& how) { return Instance().AnswerOfferwall(how); });
}

void SandboxAds::Initialize(const std::string&, const std::string&) {
    // A second call is ignored and sends no second report. IsInitialized is true from here on,
    // before the listener hears of it.
    if (m_initialized) return;
    m_initialized = true;
    Log::Info("Sandbox adverts: initialised");
    Later([](const AdListener& l) {
        if (l.initialized) l.initialized();
    });
}

std::vector<AdUnitOffer> SandboxAds::OfferedUnits() const {
    return {{"sandbox_rewarded", "sandbox-rewarded", AdFormat::Rewarded},
            {"sandbox_interstitial", "sandbox-interstitial", AdFormat::Interstitial},
            {"sandbox_banner", "sandbox-banner", AdFormat::Banner},
            {"sandbox_mrec", "sandbox-mrec", AdFormat::Mrec}};
}

AdInfo SandboxAds::InfoFor(AdFormat format, const std::string& unit, const std::string& placement) const {
    return AdInfo{kRevenueUsd, std::string(kSandboxNetwork), unit, FormatName(format), placement};
}

// Reports receive the listener that is set when Tick runs them, not the one set when they were
// queued.
void SandboxAds::Later(std::function<void(const AdListener&)> report) { m_due.push_back(std::move(report)); }

void SandboxAds::Load(AdFormat format, const std::string& unit) {
    if (unit.empty()) return;
    Unit& u = m_units[unit];
    u.format = format;
    // A load under way keeps its time and a ready unit needs none, so neither gives another loaded
    // report. Load at 10.0 sets 11.0; a second Load at 10.5 leaves it at 11.0.
    if (u.ready || u.readyAt) return;
    u.readyAt = Now() + kLoadSeconds;
}

bool SandboxAds::IsReady(AdFormat, const std::string& unit) const {
    auto it = m_units.find(unit);
    return it != m_units.end() && it->second.ready;
}

void SandboxAds::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    const AdInfo info = InfoFor(format, unit, placement);
    auto it = m_units.find(unit);
    const bool ready = it != m_units.end() && it->second.ready;
    // A show is refused when the unit is not ready, a sheet is already up, or a failure was asked
    // for. A refusal leaves a ready unit ready for a later show, and uses up the forced failure
    // whichever case applied.
    if (!ready || m_sheet || m_failNextShow) {
        const AdError error{kDisplayFailCode, m_failNextShow ? "display failed (asked for)" : "no advert ready to show"};
        m_failNextShow = false;
        Later([format, unit, error, info](const AdListener& l) {
            if (l.displayFailed) l.displayFailed(format, unit, error, info);
        });
        return;
    }
    it->second.ready = false;   // an advert is shown once; the next needs a new load
    m_sheet = Sheet{};
    Sheet& sheet = *m_sheet;
    sheet.format = format;
    sheet.unit = unit;
    sheet.info = info;
    sheet.endsAt = Now() + kSheetSeconds;
    BuildSheet(sheet, format == AdFormat::Rewarded ? "Rewarded advert" : "Advert");
    Log::Info("Sandbox adverts: showing {} ({})", FormatName(format), placement);
    Later([format, unit, info](const AdListener& l) {
        if (l.displayed) l.displayed(format, unit, info);
    });
}

// Shared by the close button, the knob and the countdown in Tick. With no sheet up, fail arms a
// failure for the next Show, while other answers return a reason. With a sheet up, a word other
// than watch or fail acts as close.
std::string SandboxAds::EndSheet(const std::string& how) {
    if (how == "fail" && !m_sheet) {
        m_failNextShow = true;
        return {};
    }
    if (!m_sheet) return "no sandbox advert is showing";
    // Moving out of an optional leaves it holding a value, so the reset is what frees the screen
    // for the next Show.
    Sheet sheet = std::move(*m_sheet);
    m_sheet.reset();
    if (Node* node = sheet.node.TryGet()) node->Destroy();
    const AdFormat format = sheet.format;
    const std::string unit = sheet.unit;
    const AdInfo info = sheet.info;
    // The displayed report was queued when the sheet opened, so here the listener hears displayed
    // first and then displayFailed, with no hidden.
    if (how == "fail") {
        Later([format, unit, info](const AdListener& l) {
            if (l.displayFailed) l.displayFailed(format, unit, AdError{kDisplayFailCode, "display failed (asked for)"}, info);
        });
        return {};
    }
    // One queued report makes all the calls, which fixes their order: a watched rewarded advert
    // gives revenuePaid, rewarded, hidden; a watched interstitial gives revenuePaid, hidden; a
    // closed one gives hidden alone.
    const bool watched = how == "watch";
    Later([format, unit, info, watched](const AdListener& l) {
        if (watched && l.revenuePaid) l.revenuePaid(format, unit, info);
        if (watched && format == AdFormat::Rewarded && l.rewarded) l.rewarded(unit, AdReward{"reward", 1}, info);
        if (l.hidden) l.hidden(format, unit, info);
    });
    return {};
}

// Only notes the unit; nothing is drawn or reported until ShowStrip. There is one strip per
// format, so a second call for a format replaces its unit.
void SandboxAds::CreateStrip(AdFormat format, const std::string& unit) {
    Strip& strip = m_strips[format];
    strip.unit = unit;
}

void SandboxAds::ShowStrip(AdFormat format, const std::string& unit, const std::string& placement) {
    Strip& strip = m_strips[format];
    // The unit given to CreateStrip wins; the argument is used only when none was set. The revenue
    // report below carries the stored unit too.
    if (strip.unit.empty()) strip.unit = unit;
    // A strip already up keeps its placement text and pays nothing more; each change from hidden
    // to shown reports revenue once.
    if (strip.shown) return;
    strip.shown = true;
    const bool banner = format == AdFormat::Banner;
    const Vec2 size = banner ? Vec2{750.f, 110.f} : Vec2{600.f, 500.f};
    Node& node = AddPanel(Overlay(), banner ? "SandboxBanner" : "SandboxMrec", {0.5f, 0.f}, {0.5f, 0.f},
                          {0.f, size.y / 2.f + 8.f}, size, kSky);
    AddLabel(node, "Mark", std::string(banner ? "Sandbox banner" : "Sandbox MREC") + "\n" + placement, {0.f, 0.f},
             {size.x - 20.f, size.y - 10.f}, banner ? 26.f : 34.f, kInk);
    strip.node = Ref<Node>(node);
    const AdInfo info = InfoFor(format, strip.unit, placement);
    Later([format, info](const AdListener& l) {
        if (l.revenuePaid) l.revenuePaid(format, info.adUnitId, info);
    });
}

void SandboxAds::HideStrip(AdFormat format, const std::string&) {
    auto it = m_strips.find(format);
    if (it == m_strips.end() || !it->second.shown) return;
    // The entry stays with its unit, and the next ShowStrip builds a new node.
    it->second.shown = false;
    if (Node* node = it->second.node.TryGet()) node->Destroy();
    it->second.node = nullptr;
}

bool SandboxAds::IsStripShown(AdFormat format) const {
    auto it = m_strips.find(format);
    return it != m_strips.end() && it->second.shown;
}

void SandboxAds::ConnectOfferwall(const std::string&) {
    m_offerwallConnected = true;
    Later([](const AdListener& l) {
        if (l.offerwallConnected) l.offerwallConnected(true);
    });
}

void SandboxAds::RequestOfferwallContent(const std::string& placement) {
    // A request before the offerwall is connected is dropped without a report. A repeated one
    // keeps the first time, so asking every frame does not push readiness back.
    if (!m_offerwallConnected || m_offerwallReadyAt.contains(placement)) return;
    m_offerwallReadyAt[placement] = Now() + kLoadSeconds;
}

// Readiness is worked out from the clock at each question and no report announces it, so callers
// have to ask. The ads-not-ready switch does not delay it.
bool SandboxAds::IsOfferwallContentReady(const std::string& placement) const {
    auto it = m_offerwallReadyAt.find(placement);
    return it != m_offerwallReadyAt.end() && it->second <= Now();
}

void SandboxAds::ShowOfferwall(const std::string& placement) {
    // When one is already up or the content is not ready, nothing happens and nothing is reported,
    // unlike Show, which answers with displayFailed.
    if (m_offerwall || !IsOfferwallContentReady(placement)) return;
    m_offerwallReadyAt.erase(placement);   // content is shown once; the next show asks again
    BuildOfferwall(m_offerwall.emplace(Offerwall{placement, {}}));
}

std::string SandboxAds::AnswerOfferwall(const std::string& how) {
    if (!m_offerwall) return "no sandbox offerwall is showing";
    const std::string placement = m_offerwall->placement;
    if (Node* node = m_offerwall->node.TryGet()) node->Destroy();
    m_offerwall.reset();
    if (how != "close") {
        // Words other than gems and close pay the other currency. Only gems add to the balance,
        // and at once: from 0 it is 50 before the listener hears of the payout.
        const std::string currency = how == "gems" ? "Gems" : std::string(kOtherCurrency);
        if (how == "gems") m_offerwallBalance += kOfferwallPayout;
        Later([currency](const AdListener& l) {
            if (l.offerwallEarned) l.offerwallEarned(currency, kOfferwallPayout);
        });
    }
    Later([placement](const AdListener& l) {
        if (l.offerwallClosed) l.offerwallClosed(placement);
    });
    return {};
}

void SandboxAds::RequestOfferwallBalance() {
    // The balance is fixed at the time of asking; a payout made before the report goes out is not
    // in it.
    const int balance = m_offerwallBalance;
    Later([balance](const AdListener& l) {
        if (l.offerwallBalance) l.offerwallBalance(balance);
    });
}

void SandboxAds::Tick() {
    const double now = Now();
    const bool held = DeviceSwitches::Instance().IsOn(kNotReadySwitch);
    for (auto& [id, unit] : m_units) {
        if (!unit.readyAt) continue;
        if (held) {
            unit.readyAt = now + kLoadSeconds;   // ready a second after the switch goes off
            continue;
        }
        if (*unit.readyAt > now) continue;
        unit.readyAt.reset();
        unit.ready = true;
        const AdFormat format = unit.format;
        const AdInfo info = InfoFor(format, id, {});
        Later([format, unit = id, info](const AdListener& l) {
            if (l.loaded) l.loaded(format, unit, info);
        });
    }
    if (m_sheet) {
        const double left = m_sheet->endsAt - now;
        // Ending here queues the reports before the batch below is taken, so they go out in this
        // same frame. Rounding up shows 5 for 4.2 seconds left and 1 for 0.3, so 0 does not
        // appear.
        if (left <= 0) EndSheet("watch");
        else if (Label* label = m_sheet->countdown.TryGet()) label->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    }
    // Reports asked for before this frame; those they cause wait for the next.
    auto due = std::move(m_due);
    // A moved-from vector has no promised content, so it is emptied by hand. Reports may call the
    // service and add to m_due without disturbing the loop over the local vector.
    m_due.clear();
    for (auto& report : due) report(m_listener);
}

Node& SandboxAds::Overlay() {
    if (!m_overlay) {
        Node& node = World::Instance().Persistent().CreateRoot("SandboxAds");
        node.SetRect(true);
        node.SetLayer(Layer::UI);
        auto& canvas = node.AddComponent<Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = kAboveTheGame;
        node.AddComponent<CanvasScaler>().SetReferenceSize(kDesignCanvas);
        m_overlay = Ref<Node>(node);
    }
    return *m_overlay;
}

// A dimmed screen that takes every touch, and a cream card on it marked as the sandbox.
Node& SandboxAds::BuildCard(const std::string& name, const std::string& title) {
    Node& node = AddPanel(Overlay(), name, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, kDim);
    AddPanel(node, "CardLip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -kLip}, kCard, Darker(kCream));
    Node& card = AddPanel(node, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, kCard, kCream);
    Node& badge = AddPanel(card, "Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 350.f}, {260.f, 64.f}, kGold);
    AddLabel(badge, "Text", "SANDBOX", {0.f, 0.f}, {250.f, 60.f}, 32.f, kInk);
    AddLabel(card, "Title", title, {0.f, 250.f}, {580.f, 90.f}, 52.f, kRose);
    // The full-screen node is returned, so destroying it removes dim, lip and card together.
    // Callers find the card by the name "Card" and dereference the result, so that name must not
    // change alone.
    return node;
}

void SandboxAds::BuildSheet(Sheet& sheet, const std::string& title) {
    Node& node = BuildCard("SandboxAdSheet", title);
    Node& card = *node.FindDeep("Card");
    AddLabel(card, "Placement", sheet.info.placement, {0.f, 170.f}, {580.f, 60.f}, 28.f, kInk);
    sheet.countdown = Ref<Label>(AddLabel(card, "Countdown", std::to_string(static_cast<int>(kSheetSeconds)), {0.f, -10.f},
                                          {300.f, 200.f}, 140.f, kMint));
    AddButton(card, "CloseBtn", "Close", {0.f, -300.f}, kCoral, [] { Instance().EndSheet("close"); });
    sheet.node = Ref<Node>(node);
}

void SandboxAds::BuildOfferwall(Offerwall& wall) {
    Node& node = BuildCard("SandboxOfferwall", "Offerwall");
    Node& card = *node.FindDeep("Card");
    // The amounts and currencies on these buttons are plain text; a change to kOfferwallPayout or
    // kOtherCurrency needs the same change here.
    AddButton(card, "GemsBtn", "Earn 50 Gems", {0.f, 90.f}, kMint, [] { Instance().AnswerOfferwall("gems"); });
    AddButton(card, "OtherBtn", "Earn 50 Coins", {0.f, -60.f}, kGold, [] { Instance().AnswerOfferwall("other"); });
    AddButton(card, "CloseBtn", "Close", {0.f, -300.f}, kCoral, [] { Instance().AnswerOfferwall("close"); });
    wall.node = Ref<Node>(node);
}

} // namespace brindle
