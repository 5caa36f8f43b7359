/*
 * Simulates a store: a purchase request opens a sheet, Choose answers it, Buy writes the purchase
 * to the ledger and Deliver hands it to the listener. The listener is called only from closures
 * queued by Later, which Pump runs on a later frame, so no caller is answered inside its own call.
 * The ledger is the lasting record; the products' transaction ids are derived from it and have to
 * be refreshed after a change. Initialize must have succeeded before a purchase can start, and it
 * also queues the unconfirmed records for delivery.
 */
#include "device/billing/SandboxBilling.h"

#include "device/drive/DeviceSwitches.h"
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/io/Hash.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/random/Random.h"
#include "engine/render/Canvas.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace brindle {

namespace {

constexpr int kSheetSortingOrder = 1000000;   // above every form group, toast and veil

std::string DefaultFolder() { return DataFolder::Parent() + "/billing"; }

// Ledger times are calendar seconds because they are compared again in later runs; the delays of
// answers use RealTime instead.
int64_t Now() { return Clock::Instance().UtcSeconds(); }

bool On(std::string_view name) { return DeviceSwitches::Instance().IsOn(name); }

} // namespace

// Runs the due answers once a frame, after the game's own updates.
struct SandboxBilling::Pumper : System {
    explicit Pumper(SandboxBilling& owner) : billing(owner) { World::Instance().AddSystem(kOrder, this); }
    ~Pumper() override { World::Instance().RemoveSystem(this); }
    void Update() override { billing.Pump(); }
    static constexpr int kOrder = 720;   // after the network, like a platform callback
    SandboxBilling& billing;
};

// The path must be set before the ledger is read, and the switches must be declared here because
// Set refuses a name it does not know.
SandboxBilling::SandboxBilling(std::string ledgerFolder) {
    const std::string folder = ledgerFolder.empty() ? DefaultFolder() : std::move(ledgerFolder);
    DataFolder::MakeFolder(folder);
    m_ledgerPath = folder + "/" + std::string(kLedgerName);
    LoadLedger();
    DeviceSwitches& knobs = DeviceSwitches::Instance();
    knobs.DeclareSwitch(std::string(kSwitchDown));
    knobs.DeclareSwitch(std::string(kSwitchSlow));
    knobs.DeclareSwitch(std::string(kSwitchDeferred));
    knobs.AddAction("billing", {"buy", "cancel", "clear"}, [this](const std::string& word) -> std::string {
        if (word == "clear") {
            // A fresh sandbox account, as a script starts from.
            m_ledger.clear();
            SaveLedger();
            RefreshTransactionIds();
            return "";
        }
        // Choose is false only when no product is waiting, and the text then makes the drive
        // command fail; an empty text means success.
        return Choose(word == "buy") ? "" : "no purchase sheet is waiting";
    });
    m_pumper = std::make_unique<Pumper>(*this);
}

// Registering under the same name replaces the constructor's action, whose closure holds this
// object's address.
SandboxBilling::~SandboxBilling() {
    // The action must not reach a store that is gone.
    DeviceSwitches::Instance().AddAction("billing", {"buy", "cancel", "clear"},
                                         [](const std::string&) -> std::string { return "no sandbox store is running"; });
}

// ---- Ledger ----------------------------------------------------------------------------------

void SandboxBilling::LoadLedger() {
    // Emptied first, so a missing or unreadable file leaves an empty ledger. A file that is not a
    // ledger stays on disk until the next SaveLedger replaces it.
    m_ledger.clear();
    const auto text = FileIo::Read(m_ledgerPath);
    if (!text) return;
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so falls into the check below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("purchases") || !json["purchases"].is_array()) {
        Log::Warning("billing sandbox: {} is not a ledger; starting a new one", m_ledgerPath);
        return;
    }
    for (const auto& entry : json["purchases"]) {
        if (!entry.is_object()) continue;
        Record record;
        record.transactionId = entry.value("transactionId", "");
        record.productId = entry.value("productId", "");
        record.subscription = entry.value("subscription", false);
        record.purchasedAt = entry.value("purchasedAt", int64_t{0});
        record.confirmed = entry.value("confirmed", false);
        // A record without a transaction id could not be matched on confirmation, and one without
        // a product id belongs to no product, so both are dropped.
        if (!record.transactionId.empty() && !record.productId.empty()) m_ledger.push_back(std::move(record));
    }
}

void SandboxBilling::SaveLedger() const {
    nlohmann::json purchases = nlohmann::json::array();
    for (const Record& r : m_ledger)
        purchases.push_back({{"transactionId", r.transactionId},
                             {"productId", r.productId},
                             {"subscription", r.subscription},
                             {"purchasedAt", r.purchasedAt},
                             {"confirmed", r.confirmed}});
    // Replaced whole, so a kill leaves the old ledger or the new one.
    FileIo::WriteAtomic(m_ledgerPath, nlohmann::json{{"purchases", std::move(purchases)}}.dump(1));
}

// The end is exclusive: a subscription bought at second 1000 runs through 605799 and has ended at
// 605800, which is 1000 + 604800. Consumables are never running, whatever their age.
bool SandboxBilling::Running(const Record& record, int64_t now) const {
    return record.subscription && now < record.purchasedAt + kSubscriptionSeconds;
}

// Decides whether a product may be bought again. A confirmed consumable may be at once, a
// confirmed subscription when its seven days are over; an unconfirmed record of either kind blocks
// a new purchase.
bool SandboxBilling::HasOpenPurchase(std::string_view productId) const {
    const int64_t now = Now();
    return std::any_of(m_ledger.begin(), m_ledger.end(), [&](const Record& r) {
        return r.productId == productId && (!r.confirmed || Running(r, now));
    });
}

// Rebuilds the ids from the ledger, so call it after changing m_ledger. Before initialisation the
// product list is empty and this does nothing.
void SandboxBilling::RefreshTransactionIds() {
    const int64_t now = Now();
    for (BillingProduct& product : m_products) {
        // Cleared first, so a product without a matching record ends up with no id. The ledger is
        // in order of purchase and the loop does not stop early, so the newest match wins.
        product.transactionId.clear();
        for (const Record& r : m_ledger)
            if (r.productId == product.id && (Running(r, now) || (!r.subscription && !r.confirmed))) product.transactionId = r.transactionId;
    }
}

// ---- Answers ---------------------------------------------------------------------------------

void SandboxBilling::Later(std::function<void()> run) {
    Answer answer;
    // The frame is noted so that Pump can hold the answer back until a later one, even without a
    // delay.
    answer.frame = World::Instance().FrameCount();
    // The slow switch is read when the answer is queued; turning it off later does not shorten a
    // wait already begun. Queued at 50.0 s with the switch on, an answer is ready at 52.0 s.
    answer.readyAt = Clock::Instance().RealTime() + (On(kSwitchSlow) ? kSlowSeconds : 0.0);
    answer.run = std::move(run);
    m_answers.push_back(std::move(answer));
}

void SandboxBilling::Pump() {
    const uint64_t frame = World::Instance().FrameCount();
    const double now = Clock::Instance().RealTime();
    // Due answers are moved out before any of them runs, because an answer may queue another
    // through Later, and growing m_answers would invalidate the iterator. The new one waits for a
    // later frame.
    std::vector<Answer> due;
    for (auto it = m_answers.begin(); it != m_answers.end();) {
        if (it->frame < frame && it->readyAt <= now) {
            due.push_back(std::move(*it));
            it = m_answers.erase(it);
        } else {
            ++it;
        }
    }
    for (Answer& answer : due) answer.run();
}

// ---- Service ---------------------------------------------------------------------------------

void SandboxBilling::Initialize(std::vector<BillingProductDefinition> definitions, BillingListener& listener) {
    // A repeated call is ignored without an answer while one is under way or after success. After
    // a failure both flags are false, so the game may try again.
    if (m_initialized || m_initializing) return;
    m_listener = &listener;
    m_initializing = true;
    Later([this, definitions = std::move(definitions)] {
        m_initializing = false;
        // Read when the answer runs, so the switch still counts if it is turned on after the call
        // to Initialize.
        if (On(kSwitchDown)) {
            m_listener->OnInitializeFailed(BillingInitFailure::PurchasingUnavailable, "the sandbox store is switched off");
            return;
        }
        m_products.clear();
        for (const BillingProductDefinition& d : definitions) {
            BillingProduct product;
            product.id = d.id;
            product.storeSpecificId = d.id;
            product.type = d.type;
            // A product without a price stays in the list but is not available, and a request to
            // buy it is answered with ProductUnavailable.
            if (auto price = m_prices ? m_prices(d.id) : std::nullopt) {
                product.availableToPurchase = true;
                product.metadata.isoCurrencyCode = price->currency;
                product.metadata.localizedPrice = price->amount;
                product.metadata.localizedTitle = price->title.empty() ? d.id : price->title;
                // An amount of 5 in USD becomes "USD 5.00".
                product.metadata.localizedPriceString = fmt::format("{} {:.2f}", price->currency, price->amount);
            }
            m_products.push_back(std::move(product));
        }
        // Each definition adds a product, priced or not, so this happens only when the game
        // registered none.
        if (m_products.empty()) {
            m_listener->OnInitializeFailed(BillingInitFailure::NoProductsAvailable, "no products registered");
            return;
        }
        // Ids and flag are set before the listener is told, so that it finds open purchases on the
        // products and may start a purchase from within OnInitialized.
        RefreshTransactionIds();
        m_initialized = true;
        m_listener->OnInitialized();
        // Whatever was bought and never confirmed is offered again.
        for (const Record& r : m_ledger)
            if (!r.confirmed) Deliver(r);
    });
}

// The pointer leads into m_products, which only the initialisation answer fills; after a success
// Initialize returns early, so the pointer then stays valid for the life of this object.
BillingProduct* SandboxBilling::Product(std::string_view productId) {
    auto it = std::find_if(m_products.begin(), m_products.end(), [&](const BillingProduct& p) { return p.id == productId; });
    return it == m_products.end() ? nullptr : &*it;
}

const BillingProduct* SandboxBilling::FindProduct(std::string_view productId) const {
    return const_cast<SandboxBilling*>(this)->Product(productId);
}

void SandboxBilling::Fail(std::string productId, BillingFailure reason) {
    Later([this, productId = std::move(productId), reason] {
        // Stands in for an id the store does not list, so that the listener still learns which id
        // was refused.
        BillingProduct unknown;
        unknown.id = productId;
        // Looked up when the answer runs, so the listener sees the product as it is then, with any
        // transaction id set in the meantime.
        const BillingProduct* product = FindProduct(productId);
        m_listener->OnPurchaseFailed(product ? *product : unknown, reason);
    });
}

// Before initialisation the request is dropped without an answer. Later refusals are answered
// through Fail, and a request that passes the checks gets no answer until Choose is called.
void SandboxBilling::InitiatePurchase(std::string_view productId) {
    if (!m_initialized || !m_listener) return;
    const BillingProduct* product = FindProduct(productId);
    if (!product || !product->availableToPurchase) return Fail(std::string(productId), BillingFailure::ProductUnavailable);
    // One sheet serves the whole store: while product A waits for a choice, a request for B, or
    // for A again, is refused.
    if (!m_sheetProduct.empty()) return Fail(std::string(productId), BillingFailure::ExistingPurchasePending);
    if (HasOpenPurchase(productId)) return Fail(std::string(productId), BillingFailure::DuplicateTransaction);
    m_sheetProduct = product->id;
    if (m_showSheet) ShowSheet(*product);
}

bool SandboxBilling::Choose(bool buy) {
    if (m_sheetProduct.empty()) return false;
    std::string productId = std::move(m_sheetProduct);
    // Cleared explicitly because a moved-from string has no guaranteed content. SheetWaiting must
    // be false from here on, so that a second tap finds nothing to answer.
    m_sheetProduct.clear();
    HideSheet();
    if (!buy) {
        Fail(std::move(productId), BillingFailure::UserCancelled);
        return true;
    }
    Buy(std::move(productId));
    return true;
}

void SandboxBilling::Buy(std::string productId) {
    const BillingProduct* product = FindProduct(productId);
    if (!product) return Fail(std::move(productId), BillingFailure::ProductUnavailable);
    Record record;
    // The id stream starts again with every run, so a draw the ledger already holds (a purchase of
    // an earlier run) is drawn again: a new purchase never wears an old one's id.
    do {
        record.transactionId = std::string(kTransactionPrefix) + NewUuid(Random::Stream("billing"));
    } while (std::any_of(m_ledger.begin(), m_ledger.end(), [&](const Record& r) { return r.transactionId == record.transactionId; }));
    record.productId = product->id;
    record.subscription = product->type == BillingProductType::Subscription;
    record.purchasedAt = Now();
    // Recorded and saved as unconfirmed before the game hears of it: if the program ends before
    // delivery, the next initialisation offers the purchase again.
    m_ledger.push_back(record);
    SaveLedger();
    RefreshTransactionIds();
    Log::Info("billing sandbox: bought {} as {}", record.productId, record.transactionId);
    if (On(kSwitchDeferred)) {
        // The payment is still being approved: it reaches the game at its next start.
        DeviceSwitches::Instance().Set(kSwitchDeferred, false);
        // The record stays unconfirmed in the ledger, so another request for this product is
        // refused as a duplicate until it is confirmed or the ledger is cleared.
        return Fail(std::move(productId), BillingFailure::Deferred);
    }
    Deliver(std::move(record));
}

// Takes its own copy, since the ledger may grow or be cleared before the answer runs. The record
// is then found again by transaction id; if it is gone, nothing is marked.
void SandboxBilling::Deliver(Record record) {
    Later([this, record = std::move(record)] {
        BillingPurchase purchase{record.productId, record.productId, record.transactionId};
        const PurchaseAnswer answer = m_listener->ProcessPurchase(purchase);
        // The record stays open until ConfirmPendingPurchase is called, or is offered again by the
        // initialisation of a later run.
        if (answer == PurchaseAnswer::Pending) return;
        for (Record& r : m_ledger)
            if (r.transactionId == record.transactionId) r.confirmed = true;
        SaveLedger();
        RefreshTransactionIds();
    });
}

// Confirms every open record of the product, and writes the file only if there was one.
void SandboxBilling::ConfirmPendingPurchase(std::string_view productId) {
    bool changed = false;
    for (Record& r : m_ledger)
        if (r.productId == productId && !r.confirmed) changed = r.confirmed = true;
    if (!changed) return;
    SaveLedger();
    RefreshTransactionIds();
}

// ---- Sheet -----------------------------------------------------------------------------------

void SandboxBilling::ShowSheet(const BillingProduct& product) {
    Node* canvas = GameFramework::Instance().UI().MainCanvas();
    auto prototype = canvas ? TemplateLibrary::Instance().Load(kSheetTemplate) : nullptr;
    // The purchase is not cancelled here: m_sheetProduct stays set, so Choose can still answer it
    // through the device action.
    if (!prototype) {
        Log::Warning("billing sandbox: no sheet to show; answer with `device billing buy|cancel`");
        return;
    }
    // Inside the deepest form group, which the framework keeps as the canvas's last child, so
    // the sheet draws and takes taps over every form.
    Node* top = canvas->ChildCount() > 0 ? &canvas->Child(canvas->ChildCount() - 1) : canvas;
    Node& sheet = prototype->Instantiate(top);
    // Over the whole screen, whatever the canvas's own placement of a new child.
    sheet.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    sheet.SetAnchoredPosition({0.f, 0.f});
    // With the anchors at opposite corners, the size delta is added to the parent's size, so zero
    // makes the sheet exactly as large as its parent.
    sheet.SetSizeDelta({0.f, 0.f});
    sheet.SetLayerRecursively(canvas->GetLayer());
    if (auto* c = sheet.GetComponent<Canvas>()) {
        c->overrideSorting = true;
        c->sortingOrder = kSheetSortingOrder;
    }
    // A node or label the template lacks is skipped, so a changed path shows up as missing text
    // and not as an error.
    auto setText = [&](std::string_view path, std::string text) {
        if (Node* node = sheet.Find(path))
            if (auto* label = node->GetComponent<Label>()) label->SetText(std::move(text));
    };
    setText("Panel/Title", product.metadata.localizedTitle);
    setText("Panel/Price", product.metadata.localizedPriceString);
    auto wire = [&](std::string_view path, bool buy) {
        if (Node* node = sheet.Find(path))
            if (auto* button = node->GetComponent<Button>()) button->onClick.Add(sheet, [this, buy] { Choose(buy); });
    };
    wire("Panel/Buttons/Buy", true);
    wire("Panel/Buttons/Cancel", false);
    m_sheet = Ref<Node>(sheet);
}

// Also runs when no sheet was ever shown, since Choose calls it in either case; the reference is
// then empty and nothing is destroyed.
void SandboxBilling::HideSheet() {
    if (Node* sheet = m_sheet.TryGet()) sheet->Destroy();
    m_sheet = nullptr;
}

// ---- Names -----------------------------------------------------------------------------------

std::string_view BillingInitFailureName(BillingInitFailure reason) {
    switch (reason) {
    case BillingInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case BillingInitFailure::NoProductsAvailable: return "NoProductsAvailable";
    case BillingInitFailure::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enumeration. Without a default case, compilers can warn
    // when a new enumerator has no name here.
    return "Unknown";
}

std::string_view BillingFailureName(BillingFailure reason) {
    switch (reason) {
    case BillingFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case BillingFailure::ExistingPurchasePending: return "ExistingPurchasePending";
    case BillingFailure::ProductUnavailable: return "ProductUnavailable";
    case BillingFailure::UserCancelled: return "UserCancelled";
    case BillingFailure::PaymentDeclined: return "PaymentDeclined";
    case BillingFailure::DuplicateTransaction: return "DuplicateTransaction";
    case BillingFailure::Deferred: return "Deferred";
    case BillingFailure::Unknown: return "Unknown";
    }
    return "Unknown";
}

// ---- The installed service --------------------------------------------------------------------

namespace {
// A static inside a function is built on first use, so Install and Current work however early they
// are called.
std::unique_ptr<BillingService>& Installed() {
    static std::unique_ptr<BillingService> service;
    return service;
}
} // namespace

BillingService* BillingService::Current() { return Installed().get(); }
// The service installed before is destroyed here, so a pointer obtained earlier from Current must
// not be kept across this call.
void BillingService::Install(std::unique_ptr<BillingService> service) { Installed() = std::move(service); }

} // namespace brindle
