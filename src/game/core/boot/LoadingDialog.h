// The modal loading form (10602) that UIManager.ShowLoading opens: a spinner that turns once
// every five seconds, a line saying what is being waited for (a purchase, or plain loading) and a
// time limit after which the form closes itself.
#pragma once
#include "game/ui/GuiForm.h"

namespace brindle {

class LoadingDialog : public GuiForm {
public:
    static constexpr float SpinSeconds = 5.f;
    static constexpr int LoadingTextKey = 7;
    static constexpr int PurchaseTextKey = 398;

    // The spinner's turn in degrees about z since the form opened (negative: clockwise).
    float SpinDegrees() const { return m_spin; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    float m_spin = 0.f;
};

} // namespace brindle
