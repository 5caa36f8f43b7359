// A short toast that shows what a skill medal does (form 10627), for instance the medal an album
// awards; it closes itself after a delay.
#pragma once

#include "game/ui/GuiForm.h"

namespace brindle {

class MedalDescCell;

class MedalToast : public GuiForm {
public:
    static constexpr int FormId = 10627;
    static constexpr float kDefaultDelay = 2.f;

    struct Data {
        int medalId = 0;
        float delay = kDefaultDelay;
        float offsetY = 0.f;
    };

    std::string_view TypeName() const override { return "MedalToast"; }
    Ref<MedalDescCell> cell;

    // Opens the toast for a medal.
    static void Show(int medalId, float delay = kDefaultDelay, float offsetY = 0.f);

protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine Dismiss(float delay);
};

} // namespace brindle
