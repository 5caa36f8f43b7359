/*
 * Shows the inbox dialog: OnOpen takes the messages held by CorePlayerMsg, adds a welcome card
 * made on the spot, has the list build one card per message by type, and reports the messages as
 * read. Message cards share one base that fills title, text and date and then, a frame later, fits
 * the heights to the text. Votes are reported at once, while an award is first written down as
 * owed, then handed to the claim dialog, and reported from that dialog's callback. Grayed buttons
 * are only a look; the handlers test the state themselves.
 */
#include "game/competitions/inbox/CorePlayerCenter.h"

#include "game/core/TimeUtils.h"
#include "game/liveops/rewards/SmallRewardItem.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/LumoSDK.h"
#include "game/services/webview/FeedbackCenter.h"
#include "game/services/webview/WebViewManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIManager.h"
#include "game/ui/widgets/UIGray.h"

#include "device/ads/AdService.h"
#include "framework/GameFramework.h"
#include "framework/Language.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/TextInput.h"

#include <algorithm>

#include <fmt/format.h>

namespace brindle {

namespace {

// Works for any card type that has these five fields, so the message cards list them in one place
// and add only their own.
template <class T> void AddCellFields(FieldList<T>& f) {
    f.Add("title", &T::title).Add("text", &T::text).Add("time", &T::time).Add("contentBox", &T::contentBox).Add("textBox", &T::textBox);
}

// Message texts come from the server: shown as they are, never as markup.
void SetPlain(const Ref<Label>& label, std::string text) {
    if (Label* l = label.TryGet()) {
        // Markup is switched off before the text goes in, so tags in a message show up as plain
        // characters.
        l->SetRichTextEnabled(false);
        l->SetText(std::move(text));
    }
}

void SetGray(Button* button, bool gray) {
    if (!button) return;
    // The gray component is added on first use and found again afterwards.
    UIGray* grey = button->GetNode().GetComponent<UIGray>();
    if (!grey) grey = &button->GetNode().AddComponent<UIGray>();
    grey->SetIsGray(gray);
}

void Show(const Ref<Node>& node, bool show) {
    if (Node* n = node.TryGet()) n->SetActive(show);
}

} // namespace

BRINDLE_REGISTER_COMPONENT(CorePlayerWelcomeMail, "CorePlayerWelcomeMail", [](FieldList<CorePlayerWelcomeMail>& f) {
    f.Add("input", &CorePlayerWelcomeMail::input).Add("submit", &CorePlayerWelcomeMail::submit);
});
BRINDLE_REGISTER_COMPONENT(CorePlayerPlain, "CorePlayerPlain", [](FieldList<CorePlayerPlain>& f) { AddCellFields(f); });
BRINDLE_REGISTER_COMPONENT(CorePlayerPoll, "CorePlayerPoll", [](FieldList<CorePlayerPoll>& f) {
    AddCellFields(f);
    f.Add("optionA", &CorePlayerPoll::optionA).Add("optionB", &CorePlayerPoll::optionB)
        .Add("optionAText", &CorePlayerPoll::optionAText).Add("optionBText", &CorePlayerPoll::optionBText)
        .Add("resultAText", &CorePlayerPoll::resultAText).Add("resultBText", &CorePlayerPoll::resultBText)
        .Add("resultADesc", &CorePlayerPoll::resultADesc).Add("resultBDesc", &CorePlayerPoll::resultBDesc)
        .Add("resultABar", &CorePlayerPoll::resultABar).Add("resultBBar", &CorePlayerPoll::resultBBar)
        .Add("buttonGroup", &CorePlayerPoll::buttonGroup).Add("resultGroup", &CorePlayerPoll::resultGroup);
});
BRINDLE_REGISTER_COMPONENT(CorePlayerAward, "CorePlayerAward", [](FieldList<CorePlayerAward>& f) {
    AddCellFields(f);
    f.Add("rewardParent", &CorePlayerAward::rewardParent).Add("rewardTemplate", &CorePlayerAward::rewardTemplate)
        .Add("claim", &CorePlayerAward::claim);
});
BRINDLE_REGISTER_COMPONENT(CorePlayerMsgList, "CorePlayerMsgList", [](FieldList<CorePlayerMsgList>& f) {
    f.Add("parent", &CorePlayerMsgList::parent).Add("welcomeTemplate", &CorePlayerMsgList::welcomeTemplate)
        .Add("plainTemplate", &CorePlayerMsgList::plainTemplate).Add("pollTemplate", &CorePlayerMsgList::pollTemplate)
        .Add("awardTemplate", &CorePlayerMsgList::awardTemplate);
});
// No fields are bound here: the dialog finds its list by the name MsgList when it opens.
BRINDLE_REGISTER_COMPONENT(CorePlayerCenter, "CorePlayerCenter", [](FieldList<CorePlayerCenter>&) {});

// ---- The shared card --------------------------------------------------------------------------

void CorePlayerMsgCell::KeepRoomBesideText() {
    // Remembers how much taller the content is than the text: 300 against 120 keeps 180. It has to
    // run before the first SettleSizes, which changes the content's height; a negative value means
    // not measured yet, so later calls leave the kept one alone.
    const Node* content = contentBox.TryGet();
    const Node* box = textBox.TryGet();
    if (m_roomBesideText < 0 && content && box) m_roomBesideText = content->SizeDelta().y - box->SizeDelta().y;
}

void CorePlayerMsgCell::SetData(const CorePlayerMsgData& message) {
    // The message is copied because voting and claiming need its id and award later.
    m_message = message;
    SetPlain(title, message.title);
    SetPlain(text, message.content);
    // The schedule time is in thousandths of the unit the formatter takes, hence the division.
    if (Label* t = time.TryGet()) t->SetText(TimeUtils::GetFormatDateTime(message.scheduleDateTime / 1000));
    StartRoutine(SettleSizes());
}

Routine CorePlayerMsgCell::SettleSizes() {
    // The text has just changed, so its layout is rebuilt and given a frame before it is measured.
    if (Node* box = textBox.TryGet()) LayoutGroup::ForceRebuild(*box);
    co_await NextFrame();
    // Looked up again after the wait, since the nodes may be gone by then; in that case the sizes
    // stay as they are.
    Node* box = textBox.TryGet();
    Node* content = contentBox.TryGet();
    if (!box || !content) co_return;
    const float textHeight = PreferredSize(*box, 1);
    // The text hangs from the content's top edge: the title and the date stand above it.
    const float aboveText = -(box->AnchoredPosition().y + (1.f - box->Pivot().y) * box->SizeDelta().y);
    // The kept room wins; cards that never measured it use the space above the text plus padding.
    // With a centred pivot, a text 100 high at y -90 has its top edge at -40, so 40 lies above it.
    // A negative result counts as 0.
    const float room = m_roomBesideText >= 0 ? m_roomBesideText : std::max(0.f, aboveText) + kContentPadding;
    // Only heights change. A text 200 high with a kept room of 180 makes the content 380, and the
    // card itself adds kCellPadding to that.
    content->SetSizeDelta({content->SizeDelta().x, textHeight + room});
    GetNode().SetSizeDelta({GetNode().SizeDelta().x, content->SizeDelta().y + kCellPadding});
    // The list places its cards by their heights, so it is laid out again once this one has its
    // final size.
    if (Node* list = GetNode().Parent()) LayoutGroup::ForceRebuild(*list);
}

// ---- The welcome card -------------------------------------------------------------------------

void CorePlayerWelcomeMail::SetData() {
    // The handlers are added without clearing, so this needs to run once per card; the list calls
    // it on a fresh copy each time.
    if (TextInput* field = input.TryGet()) {
        if (!UserProxy::UserMail().empty()) field->SetText(UserProxy::UserMail(), false);
        field->onValueChanged.Add(*this, [this](const std::string&) { RefreshSubmit(); });
        field->onEndEdit.Add(*this, [this](const std::string&) { RefreshSubmit(); });
    }
    if (Button* button = submit.TryGet()) button->onClick.Add(*this, [this] { Submit(); });
    // Sets the first look by hand rather than counting on the field to report the text put in
    // above.
    RefreshSubmit();
}

void CorePlayerWelcomeMail::RefreshSubmit() {
    const TextInput* field = input.TryGet();
    // Gray as long as the field equals the saved mail, which includes both being empty; emptying a
    // saved mail counts as a change.
    SetGray(submit.TryGet(), !field || field->Text() == UserProxy::UserMail());
}

void CorePlayerWelcomeMail::Submit() {
    const TextInput* field = input.TryGet();
    // The same test as in RefreshSubmit, so an unchanged mail sends nothing and shows no toast.
    if (!field || field->Text() == UserProxy::UserMail()) return;
    // Saved first, because the user info and RefreshSubmit both read the mail back from UserProxy;
    // after that the field equals it and the button turns gray again.
    UserProxy::SetUserMail(field->Text());
    const std::string lang(LanguageName(GameFramework::Instance().Localization().GetLanguage()));
    LumoSDK::UpdateUserInfo(lang, AdService::Instance().CountryCode(), UserProxy::UserName(), UserProxy::UserMail(), {});
    UIManager::Toast(LocalizationUtils::GetString(kSubmittedKey, kSubmitted));
    RefreshSubmit();
}

// ---- A poll ---------------------------------------------------------------------------------------

void CorePlayerPoll::SetData(const CorePlayerMsgData& message) {
    // Measured before the base starts the sizing, which would otherwise change the height this is
    // taken from.
    KeepRoomBesideText();
    CorePlayerMsgCell::SetData(message);
    hasVoted = message.voted;
    // The card has room for two options: with fewer results the template's texts stay, and further
    // ones are not shown.
    if (message.pollResults.size() >= 2) {
        const PollResultsData& a = message.pollResults[0];
        const PollResultsData& b = message.pollResults[1];
        SetPlain(optionAText, a.option);
        SetPlain(optionBText, b.option);
        if (Label* l = resultAText.TryGet()) l->SetText(fmt::format("{}%", a.percentage));
        if (Label* l = resultBText.TryGet()) l->SetText(fmt::format("{}%", b.percentage));
        // The option texts are filled in twice, for the buttons and for the result view, since
        // ShowState shows only one of the groups.
        SetPlain(resultADesc, a.option);
        SetPlain(resultBDesc, b.option);
        const auto [wa, wb] = CorePlayerMsg::PollBarWidths(a.percentage, b.percentage, kBarWidth);
        // Only the width follows the votes; each bar keeps the height from its template.
        if (Node* bar = resultABar.TryGet()) bar->SetSizeDelta({wa, bar->SizeDelta().y});
        if (Node* bar = resultBBar.TryGet()) bar->SetSizeDelta({wb, bar->SizeDelta().y});
    }
    for (const Ref<Button>* option : {&optionA, &optionB})
        if (Button* button = option->TryGet()) {
            // Cleared first, so filling the card again does not leave two handlers on one option.
            button->onClick.Clear();
            button->onClick.Add(*this, [this] { Vote(); });
        }
    ShowState();
}

void CorePlayerPoll::ShowState() {
    // The two groups are always opposite, so a poll shows either its buttons or its results.
    Show(buttonGroup, !hasVoted);
    Show(resultGroup, hasVoted);
}

void CorePlayerPoll::Vote() {
    if (hasVoted) return;
    // Set before anything else, so a second tap is dropped. The percentages shown are still the
    // ones SetData filled in; this vote is not added to them.
    hasVoted = true;
    ShowState();
    CorePlayerMsg::Report({{m_message.id, CorePlayerMsg::ACTION_VOTE}});
    StartRoutine(SettleSizes());
}

// ---- An award ---------------------------------------------------------------------------------

bool CorePlayerAward::Claimable(const CorePlayerMsgData& message, bool keptClaimed) {
    // Either mark is enough to block a claim: the server's own, or the id kept in the local save,
    // which counts even when the server has not caught up. A message without an award is never
    // claimable.
    return !message.award.empty() && !message.claimed && !keptClaimed;
}

GrantId CorePlayerAward::OweAward(const CorePlayerMsgData& message) {
    CommonProxy* common = ProxyManager::common();
    // Asks the save again instead of trusting a card's own flag: once an id is kept as claimed,
    // another call for the same message yields no grant.
    if (!common || !Claimable(message, common->HasClaimedInboxId(message.id))) return Grants::kNone;
    // The claimed id waits in the common save and lands in the owe's commit: after a kill the
    // award is paid once and never offered again, whatever the server still says. Its claim
    // dialog keeps it out of the piggy bank, so the owe is credited the same way wherever it is
    // settled (the flight's end or the next start).
    common->AddClaimedInboxId(message.id);
    return Grants::Owe(StoreUtils::GetItems(message.award, false), "Rewarded", true, std::string(kOweTagPrefix) + message.id);
}

void CorePlayerAward::SetData(const CorePlayerMsgData& message) {
    KeepRoomBesideText();
    CorePlayerMsgCell::SetData(message);
    const CommonProxy* common = ProxyManager::common();
    // Also true for a message without an award, so its button is gray and Claim returns at once.
    hasClaimed = !Claimable(message, common && common->HasClaimedInboxId(message.id));
    if (Node* root = rewardParent.TryGet()) {
        const Node* source = rewardTemplate.TryGet();
        // The copies are added to whatever stands under the parent, so a card should be filled
        // only once; the list makes new cards for each update.
        for (const ItemData& item : StoreUtils::GetItems(message.award, false)) {
            if (!source) break;
            Node& copy = Instantiate(*source, root);
            copy.SetActive(true);
            if (SmallRewardItem* cell = copy.GetComponent<SmallRewardItem>()) cell->UpdateReward(item);
        }
    }
    if (Button* button = claim.TryGet()) {
        button->onClick.Clear();
        button->onClick.Add(*this, [this] { Claim(); });
    }
    SetGray(claim.TryGet(), hasClaimed);
}

void CorePlayerAward::Claim() {
    if (hasClaimed) return;
    // The debt is written down before the dialog opens. Without a grant nothing opens and
    // hasClaimed stays false, so the player can try again.
    const GrantId grant = OweAward(m_message);
    if (grant == Grants::kNone) return;
    hasClaimed = true;
    // The callback may run after this card is gone, so it holds a reference to test and its own
    // copy of the id; the claim is reported either way.
    Ref<CorePlayerAward> self(*this);
    const std::string id = m_message.id;
    // The grant id travels to the dialog as text within the URL, which ties the dialog to the debt
    // already recorded instead of a second payment.
    RouterManger::Instance().Goto(
        RouterManger::GetDlgClaimRewardsURL(m_message.award, ClaimRewardType::Reward, true, SceneType::OTHER, false, 0, "Rewarded",
                                            0, std::to_string(grant)),
        [self, id] {
            if (CorePlayerAward* cell = self.TryGet()) cell->ShowClaimed();
            CorePlayerMsg::Report({{id, CorePlayerMsg::ACTION_CLAIM}});
        });
}

void CorePlayerAward::ShowClaimed() {
    // The flag was set in Claim and already blocks taps; the gray look follows only now, from the
    // dialog's callback.
    hasClaimed = true;
    SetGray(claim.TryGet(), true);
}

// ---- The list and the dialog --------------------------------------------------------------------

void CorePlayerMsgList::UpdateList(const std::vector<CorePlayerMsgData>& messages) {
    Node* root = parent.TryGet();
    if (!root) return;
    // The old cards all go first, so an update replaces the list instead of adding to it.
    root->DestroyChildren(true);
    // Gives null when a template is not set, and that message is then left out while the others
    // still get their cards.
    auto make = [root](const Ref<Node>& prefab) -> Node* {
        const Node* source = prefab.TryGet();
        if (!source) return nullptr;
        Node& copy = Instantiate(*source, root);
        copy.SetActive(true);
        return &copy;
    };
    // Cards stand in the order of the messages; a type not named here gets none.
    for (const CorePlayerMsgData& message : messages) {
        if (message.type == CorePlayerMsg::TYPE_WELCOME) {
            if (Node* cell = make(welcomeTemplate))
                if (auto* welcome = cell->GetComponent<CorePlayerWelcomeMail>()) welcome->SetData();
        } else if (message.type == CorePlayerMsg::TYPE_PLAIN) {
            if (Node* cell = make(plainTemplate))
                if (auto* plain = cell->GetComponent<CorePlayerPlain>()) plain->SetData(message);
        } else if (message.type == CorePlayerMsg::TYPE_POLL) {
            if (Node* cell = make(pollTemplate))
                if (auto* poll = cell->GetComponent<CorePlayerPoll>()) poll->SetData(message);
        } else if (message.type == CorePlayerMsg::TYPE_AWARD) {
            if (Node* cell = make(awardTemplate))
                if (auto* award = cell->GetComponent<CorePlayerAward>()) award->SetData(message);
        }
    }
    // One pass for the whole list once all cards are in; message cards ask for another when their
    // own height has settled.
    LayoutGroup::ForceRebuild(*root);
}

std::vector<CorePlayerMsgData> CorePlayerCenter::ListFor(const std::string& from, std::vector<CorePlayerMsgData> messages) {
    // The list is taken by value, so clearing it leaves the caller's messages alone. With three
    // messages, opening from the join entry gives the welcome card only, any other way gives four
    // cards with the welcome last.
    if (from == kFromJoin) messages.clear();
    CorePlayerMsgData welcome;
    welcome.type = CorePlayerMsg::TYPE_WELCOME;
    messages.push_back(std::move(welcome));
    return messages;
}

CorePlayerCenter::CorePlayerCenter() {
    HandleClick("CloseBtn", [this](Node*) {
        Close();
        // Runs after Close; the next OnOpen builds its cards from whatever CorePlayerMsg holds by
        // then.
        CorePlayerMsg::Refetch();
    });
    HandleClick("ContactBtn", [](Node*) {
        WebViewManager::Instance().OpenWebView(FeedbackCenter::FeedbackPage(LanguageName(GameFramework::Instance().Localization().GetLanguage())));
    });
}

void CorePlayerCenter::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Opened without parameters, the origin is empty and the full list is shown.
    const std::string from = m_Params ? m_Params->GetStringParams("From") : std::string();
    const std::vector<CorePlayerMsgData> list = ListFor(from, CorePlayerMsg::Messages());
    if (CorePlayerMsgList* msgList = GetRef<CorePlayerMsgList>("MsgList")) msgList->UpdateList(list);
    if (CommonProxy* common = ProxyManager::common()) common->SetWeWantUShowed(true);
    std::vector<CorePlayerMsgAction> reads;
    for (const CorePlayerMsgData& message : list) reads.push_back({message.id, CorePlayerMsg::ACTION_READ});
    CorePlayerMsg::Report(reads);
}

} // namespace brindle
