// The merge form (11001): the merge scene's interface, with the currency bar on top, the merge
// screen component (order strip, info bar, home, bag and booster buttons) and the slot of the
// speed pack offer. The merge procedure opens it on entering the scene and closes it on leaving.
#pragma once
#include "game/ui/GuiForm.h"

namespace brindle {

class HomeTopBar;

class UIMergeForm : public GuiForm {
public:
    static constexpr int kFormId = 11001;
    std::string_view TypeName() const override { return "UIMergeForm"; }
    HomeTopBar* HomeTopBar() const;

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
