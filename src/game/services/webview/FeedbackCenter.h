// The support dialog (form 10644), from the settings' "Contact us": the player's inbox messages
// with the welcome card last, each reported read; the contact button opens the support page in
// the running language; closing asks the inbox to fetch its messages again.
#pragma once

#include "game/competitions/inbox/CorePlayerMsg.h"
#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

namespace brindle {

class FeedbackCenter final : public BaseDialog {
public:
    static constexpr int FormId = 10644;
    static constexpr std::string_view kFeedbackPath = "/feedback";

    FeedbackCenter();
    std::string_view TypeName() const override { return "FeedbackCenter"; }

    // The inbox's messages, then the welcome card.
    static std::vector<CorePlayerMsgData> ListFor(std::vector<CorePlayerMsgData> messages);
    // The support page in this language: "{page}?lang={language}".
    static std::string FeedbackPage(std::string_view language);

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
