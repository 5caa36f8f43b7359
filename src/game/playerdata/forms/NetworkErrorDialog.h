// The modal network-error dialog (form 10501) that UIManager::ShowNetworkErrorDialog opens: a
// title, a message and up to three buttons as its bag asks. Confirm ("Retry") closes it only once
// the device is online again.
#pragma once
#include "game/ui/BaseDialog.h"

namespace brindle {

class NetworkErrorDialog : public BaseDialog {
public:
    NetworkErrorDialog();

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
