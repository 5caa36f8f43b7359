// The generic confirmation dialog (form 10060): a title, a text and up to two buttons, each shown
// only when the opener gave its callback. It opens over the dialog that asks for it.
#pragma once
#include "game/ui/BaseDialog.h"

namespace brindle {

class CommonActionDialog : public BaseDialog {
public:
    CommonActionDialog();

protected:
    void OnOpen(const UserData& userData) override;

private:
    void Press(const char* callbackKey);
};

} // namespace brindle
