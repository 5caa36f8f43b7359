// Phone chats in the story. The one-to-one chat may open on an incoming-message notification,
// then plays its messages one after another as bubbles in a scrolled list, each after its
// interval (a tap shortens the wait), own messages showing their delivery status 2 s after they
// appear; a confirm button (or the last message) ends the speech.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <vector>

namespace brindle {

class Button;
class Image;
class Label;
class Node;

// One bubble.
class LegendMsgSpeechUI final : public Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kHintDelay = 2.f;
    static constexpr float kHintFadeSeconds = 0.2f;
    static constexpr float kHintRoom = 20.f;
    std::string_view TypeName() const override { return "LegendMsgSpeechUI"; }

    Ref<Image> Head, HeadBg, ContentImg, HintIcon;
    Ref<Node> ContentRect;
    Ref<Label> ContentTxt, HintTxt, NameTxt;
    std::string SendFailedSprite, NotDeliveredSprite;
    Color GrayTextColor{0.55f, 0.45f, 0.55f, 1.f};
    Color RedTextColor{0.94f, 0.3f, 0.31f, 1.f};
    const LegendMsgSpeech* SpeechData = nullptr;

    void Init(const LegendMsgSpeech& speech);
    void Show();
    bool WillShowHint() const;

private:
    Routine ShowHint();
};

// The message list of a chat.
class LegendMsgContentUI : public Component {
public:
    static constexpr float ScrollInterval = 0.4f;
    static constexpr float kFirstWait = 0.8f;
    std::string_view TypeName() const override { return "LegendMsgContentUI"; }

    Ref<Label> NameTxt, ButtonText;
    Ref<Image> HeadImg;
    Ref<Button> ConfirmBtn;
    std::string OtherMsgPrefab, MyMsgPrefab;
    Ref<Node> SpeechListContentRect;
    bool GoNext = false;

    void Init(const LegendMsg& plotMessage);
    void StartPlay(std::function<void()> endAction);
    virtual bool OnHandleClickEvent();

protected:
    // The conversation's head: the one-to-one chat's name and picture.
    virtual void FillHeader(const LegendMsg& plotMessage);
    // Makes the message just shown wait for a tap instead of its interval; answers whether it does.
    virtual bool ArmTapWait() { return false; }
    virtual void OnPlayStart() {}
    bool TimerRule();

    const LegendMsg* m_msg = nullptr;
    RoutineHandle m_interval;

private:
    Routine Play();
    Routine Interval(float seconds);
    std::vector<Ref<LegendMsgSpeechUI>> m_speechUIList;
    std::function<void()> m_endAction;
};

// The group chat's list: a row of the participants' pictures instead of a header; with
// clickToShowSpeech every message waits for a tap.
class LegendMsgContentUI4Group final : public LegendMsgContentUI {
public:
    std::string_view TypeName() const override { return "LegendMsgContentUI4Group"; }
    Ref<Node> AvatarParent;
    std::string AvatarPrefab;
    std::vector<std::string> AvatarList;
    bool waitForClick = false;

    bool OnHandleClickEvent() override;

protected:
    void FillHeader(const LegendMsg& plotMessage) override;
    bool ArmTapWait() override;
    void OnPlayStart() override { waitForClick = false; }
};

// One entry of the group chat's picture row.
class LegendMsgAvatar final : public Component {
public:
    std::string_view TypeName() const override { return "LegendMsgAvatar"; }
    Ref<Image> avatar;
    Ref<Image> avatarBg;
};

// The group chat: straight to the conversation.
class LegendMsgUI4Group final : public LegendPrefabUI {
public:
    enum class MsgStatus { Start = 0, Speech = 1, End = 2 };
    static constexpr float kFadeSeconds = 0.3f;
    std::string_view TypeName() const override { return "LegendMsgUI4Group"; }

    Ref<Node> SpeechPart;
    Ref<LegendMsgContentUI4Group> ContentUI;
    MsgStatus currentStatus = MsgStatus::Start;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;
    bool OnHandleClickEvent() override;

private:
    const LegendMsg* m_msg = nullptr;
    std::function<void()> m_endAction;
};

class LegendMsgUI final : public LegendPrefabUI {
public:
    enum class MsgStatus { Start = 0, Receive = 1, Speech = 2, End = 3 };
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kWaitForButton = 1.f;
    static constexpr float kWaitToOpen = 2.f;
    std::string_view TypeName() const override { return "LegendMsgUI"; }

    Ref<Node> ReceivePart, MsgBubbleRect, BubbleFrom, SpeechPart;
    Ref<Label> BubbleName, BubbleTime, BubbleContent, receiveMsgBtnText;
    Ref<Image> BubbleHead;
    Ref<Button> receiveMsgBtn;
    Ref<LegendMsgContentUI> ContentUI;
    MsgStatus currentStatus = MsgStatus::Start;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;
    bool OnHandleClickEvent() override;
    void SwitchStatus(MsgStatus status);

private:
    void ShowReceiveMsgPart();
    Routine ShowBubble();
    void ShowMsgSpeechPart();
    const LegendMsg* m_msg = nullptr;
    std::function<void()> m_endAction;
};

// Lets a chat label draw the emoji its text names ("<sprite name=X>") from the emoji atlas.
void LegendShowEmoji(Label* label);
// Writes a chat text, its emoji drawn as pictures when the label carries ShowOffEmoji.
void LegendSetChatText(Label& label, const std::string& text);

// Fades every active image and plain label under a node from clear to its own opacity, or to clear.
namespace LegendFades {
void In(Node& root, float seconds, const Component& owner, std::function<void()> done = {});
void Out(Node& root, float seconds, const Component& owner, std::function<void()> done = {});
} // namespace LegendFades

} // namespace brindle
