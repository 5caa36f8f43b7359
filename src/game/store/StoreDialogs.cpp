/*
 * Opens the two store forms and scrolls their page to the wanted anchor. Each OnOpen takes an
 * optional "Index" parameter and passes it to IScrollTo, which starts the shared StoreScrollTo
 * routine. They differ without an index: the full store jumps to anchor 0 at once, the gem store
 * still runs the delayed scroll to 0.
 */
#include "game/store/StoreDialogs.h"

#include "game/home/HomeTopBar.h"
#include "game/store/StorePage.h"

#include "engine/object/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"

namespace brindle {

namespace {
constexpr int kScrollDelayFrames = 3;
constexpr float kTipsDelay = 0.3f;
constexpr std::string_view kIndexKey = "Index";
} // namespace

BRINDLE_REGISTER_COMPONENT(StoreDialog, "StoreDialog", [](FieldList<StoreDialog>&) {});
BRINDLE_REGISTER_COMPONENT(StoreGemsDialog, "StoreGemsDialog", [](FieldList<StoreGemsDialog>&) {});

// Holds the page by Ref and resolves it again after each wait, since the form can close while the
// routine sleeps.
Routine StoreScrollTo(Ref<StorePage> page, int idx) {
    co_await Frames(kScrollDelayFrames);
    const bool tips = idx == 0;
    if (tips)
        if (StorePage* p = page.TryGet()) p->PreScrollToWithTipsAnim(0);
    // This wait applies to every index, though only anchor 0 has tips to prepare before it.
    co_await Wait(kTipsDelay);
    StorePage* p = page.TryGet();
    if (!p) co_return;
    if (tips) p->ScrollToWithTipsAnim(idx);
    else p->ScrollTo(idx);
}

// ---- Full store ---------------------------------------------------------------------------------

StoreDialog::StoreDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
}

HomeTopBar* StoreDialog::TopBarStore() const { return GetRef<HomeTopBar>("TopBarStore"); }

StorePage* StoreDialog::storeController() const { return GetRef<StorePage>("StorePage"); }

void StoreDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    StorePage* page = storeController();
    if (m_Params && m_Params->HasKey(std::string(kIndexKey))) IScrollTo(m_Params->GetIntParams(std::string(kIndexKey)));
    else if (page) page->ScrollToImmediate(0);
    if (page) page->UpdateUIHotSale();
    openTime = Clock::Instance().RealTime();
}

void StoreDialog::IScrollTo(int idx) {
    // Without a page in the template no routine starts and the form opens unscrolled.
    if (StorePage* page = storeController()) StartRoutine(StoreScrollTo(Ref<StorePage>(*page), idx));
}

void StoreDialog::OnClick_CloseBtn() {
    // Opened at 10.0 s, a tap at 11.0 s is ignored and one at 11.5 s closes the form.
    if (Clock::Instance().RealTime() - openTime < kCloseGuardSeconds) return;
    Close(true);
}

// ---- Gem store ----------------------------------------------------------------------------------

StoreGemsDialog::StoreGemsDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
}

StorePage* StoreGemsDialog::storeController() const { return GetRef<StorePage>("StorePage"); }

void StoreGemsDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    const std::string key(kIndexKey);
    // Falling back to 0 also selects the tips branch of StoreScrollTo.
    IScrollTo(m_Params && m_Params->HasKey(key) ? m_Params->GetIntParams(key) : 0);
}

void StoreGemsDialog::IScrollTo(int idx) {
    if (StorePage* page = storeController()) StartRoutine(StoreScrollTo(Ref<StorePage>(*page), idx));
}

void StoreGemsDialog::OnClick_CloseBtn() { Close(true); }

} // namespace brindle
