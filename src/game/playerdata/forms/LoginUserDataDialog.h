// The choice between the device's progress and the account's (form 10621): each button closes the
// dialog and then runs the opener's action for it.
#pragma once
#include "game/ui/BaseDialog.h"

#include <functional>

namespace brindle {

class LoginUserDataDialog : public BaseDialog {
public:
    // The opening data, handed in the bag under "Data".
    struct Data {
        int CoinCount = 0;
        int LevelCount = 0;
        int DiamondCount = 0;
        std::function<void()> OnLocalSelected;
        std::function<void()> OnServerSelected;
    };

    LoginUserDataDialog();

protected:
    void OnOpen(const UserData& userData) override;

private:
    Data m_data;
};

} // namespace brindle
