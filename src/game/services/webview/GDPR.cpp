#include "game/services/webview/GDPR.h"

#include "game/core/WebPages.h"
#include "game/ui/widgets/LinkOpener.h"

#include "engine/object/Fields.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GDPR, "GDPR", [](FieldList<GDPR>& f) {
    f.Add("urlPrivacyPolicy", &GDPR::urlPrivacyPolicy).Add("urlUserAgreement", &GDPR::urlUserAgreement);
    f.Add("privacyButton", &GDPR::privacyButton).Add("agreementButton", &GDPR::agreementButton);
});

std::string GDPR::PrivacyUrl() const { return urlPrivacyPolicy.empty() ? WebPages::PrivacyPolicy() : urlPrivacyPolicy; }
std::string GDPR::AgreementUrl() const { return urlUserAgreement.empty() ? WebPages::Terms() : urlUserAgreement; }

void GDPR::OnStart() {
    if (Button* privacy = privacyButton.TryGet()) privacy->onClick.Add(*this, [this] { LinkOpener::Open(PrivacyUrl()); });
    if (Button* agreement = agreementButton.TryGet()) agreement->onClick.Add(*this, [this] { LinkOpener::Open(AgreementUrl()); });
}

} // namespace brindle
