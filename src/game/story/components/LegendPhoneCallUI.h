// A phone call in the story: a speech component that stays over several speeches. During its
// first speech it rings (the incoming-call bar) or dials (the call screen); a tap then ends that
// speech. On the second it connects and shows the other character's rig; after the speech
// numbered speechNum it removes itself. The group call shows its callers' pictures.
#pragma once

#include "game/story/components/LegendComponentUI.h"

#include "engine/render/Graphic.h"

#include <vector>

namespace brindle {

// A caption followed by one, two and three dots in turn, stepping every `interval` seconds.
class LoadingTextExt final : public Component {
public:
    std::string_view TypeName() const override { return "LoadingTextExt"; }
    Ref<Label> txt;
    std::string desc;   // the caption; the label's own text when left empty
    float interval = 1.f;
    int idx = 0;

    void Update() override;
    void OnStart() override;

private:
    float _timeTick = 0.f;
};

class LegendPhoneCallUI : public LegendComponentUI {
public:
    enum class Status { Receiving = 0, Sending = 1, Speeching = 2 };
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kIconSeconds = 0.5f;
    static constexpr float kBarUpSeconds = 0.2f;
    static constexpr float kBarUpY = 200.f;
    static constexpr float kReceivingFontSize = 32.f;
    static constexpr float kSendingFontSize = 48.f;
    std::string_view TypeName() const override { return "LegendPhoneCallUI"; }

    Ref<Node> notiBar;
    Ref<Node> callContent;
    Ref<Image> avatarImg;
    Ref<RigRenderer> npcSkel;
    Ref<Label> nameTxt;
    Ref<Label> nameTxt4Call;
    Ref<Node> leftIcon;
    Ref<Node> rightIcon;
    Ref<Image> leftRejectImg;
    Ref<Image> rightRejectImg;
    Ref<Image> rightReceiveImg;
    Ref<CanvasGroup> canvasGroup;
    Ref<LoadingTextExt> callStatus;
    Ref<Node> rejectBtn;
    Status currentStatus = Status::Receiving;
    int currentSpeechIndex = 0;

    void OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) override;
    void OnEnterSpeech(const LegendSpeech& speech) override;
    void OnLeaveSpeech(const LegendSpeech& speech) override;
    bool OnHandleClickEvent() override;

protected:
    virtual void LoadCallAvatar(const LegendPhoneCall& phoneCallData);
    const LegendPhoneCall* phoneCallData = nullptr;

private:
    void Connect();
    void LoadCallNpcSkel();
    Routine ShowRejectNextFrame();
};

class LegendPhoneCallUI4Group final : public LegendPhoneCallUI {
public:
    std::string_view TypeName() const override { return "LegendPhoneCallUI4Group"; }
    // The three- and four-picture groups: their images in order.
    Ref<Node> AvatarGroup3;
    Ref<Node> AvatarGroup4;
    Ref<Node> AvatarParent;
    std::string AvatarPrefab;
    std::vector<SpritePtr> AvatarList;

protected:
    void LoadCallAvatar(const LegendPhoneCall& phoneCallData) override;
};

} // namespace brindle
