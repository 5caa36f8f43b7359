// The sign-in result (form 10620): success or failure for Facebook or Apple, and, when the account
// brought other saves, the one button that quits so that the game starts again on them.
#pragma once
#include "game/ui/BaseDialog.h"

#include <string>

namespace brindle {

class LoginStatusDialog : public BaseDialog {
public:
    LoginStatusDialog();

    // The template's logos: Facebook's, then Apple's.
    std::string facebookLogoSprite;
    std::string appleLogoSprite;

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
