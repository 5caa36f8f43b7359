// Two small links at the foot of a dialog: the privacy policy and the user agreement, each opened
// in the system browser.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class Button;

class GDPR final : public Component {
public:
    std::string_view TypeName() const override { return "GDPR"; }

    // Set by the template, or the game site's pages when left empty.
    std::string urlPrivacyPolicy;
    std::string urlUserAgreement;
    Ref<Button> privacyButton, agreementButton;

protected:
    void OnStart() override;

public:

    std::string PrivacyUrl() const;
    std::string AgreementUrl() const;
};

} // namespace brindle
