// The inbox (form 10634): the player's messages, then a welcome card for leaving an e-mail
// address. Plain cards read; polls offer two options, then show their shares; awards are claimed
// once: the claimed id is kept in the common save in the commit of the claim's owe, so an award
// never pays twice, offline or not, before the server's record catches up.
#pragma once

#include "game/competitions/inbox/CorePlayerMsg.h"
#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace brindle {

class Button;
class Image;
class Label;
class TextInput;
class UIGray;

// What every message card shares: its title, text and date, and the boxes that grow with the text.
class CorePlayerMsgCell : public Component {
public:
    // Under a plain card's text, as at its sides.
    static constexpr float kContentPadding = 28.f;
    static constexpr float kCellPadding = 16.f;

    Ref<Label> title, text, time;
    Ref<Node> contentBox, textBox;

    virtual void SetData(const CorePlayerMsgData& message);
    // Sizes settle a frame after the text's layout: the content holds the text, the cell the content.
    Routine SettleSizes();

protected:
    // Cards with options or rewards under their text keep the room their template gives them
    // there; a plain card is what stands above its text, the text and the padding.
    void KeepRoomBesideText();

    CorePlayerMsgData m_message;
    float m_roomBesideText = -1.f;
};

class CorePlayerWelcomeMail : public Component {
public:
    std::string_view TypeName() const override { return "CorePlayerWelcomeMail"; }
    static constexpr const char* kSubmitted = "Submit successfully!";
    static constexpr int kSubmittedKey = 14090;

    Ref<TextInput> input;
    Ref<Button> submit;

    void SetData();

private:
    void RefreshSubmit();
    void Submit();
};

class CorePlayerPlain : public CorePlayerMsgCell {
public:
    std::string_view TypeName() const override { return "CorePlayerPlain"; }
};

class CorePlayerPoll : public CorePlayerMsgCell {
public:
    std::string_view TypeName() const override { return "CorePlayerPoll"; }
    static constexpr float kBarWidth = 656.f;

    Ref<Button> optionA, optionB;
    Ref<Label> optionAText, optionBText, resultAText, resultBText, resultADesc, resultBDesc;
    Ref<Node> resultABar, resultBBar, buttonGroup, resultGroup;
    bool hasVoted = false;

    void SetData(const CorePlayerMsgData& message) override;

private:
    void Vote();
    void ShowState();
};

class CorePlayerAward : public CorePlayerMsgCell {
public:
    std::string_view TypeName() const override { return "CorePlayerAward"; }
    static constexpr const char* kOweTagPrefix = "inbox.";

    Ref<Node> rewardParent, rewardTemplate;
    Ref<Button> claim;
    bool hasClaimed = false;

    void SetData(const CorePlayerMsgData& message) override;
    // Whether a message's award may still be claimed on this device.
    static bool Claimable(const CorePlayerMsgData& message, bool keptClaimed);
    // Keeps the message's id as claimed and owes its award in the same commit; Grants::kNone when
    // it is no longer claimable. The award is paid as its claim dialog credits it (outside the
    // piggy bank and the coin counts).
    static GrantId OweAward(const CorePlayerMsgData& message);

private:
    void Claim();
    void ShowClaimed();
};

class CorePlayerMsgList : public Component {
public:
    std::string_view TypeName() const override { return "CorePlayerMsgList"; }

    Ref<Node> parent;
    Ref<Node> welcomeTemplate, plainTemplate, pollTemplate, awardTemplate;

    void UpdateList(const std::vector<CorePlayerMsgData>& messages);
};

class CorePlayerCenter : public BaseDialog {
public:
    static constexpr int FormId = 10634;
    static constexpr const char* kFromJoin = "Join";

    CorePlayerCenter();
    std::string_view TypeName() const override { return "CorePlayerCenter"; }

    // The list shown: the activity's messages (none when opened from the invitation's join
    // button), then the welcome card.
    static std::vector<CorePlayerMsgData> ListFor(const std::string& from, std::vector<CorePlayerMsgData> messages);

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
