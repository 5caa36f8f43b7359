/*
 * Plays phone chats from a LegendMsg record, as a one-to-one chat or a group chat. The chat
 * component runs a small state machine: an optional notification bubble, then the message list,
 * then the end of the speech. On entering the list it calls Init, which creates the bubbles, fades
 * the part in and only then calls StartPlay, whose routine reveals the bubbles one at a time.
 * Routine and tap handlers meet in the GoNext flag: a timer or a tap raises it and the routine
 * moves on. Records are held by raw pointer, so they must outlive the play.
 */
#include "game/story/foregrounds/LegendMsgUI.h"

#include "game/story/foregrounds/ShowOffEmoji.h"

#include "game/tables/config/LocalizationUtils.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendMsgSpeechUI, "LegendMsgSpeechUI", [](FieldList<LegendMsgSpeechUI>& f) {
    using C = LegendMsgSpeechUI;
    f.Add("Head", &C::Head).Add("HeadBg", &C::HeadBg).Add("ContentRect", &C::ContentRect).Add("ContentTxt", &C::ContentTxt)
        .Add("ContentImg", &C::ContentImg).Add("HintIcon", &C::HintIcon).Add("HintTxt", &C::HintTxt).Add("NameTxt", &C::NameTxt)
        .Add("SendFailedSprite", &C::SendFailedSprite).Add("NotDeliveredSprite", &C::NotDeliveredSprite)
        .Add("GrayTextColor", &C::GrayTextColor).Add("RedTextColor", &C::RedTextColor);
});
BRINDLE_REGISTER_COMPONENT(LegendMsgContentUI, "LegendMsgContentUI", [](FieldList<LegendMsgContentUI>& f) {
    using C = LegendMsgContentUI;
    f.Add("NameTxt", &C::NameTxt).Add("ButtonText", &C::ButtonText).Add("HeadImg", &C::HeadImg).Add("ConfirmBtn", &C::ConfirmBtn)
        .Add("OtherMsgPrefab", &C::OtherMsgPrefab).Add("MyMsgPrefab", &C::MyMsgPrefab)
        .Add("SpeechListContentRect", &C::SpeechListContentRect);
});
BRINDLE_REGISTER_COMPONENT(LegendMsgContentUI4Group, "LegendMsgContentUI4Group", [](FieldList<LegendMsgContentUI4Group>& f) {
    using C = LegendMsgContentUI4Group;
    f.Add("ButtonText", &C::ButtonText).Add("ConfirmBtn", &C::ConfirmBtn).Add("OtherMsgPrefab", &C::OtherMsgPrefab)
        .Add("MyMsgPrefab", &C::MyMsgPrefab).Add("SpeechListContentRect", &C::SpeechListContentRect)
        .Add("AvatarParent", &C::AvatarParent).Add("AvatarPrefab", &C::AvatarPrefab);
});
BRINDLE_REGISTER_COMPONENT(LegendMsgAvatar, "LegendMsgAvatar", [](FieldList<LegendMsgAvatar>& f) {
    f.Add("avatar", &LegendMsgAvatar::avatar).Add("avatarBg", &LegendMsgAvatar::avatarBg);
});
BRINDLE_REGISTER_COMPONENT(LegendMsgUI4Group, "LegendMsgUI4Group", [](FieldList<LegendMsgUI4Group>& f) {
    f.Add("SpeechPart", &LegendMsgUI4Group::SpeechPart).Add("ContentUI", &LegendMsgUI4Group::ContentUI);
});
BRINDLE_REGISTER_COMPONENT(LegendMsgUI, "LegendMsgUI", [](FieldList<LegendMsgUI>& f) {
    using C = LegendMsgUI;
    f.Add("ReceivePart", &C::ReceivePart).Add("MsgBubbleRect", &C::MsgBubbleRect).Add("BubbleFrom", &C::BubbleFrom)
        .Add("SpeechPart", &C::SpeechPart).Add("BubbleName", &C::BubbleName).Add("BubbleTime", &C::BubbleTime)
        .Add("BubbleContent", &C::BubbleContent).Add("receiveMsgBtnText", &C::receiveMsgBtnText).Add("BubbleHead", &C::BubbleHead)
        .Add("receiveMsgBtn", &C::receiveMsgBtn).Add("ContentUI", &C::ContentUI);
});

namespace {

// Localization keys of the hint under a message of one's own; ShowHint pairs each with an English
// fallback.
constexpr int kReadKey = 16020;
constexpr int kSendFailedKey = 16021;
constexpr int kNotDeliveredKey = 16022;


// An empty name leaves the sprite already on the image, so a template's default picture survives a
// record that names none.
void SetSprite(Image* image, const std::string& sprite) {
    if (image && !sprite.empty()) image->SetSprite(Sprites::Find(sprite));
}

// Fades the images and labels under root together, then calls done. Fading in returns each graphic
// to the alpha it had at the call: one at 0.4 drops to 0 and climbs back to 0.4. The graphics must
// therefore be at their resting alpha when it starts; after a fade-out they stand at 0, and 0
// would be the target.
void Fade(Node& root, bool in, float seconds, const Component& owner, std::function<void()> done) {
    std::vector<Graphic*> graphics;
    std::vector<Image*> images;
    std::vector<Label*> labels;
    root.GetComponentsInChildren<Image>(images);
    root.GetComponentsInChildren<Label>(labels);
    graphics.insert(graphics.end(), images.begin(), images.end());
    graphics.insert(graphics.end(), labels.begin(), labels.end());
    auto sequence = Tween::Sequence();
    for (Graphic* graphic : graphics) {
        // Read before the next line sets the alpha to 0, or the target would be lost.
        const float target = in ? graphic->GetColor().a : 0.f;
        if (in) graphic->SetColor(graphic->GetColor().WithAlpha(0.f));
        sequence.Join(Tween::Fade(Ref<Graphic>(*graphic), target, seconds));
    }
    // With nothing to fade, an empty interval keeps the duration, so done still comes after the
    // same number of seconds.
    if (graphics.empty()) sequence.AppendInterval(seconds);
    sequence.SetOwner(owner);
    if (done) sequence.OnComplete(std::move(done));
}

} // namespace

// Gives the label a lookup for sprites inside its text: a reference named smile is searched as
// "emoji:smile".
void LegendShowEmoji(Label* label) {
    if (label) label->SetSpriteLookup([](const InlineSpriteRef& ref) { return Sprites::Find("emoji:" + ref.name); });
}

// A ShowOffEmoji on the label's own node takes the text in place of the label.
void LegendSetChatText(Label& label, const std::string& text) {
    if (ShowOffEmoji* emoji = label.GetNode().GetComponent<ShowOffEmoji>()) emoji->SetText(text);
    else label.SetText(text);
}

void LegendFades::In(Node& root, float seconds, const Component& owner, std::function<void()> done) {
    Fade(root, true, seconds, owner, std::move(done));
}
void LegendFades::Out(Node& root, float seconds, const Component& owner, std::function<void()> done) {
    Fade(root, false, seconds, owner, std::move(done));
}

// ---- Bubble ----------------------------------------------------------------------------------

bool LegendMsgSpeechUI::WillShowHint() const {
    return SpeechData && SpeechData->isSelf && SpeechData->status != LegendMsgSpeechStatus::None && HintIcon.TryGet() && HintTxt.TryGet();
}

void LegendMsgSpeechUI::Init(const LegendMsgSpeech& speech) {
    // Kept for WillShowHint and for ShowHint, which reads the status after its delay.
    SpeechData = &speech;
    SetSprite(Head.TryGet(), speech.avatar);
    SetSprite(HeadBg.TryGet(), speech.avatarBg);
    if (Label* name = NameTxt.TryGet()) name->SetText(speech.LocalizationName());
    // A message is either a picture or text: a non-empty image name hides the text label, and the
    // content is then not set.
    const bool picture = !speech.image.empty();
    if (Label* text = ContentTxt.TryGet()) {
        LegendShowEmoji(text);
        text->GetNode().SetActive(!picture);
        if (!picture) LegendSetChatText(*text, speech.LocalizationContent());
    }
    if (Image* image = ContentImg.TryGet()) {
        image->GetNode().SetActive(picture);
        if (picture) SetSprite(image, speech.image);
    }
    if (Node* rect = ContentRect.TryGet()) rect->SetSizeDelta({speech.contentWidth, speech.contentHeight});
    Node& self = GetNode();
    // The bubble's own height leaves 24 units beyond the content, plus kHintRoom when a hint will
    // come. A content height of 100 without a hint gives 124. The room is reserved now, so the row
    // does not grow when the hint appears later.
    self.SetSizeDelta({self.SizeDelta().x, speech.contentHeight + (WillShowHint() ? kHintRoom : 0.f) + 24.f});
    if (Image* icon = HintIcon.TryGet()) icon->GetNode().SetActive(false);
    if (Label* hint = HintTxt.TryGet()) hint->GetNode().SetActive(false);
}

void LegendMsgSpeechUI::Show() {
    GetNode().SetActive(true);
    LegendFades::In(GetNode(), kFadeSeconds, *this);
    // Runs beside the fade; the routine waits kHintDelay before it touches the hint.
    if (WillShowHint()) StartRoutine(ShowHint());
}

Routine LegendMsgSpeechUI::ShowHint() {
    co_await Wait(kHintDelay);
    Label* hint = HintTxt.TryGet();
    Image* icon = HintIcon.TryGet();
    if (!hint || !icon || !SpeechData) co_return;
    const LegendMsgSpeechStatus status = SpeechData->status;
    // A read message gets words alone; the two failure states get an icon as well.
    const bool withIcon = status != LegendMsgSpeechStatus::Read;
    // The last case stands for NotDelivered: None cannot arrive here, as WillShowHint has turned
    // it away.
    const int key = status == LegendMsgSpeechStatus::Read ? kReadKey : status == LegendMsgSpeechStatus::SendFailed ? kSendFailedKey : kNotDeliveredKey;
    const char* fallback = status == LegendMsgSpeechStatus::Read ? "Read" : status == LegendMsgSpeechStatus::SendFailed ? "Send Failed" : "Not Delivered";
    hint->SetText(LocalizationUtils::GetString(key, fallback));
    // Only NotDelivered is red; Read and SendFailed share the grey. The alpha starts at 0 because
    // the tween below raises it to 1, whatever alpha the template's colour has.
    hint->SetColor((status == LegendMsgSpeechStatus::NotDelivered ? RedTextColor : GrayTextColor).WithAlpha(0.f));
    hint->GetNode().SetActive(true);
    Tween::Fade(Ref<Graphic>(*hint), 1.f, kHintFadeSeconds).SetOwner(*this);
    icon->GetNode().SetActive(withIcon);
    if (withIcon) {
        SetSprite(icon, status == LegendMsgSpeechStatus::SendFailed ? SendFailedSprite : NotDeliveredSprite);
        icon->SetColor(icon->GetColor().WithAlpha(0.f));
        Tween::Fade(Ref<Graphic>(*icon), 1.f, kHintFadeSeconds).SetOwner(*this);
    }
}

// ---- Message list ----------------------------------------------------------------------------

void LegendMsgContentUI::FillHeader(const LegendMsg& plotMessage) {
    if (Label* name = NameTxt.TryGet()) name->SetText(plotMessage.highlightSpeech.LocalizationName());
    SetSprite(HeadImg.TryGet(), plotMessage.highlightSpeech.avatar);
}

// Builds the list without playing it. StartPlay must come after, since Play walks the bubbles and
// the record stored here.
void LegendMsgContentUI::Init(const LegendMsg& plotMessage) {
    m_msg = &plotMessage;
    FillHeader(plotMessage);
    if (Label* text = ButtonText.TryGet()) text->SetText(plotMessage.LocalizationButtonText());
    if (Button* confirm = ConfirmBtn.TryGet()) confirm->GetNode().SetActive(false);
    Node* content = SpeechListContentRect.TryGet();
    // Emptied before the early return, so that without a content node Play has no old bubbles to
    // walk.
    m_speechUIList.clear();
    if (!content) return;
    const auto mine = TemplateLibrary::Instance().Load(MyMsgPrefab);
    const auto other = TemplateLibrary::Instance().Load(OtherMsgPrefab);
    for (size_t i = 0; i < plotMessage.speechList.size(); ++i) {
        const LegendMsgSpeech& msg = plotMessage.speechList[i];
        // The blue style borrows the player's own template even for someone else's message; this
        // changes the look only, as the hint still depends on isSelf.
        const auto& prototype = msg.isSelf || msg.msgStyle == LegendMsgSpeechStyle::blue ? mine : other;
        if (!prototype) continue;
        Node& node = prototype->Instantiate(content);
        auto* bubble = node.GetComponent<LegendMsgSpeechUI>();
        if (!bubble) continue;
        bubble->Init(msg);
        // With defaultShownMsgNum at 2, messages 0 and 1 are visible from the start and Play
        // begins at 2. These opening messages do not pass through Show, so they neither fade in
        // nor run a hint.
        node.SetActive(static_cast<int>(i) < plotMessage.defaultShownMsgNum);
        m_speechUIList.emplace_back(*bubble);
    }
}

void LegendMsgContentUI::StartPlay(std::function<void()> endAction) {
    OnPlayStart();
    m_endAction = std::move(endAction);
    if (Button* confirm = ConfirmBtn.TryGet()) {
        // Handlers of an earlier play are dropped, so one press cannot run two of them.
        confirm->onClick.Clear();
        confirm->onClick.Add(*this, [this] {
            // One press ends the chat; a second one comes too late.
            auto end = std::move(m_endAction);
            m_endAction = nullptr;
            if (end) end();
        });
    }
    StartRoutine(Play());
}

// The timer side of the gate in Play. It runs as a routine of its own so that a tap can stop it.
Routine LegendMsgContentUI::Interval(float seconds) {
    co_await Wait(seconds);
    GoNext = true;
}

// Reveals the remaining messages, then offers the button or ends the chat. With one message shown
// at first, two more with intervals of 2 and 3 seconds and no scrolling, the second comes after
// kFirstWait, the third 2 seconds later and the button 3 seconds after that.
Routine LegendMsgContentUI::Play() {
    co_await Wait(kFirstWait);
    if (!m_msg) co_return;
    // A negative count is raised to 0 before the cast; as a size_t it would become a huge index
    // and skip the whole list.
    for (size_t i = static_cast<size_t>(std::max(0, m_msg->defaultShownMsgNum)); i < m_speechUIList.size(); ++i) {
        // The gate is closed before the message appears. Until the timer or the tap wait is armed
        // below, a tap finds nothing to shorten, so one made while the list scrolls is not taken.
        GoNext = false;
        const LegendMsgSpeech& msg = m_msg->speechList[i];
        // The offset is a step from the present position: from 0, offsets of 120 and 80 bring the
        // content to 120 and then 200. The wait lets one step finish before the next reads its
        // starting point, and an offset near 0 costs no time.
        if (Node* content = SpeechListContentRect.TryGet(); content && std::abs(msg.scrollOffset) > 0.001f) {
            Tween::MoveAnchored(Ref<Node>(*content), content->AnchoredPosition() + Vec2(0.f, msg.scrollOffset), ScrollInterval)
                .SetEase(Ease::InOutCirc)
                .SetOwner(*this);
            co_await Wait(ScrollInterval);
        }
        if (LegendMsgSpeechUI* bubble = m_speechUIList[i].TryGet()) bubble->Show();
        // Either a tap or the timer opens the gate. When ArmTapWait returns true no timer starts,
        // and the message stays until it is tapped.
        if (!ArmTapWait()) m_interval = StartRoutine(Interval(msg.interval));
        co_await Until([this] { return GoNext; });
    }
    if (m_msg->showButton) {
        if (Button* confirm = ConfirmBtn.TryGet()) {
            confirm->GetNode().SetActive(true);
            LegendFades::In(confirm->GetNode(), 0.3f, *this);
        }
    } else if (auto end = std::move(m_endAction)) {
        m_endAction = nullptr;
        end();
    }
}

bool LegendMsgContentUI::TimerRule() {
    // A tap shortens only the current message's interval.
    if (m_interval.IsRunning()) {
        // The timer has to be stopped, not just overtaken: left running, it would raise GoNext
        // during the next message and cut that one short.
        m_interval.Stop();
        GoNext = true;
        return true;
    }
    return false;
}

// Once GoNext is up the message has already been released, so the tap is left to the caller.
bool LegendMsgContentUI::OnHandleClickEvent() { return !GoNext && TimerRule(); }

// ---- Group chat list -------------------------------------------------------------------------

bool LegendMsgContentUI4Group::ArmTapWait() {
    waitForClick = m_msg && m_msg->clickToShowSpeech;
    return waitForClick;
}

// The group's header is a row of the speakers' avatars, each once and in order of first
// appearance: messages from a, b, a, c give a, b, c. Messages without an avatar add nothing.
void LegendMsgContentUI4Group::FillHeader(const LegendMsg& plotMessage) {
    AvatarList.clear();
    Node* row = AvatarParent.TryGet();
    if (!row) return;
    // The row is emptied along with AvatarList, so filling it again does not repeat the faces.
    row->DestroyChildren(true);
    const auto prototype = TemplateLibrary::Instance().Load(AvatarPrefab);
    for (const LegendMsgSpeech& msg : plotMessage.speechList) {
        if (msg.avatar.empty() || std::find(AvatarList.begin(), AvatarList.end(), msg.avatar) != AvatarList.end()) continue;
        AvatarList.push_back(msg.avatar);
        if (!prototype) continue;
        Node& entry = prototype->Instantiate(row);
        if (auto* avatar = entry.GetComponent<LegendMsgAvatar>()) {
            SetSprite(avatar->avatar.TryGet(), msg.avatar);
            SetSprite(avatar->avatarBg.TryGet(), msg.avatarBg);
        }
    }
}

bool LegendMsgContentUI4Group::OnHandleClickEvent() {
    if (GoNext) return false;
    if (m_msg && m_msg->clickToShowSpeech && waitForClick) {
        // Lowered with the tap that uses it; the next message raises it again through ArmTapWait.
        waitForClick = false;
        GoNext = true;
        return true;
    }
    return TimerRule();
}

// ---- Group chat ------------------------------------------------------------------------------

void LegendMsgUI4Group::StartPrefab(const LegendSpeech& speech, const LegendSpeech*, std::function<void()> endAction) {
    m_msg = speech.foreground ? dynamic_cast<const LegendMsg*>(speech.foreground->prefabData.get()) : nullptr;
    m_endAction = std::move(endAction);
    if (!m_msg) throw std::runtime_error("a group chat speech's prefab data must be a LegendMsg");
    // A chat already running is not rebuilt. It has still taken the new end action above, and the
    // callback below reads that member only when the play ends, so the latest action is the one
    // that runs.
    if (currentStatus == MsgStatus::Speech) return;
    currentStatus = MsgStatus::Speech;
    Node* part = SpeechPart.TryGet();
    if (!part) return;
    part->SetActive(true);
    // The list is filled before the fade, so the fade also takes in the bubbles; playing waits
    // until the fade is done.
    if (LegendMsgContentUI4Group* list = ContentUI.TryGet()) list->Init(*m_msg);
    // The nested callbacks may come after the chat is destroyed, so they hold a Ref and look it up
    // each time.
    Ref<LegendMsgUI4Group> self(*this);
    LegendFades::In(*part, kFadeSeconds, *this, [self] {
        LegendMsgUI4Group* chat = self.TryGet();
        if (!chat) return;
        if (LegendMsgContentUI4Group* content = chat->ContentUI.TryGet())
            content->StartPlay([self] {
                // The end is switched to once.
                LegendMsgUI4Group* c = self.TryGet();
                if (!c || c->currentStatus == MsgStatus::End) return;
                c->currentStatus = MsgStatus::End;
                if (auto end = std::move(c->m_endAction)) {
                    c->m_endAction = nullptr;
                    end();
                }
            });
    });
}

bool LegendMsgUI4Group::OnHandleClickEvent() {
    if (currentStatus != MsgStatus::Speech) return false;
    LegendMsgContentUI4Group* list = ContentUI.TryGet();
    return list && list->OnHandleClickEvent();
}

void LegendMsgUI4Group::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    // A visible part fades out first and completion follows the fade; otherwise completion is
    // reported at once.
    if (Node* part = SpeechPart.TryGet(); part && part->ActiveInHierarchy()) {
        LegendFades::Out(*part, kFadeSeconds, *this, std::move(endCompletedAction));
        return;
    }
    if (endCompletedAction) endCompletedAction();
}

// ---- One-to-one chat -------------------------------------------------------------------------

void LegendMsgUI::StartPrefab(const LegendSpeech& speech, const LegendSpeech*, std::function<void()> endAction) {
    m_msg = speech.foreground ? dynamic_cast<const LegendMsg*>(speech.foreground->prefabData.get()) : nullptr;
    m_endAction = std::move(endAction);
    if (!m_msg) throw std::runtime_error("a chat speech's prefab data must be a LegendMsg");
    // Skipping the notification goes from Start straight to Speech, which opens the list without
    // fading the bubble part out.
    SwitchStatus(m_msg->skipReceiveMsgPart ? MsgStatus::Speech : MsgStatus::Receive);
}

// The one place where the state changes. Asking for the current state does nothing, so the
// bubble's timer, its button and a tap may all ask for Speech and the list still opens once.
void LegendMsgUI::SwitchStatus(MsgStatus status) {
    if (status == currentStatus) return;
    const MsgStatus from = currentStatus;
    // Stored before the work below, so calls made from within it already see the new state.
    currentStatus = status;
    switch (status) {
    case MsgStatus::Receive: ShowReceiveMsgPart(); break;
    case MsgStatus::Speech:
        // The old state decides the way in: a notification on screen fades away before the list
        // replaces it.
        if (from == MsgStatus::Receive && ReceivePart.TryGet()) {
            Ref<LegendMsgUI> self(*this);
            LegendFades::Out(*ReceivePart.TryGet(), kSlideSeconds, *this, [self] {
                if (LegendMsgUI* chat = self.TryGet()) chat->ShowMsgSpeechPart();
            });
        } else {
            ShowMsgSpeechPart();
        }
        break;
    case MsgStatus::End:
        if (auto end = std::move(m_endAction)) {
            m_endAction = nullptr;
            end();
        }
        break;
    case MsgStatus::Start: break;
    }
}

void LegendMsgUI::ShowReceiveMsgPart() {
    if (Node* part = ReceivePart.TryGet()) part->SetActive(true);
    if (Node* part = SpeechPart.TryGet()) part->SetActive(false);
    const LegendMsgSpeech& highlight = m_msg->highlightSpeech;
    SetSprite(BubbleHead.TryGet(), highlight.avatar);
    if (Label* name = BubbleName.TryGet()) name->SetText(highlight.LocalizationName());
    if (Label* time = BubbleTime.TryGet()) time->SetText(highlight.time);
    if (Label* content = BubbleContent.TryGet()) {
        LegendShowEmoji(content);
        LegendSetChatText(*content, highlight.LocalizationContent());
    }
    // A short notification is raised to the least height, and the result is written back to the
    // record itself.
    highlight.contentHeight = std::max(highlight.contentHeight, LegendMsgSpeech::kLeastNotificationHeight);
    if (Node* bubble = MsgBubbleRect.TryGet()) {
        bubble->SetSizeDelta({bubble->SizeDelta().x, highlight.contentHeight});
        bubble->SetActive(false);
    }
    if (Button* button = receiveMsgBtn.TryGet()) button->GetNode().SetActive(false);
    StartRoutine(ShowBubble());
}

Routine LegendMsgUI::ShowBubble() {
    Node* bubble = MsgBubbleRect.TryGet();
    if (bubble) {
        // The resting place is read before the bubble is moved to BubbleFrom, as it is the end
        // point of the slide. Without a BubbleFrom the bubble just fades in where it stands.
        const Vec2 to = bubble->AnchoredPosition();
        bubble->SetActive(true);
        if (Node* from = BubbleFrom.TryGet()) bubble->SetAnchoredPosition(from->AnchoredPosition());
        Tween::MoveAnchored(Ref<Node>(*bubble), to, kSlideSeconds).SetOwner(*this);
        LegendFades::In(*bubble, kSlideSeconds, *this);
        co_await Wait(kSlideSeconds);
    }
    co_await Wait(m_msg->showReceiveMsgButton ? kWaitForButton : kWaitToOpen);
    // A tap may have opened the chat during the waits; the routine then stops, so the button does
    // not appear over it.
    if (currentStatus != MsgStatus::Receive) co_return;
    // Without a button the notification opens the chat by itself after kWaitToOpen.
    if (!m_msg->showReceiveMsgButton) {
        SwitchStatus(MsgStatus::Speech);
        co_return;
    }
    if (Button* button = receiveMsgBtn.TryGet()) {
        button->GetNode().SetActive(true);
        LegendFades::In(button->GetNode(), 0.3f, *this);
        if (Label* text = receiveMsgBtnText.TryGet()) text->SetText(m_msg->ReceiveMsgLocalizationBtnText());
        button->onClick.Clear();
        button->onClick.Add(*this, [this] { SwitchStatus(MsgStatus::Speech); });
    }
}

void LegendMsgUI::ShowMsgSpeechPart() {
    if (Node* part = ReceivePart.TryGet()) part->SetActive(false);
    Node* part = SpeechPart.TryGet();
    if (!part) return;
    part->SetActive(true);
    LegendMsgContentUI* list = ContentUI.TryGet();
    // Filled before the fade-in so that the opening messages fade with the part; StartPlay follows
    // when the fade ends.
    if (list) list->Init(*m_msg);
    Ref<LegendMsgUI> self(*this);
    LegendFades::In(*part, 0.3f, *this, [self] {
        LegendMsgUI* chat = self.TryGet();
        if (!chat) return;
        if (LegendMsgContentUI* content = chat->ContentUI.TryGet())
            content->StartPlay([self] {
                if (LegendMsgUI* c = self.TryGet()) c->SwitchStatus(MsgStatus::End);
            });
    });
}

bool LegendMsgUI::OnHandleClickEvent() {
    // A tap opens the chat at any moment of the notification, even before its button is there. In
    // Speech the list decides, and in Start or End the tap is not taken.
    if (currentStatus == MsgStatus::Receive) {
        SwitchStatus(MsgStatus::Speech);
        return true;
    }
    if (currentStatus == MsgStatus::Speech)
        if (LegendMsgContentUI* list = ContentUI.TryGet()) return list->OnHandleClickEvent();
    return false;
}

void LegendMsgUI::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    if (Node* part = SpeechPart.TryGet(); part && part->ActiveInHierarchy()) {
        LegendFades::Out(*part, 0.3f, *this, std::move(endCompletedAction));
        return;
    }
    if (endCompletedAction) endCompletedAction();
}

} // namespace brindle
