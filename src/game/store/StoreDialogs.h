// The two forms that host a store page: the full store (form 10607, with its own currency bar
// that spent gems fly from, and a close that waits 1.2 s after opening) and the gem store
// (form 10063, which always opens toward the gem section with the gem tips).
#pragma once

#include "game/ui/GuiForm.h"

#include "engine/routine/Routine.h"

namespace brindle {

class HomeTopBar;
class StorePage;

// The opening scroll both forms share: three frames, the tips prepared for anchor 0, 0.3 s,
// then the scroll (with the tips growing in for anchor 0).
Routine StoreScrollTo(Ref<StorePage> page, int idx);

class StoreDialog : public GuiForm {
public:
    static constexpr int FormId = 10607;
    static constexpr float kCloseGuardSeconds = 1.2f;

    StoreDialog();
    std::string_view TypeName() const override { return "StoreDialog"; }

    HomeTopBar* TopBarStore() const;
    StorePage* storeController() const;
    void IScrollTo(int idx);
    void OnClick_CloseBtn();

protected:
    void OnOpen(const UserData& userData) override;

private:
    double openTime = 0.0;
};

class StoreGemsDialog : public GuiForm {
public:
    static constexpr int FormId = 10063;

    StoreGemsDialog();
    std::string_view TypeName() const override { return "StoreGemsDialog"; }

    StorePage* storeController() const;
    void IScrollTo(int idx);
    void OnClick_CloseBtn();

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
