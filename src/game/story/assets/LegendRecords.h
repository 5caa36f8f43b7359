// The records a story piece is made of: a part holds scenes, a scene speeches, a speech what is
// shown while it lasts. They come from the story files through LegendPartLoader; at run time they
// are read-only except the few run-time fields marked below. The loaded part owns every record;
// references between them (a jump to a speech, a speech's scene) are weak, so the cyclic graph a
// branching story makes frees with its part.
#pragma once

#include "game/makeover/rig/LegendHeroStatus.h"

#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

struct LegendScene;
struct LegendSpeech;

enum class LegendTransitionType { None = 0, BlackFade = 1, WhiteFade = 2 };
enum class LegendSceneBackgroundPosition { Left = 1, Right = 2, Middle = 3 };
enum class LegendSpeechPosition { Left = 0, Right = 1 };
enum class LegendSpeechBackgroundPosition { Follow = 0, Left = 1, Right = 2, Middle = 3 };
enum class LegendDialogType { Speaking = 0, Thinking = 1, Narration = 2, None = 3, PhoneCall = 5 };
enum class LegendTapTipsType { TapToContinueTipsTypeIcon = 0, TapToContinueTipsTypeText = 1 };
enum class LegendForegroundType { Hero = 0, Prefab = 1, CloseUp = 2, Video = 3, GIF = 4 };
enum class LegendCloseUpEnterType { FadeIn = 0, MoveIn = 1, ScaleIn = 2 };
enum class LegendInteractionType { Manual = 0, Auto = 1 };
enum class LegendRegionalEnterExitType { AlwaysExist = 0, ExpandShrink = 1 };
enum class LegendInheritBgType { Sprite = 0, Skeleton = 1 };


// The story's global settings.
struct LegendConfig {
    static inline LegendInteractionType InteractionMode = LegendInteractionType::Manual;
    static constexpr bool HasSound = true;
    static constexpr bool HasMusic = true;
    // A preview switch for authoring: characters wear their status dressing alone, never a saved
    // look. Nothing turns it on in the game.
    static inline bool TestModel = false;
    // The dictionary text of a story key (decimal), or the authored default when there is none.
    static std::string Localize(int key, const std::string& defaultText);
};

// Where the part player is, for log lines.
struct LegendNote {
    static inline int partId = 0;
    static inline int partSequence = 0;
    static inline int scene = 0;
    static inline int speech = 0;
    static inline int order = 0;
    static inline std::string legendVer;
};

// A saved skin path swapped for another while a story character wears the inherited look.
struct LegendInheritReplaceSkin {
    std::string originSkin;
    std::string replaceSkin;
};

struct LegendHero {
    struct Status {
        LegendHeroStatus statusName = LegendHeroStatus::normal;
        std::string statusSprite;
        // How the inherited look is dressed for this expression.
        std::string inheritBaseSkin;
        std::vector<LegendInheritReplaceSkin> inheritReplaceSkins;
        std::vector<std::string> inheritAdditionalSkins;
        std::vector<std::string> inheritRemoveBodyTypes;
        std::vector<std::string> limitedKeyWords;
    };
    static constexpr float HERO_SHOW_TIME = 0.3f;
    static constexpr float HERO_HIDE_TIME = 0.3f;
    static constexpr float CLOSEUP_SHOW_TIME = 0.3f;
    static constexpr float CLOSEUP_HIDE_TIME = 0.3f;

    std::string id;   // the record's name in its file ("@id" refers to it)
    int heroID = 0;
    std::string heroName;
    int heroNameLocalizationId = 0;
    std::string avatarBg;
    std::vector<Status> statusList;
    bool hasStatusList = false;
    // The rig that wears the inherited look; a hero without one is drawn from her pictures.
    std::string inheritPrefab;
    Vec3 inheritPrefabOffset{0.f};
    float inheritScale = 1.f;
    Vec2 inheritMaskSize{0.f};
    // The status's added skins go on last, over the saved look.
    bool preferStatusConfig = false;

    bool HasRig() const { return !inheritPrefab.empty(); }

    std::string LocalizationHeroName() const { return LegendConfig::Localize(heroNameLocalizationId, heroName); }
    // The entry of that status, or none (also without a list).
    const Status* FindStatus(LegendHeroStatus status) const;
};

// The base of a Prefab foreground's data; the template's view checks it got the kind it takes.
struct LegendPrefabData {
    virtual ~LegendPrefabData() = default;
    virtual std::string_view Kind() const = 0;
};

// A full-screen text card between scenes.
struct LegendTransition final : LegendPrefabData {
    std::string content;
    int contentLocalizationId = 0;
    bool showContentBg = true;
    std::string_view Kind() const override { return "LegendTransition"; }
    std::string LocalizationContent() const { return LegendConfig::Localize(contentLocalizationId, content); }
};

// A letter: its body typed, then its signature.
struct LegendMail final : LegendPrefabData {
    std::string text;
    int textLocalizationId = 0;
    std::string signName;
    int signNameLocalizationId = 0;
    std::string_view Kind() const override { return "LegendMail"; }
    std::string LocalizationText() const { return LegendConfig::Localize(textLocalizationId, text); }
    std::string LocalizationSignName() const { return LegendConfig::Localize(signNameLocalizationId, signName); }
};

enum class LegendMsgSpeechStyle { blue = 0, gray = 1 };
enum class LegendMsgSpeechStatus { None = 0, Read = 1, SendFailed = 2, NotDelivered = 3 };

// One message of a chat.
struct LegendMsgSpeech {
    static constexpr float kLeastNotificationHeight = 176.f;
    std::string name;
    int nameLocalizationId = 0;
    std::string avatar;
    std::string avatarBg;
    bool isSelf = false;
    LegendMsgSpeechStyle msgStyle = LegendMsgSpeechStyle::gray;
    std::string time;
    std::string content;
    int contentLocalizationId = 0;
    std::string image;
    // Raised to the notification's least height at run time when shown there.
    mutable float contentHeight = 60.f;
    float contentWidth = 186.f;
    float scrollOffset = 0.f;
    float interval = 0.f;
    LegendMsgSpeechStatus status = LegendMsgSpeechStatus::None;

    std::string LocalizationName() const { return LegendConfig::Localize(nameLocalizationId, name); }
    std::string LocalizationContent() const { return LegendConfig::Localize(contentLocalizationId, content); }
};

// A chat: an optional notification, then its messages one after another.
struct LegendMsg final : LegendPrefabData {
    bool clickToShowSpeech = true;
    bool skipReceiveMsgPart = false;
    LegendMsgSpeech highlightSpeech;
    bool showReceiveMsgButton = false;
    std::string receiveMessageButtonText;
    int receiveMsgBtnTextLocalizationId = 0;
    std::vector<LegendMsgSpeech> speechList;
    int defaultShownMsgNum = 0;
    bool showButton = true;
    std::string buttonText;
    int buttonTextLocalizationId = 0;
    std::string_view Kind() const override { return "LegendMsg"; }
    std::string ReceiveMsgLocalizationBtnText() const { return LegendConfig::Localize(receiveMsgBtnTextLocalizationId, receiveMessageButtonText); }
    std::string LocalizationButtonText() const { return LegendConfig::Localize(buttonTextLocalizationId, buttonText); }
};

// ---- Speech components: overlays a speech starts that may outlive it ---------------------------

// The base record of a component: the template to show, where, and after what delay. The view on
// the template checks it got the kind it takes.
struct LegendComponent {
    virtual ~LegendComponent() = default;
    virtual std::string_view Kind() const = 0;
    std::string obj;   // template path
    Vec2 pos{0.f};
    float delay = 0.f;
};

struct LegendSpeechAnim {
    int speechIdx = 0;
    std::string anim;
    std::string animIdle;
};

// A rig over the stage: plays `anim` once, then loops `animIdle`; lives `speechNum` speeches.
struct LegendSkeletonMask final : LegendComponent {
    std::string skelData;   // rig path
    std::string anim;
    std::string animIdle;
    int speechNum = 0;
    std::vector<LegendSpeechAnim> speechAnim;
    std::string_view Kind() const override { return "LegendSkeletonMask"; }
};

// A particle effect over the stage for `speechNum` speeches.
struct LegendFxMask final : LegendComponent {
    std::string fx;   // template path of the effect
    int speechNum = 0;
    std::string_view Kind() const override { return "LegendFxMask"; }
};

// A still picture over the stage for the speech it starts in.
struct LegendImageMask final : LegendComponent {
    std::string imgMask;
    std::string_view Kind() const override { return "LegendImageMask"; }
};

// Points the player at the VIP choice of its speech.
struct LegendGuideMask final : LegendComponent {
    std::string_view Kind() const override { return "LegendGuideMask"; }
};

// Asks for a tap on the character: the tap plays the hero's animation before the speech may end.
struct LegendTipsMask final : LegendComponent {
    bool showTips = false;
    std::string text;
    int textLocalizationId = 0;
    std::string heroAnim;
    std::vector<std::string> heroSkins;
    std::string voice;
    float voiceDelayTime = 0.f;
    std::string_view Kind() const override { return "LegendTipsMask"; }
    std::string LocalizationText() const { return LegendConfig::Localize(textLocalizationId, text); }
};

struct Subtitle {
    std::string text;
    int textLocalizationId = 0;
    float delayTime = 0.f;
    float duration = 0.f;
    std::string LocalizationText() const { return LegendConfig::Localize(textLocalizationId, text); }
};

// Timed lines under the stage, shown outside English only.
struct LegendSubtitle final : LegendComponent {
    std::vector<Subtitle> SubtitleList;
    std::string_view Kind() const override { return "LegendSubtitle"; }
};

// A phone call over several speeches: it rings or dials during the first, connects on the second
// and goes after the speech numbered `speechNum`.
struct LegendPhoneCall : LegendComponent {
    enum class PhoneCallType { ReceiveCall = 0, GiveCall = 1 };
    std::string heroName;   // shown as written
    std::string heroHead;
    PhoneCallType phoneCallType = PhoneCallType::ReceiveCall;
    int speechNum = 0;
    bool firstSpeechClickable = false;
    std::string npcSkelData;   // rig path
    float npcOffsetX = 0.f;
    std::vector<std::string> npcSkinData;
    std::string_view Kind() const override { return "LegendPhoneCall"; }
};

// A call with several people on the line.
struct LegendPhoneCall4Group final : LegendPhoneCall {
    std::vector<std::string> otherHeroHead;
    std::string_view Kind() const override { return "LegendPhoneCall4Group"; }
};

// ---- Outfit choice -----------------------------------------------------------------------------

// One outfit offered: free, or paid with the product of goods id itemIapId (row id + 1000).
struct LegendDressSelection {
    std::string text;
    int textLocalizationId = 0;
    int itemIapId = 0;
    std::weak_ptr<LegendSpeech> nextSpeech;
    std::vector<int> skinList;
    std::string imgData;
    int gemsNum = 0;
    std::string prize;
    int prizeLocalizationId = 0;
    std::string skinIcon;
    std::string LocalizationText() const { return LegendConfig::Localize(textLocalizationId, text); }
    std::string LocalizationPrize() const { return LegendConfig::Localize(prizeLocalizationId, prize); }
};

// An outfit choice for a story character: a confirmed outfit replaces heroId's saved look.
struct LegendDress final : LegendPrefabData {
    int heroId = 0;
    bool isSkeleton = false;
    std::string skelData;   // rig path of the rig panels
    float skelScale = 1.f;
    std::vector<LegendDressSelection> selections;
    std::string_view Kind() const override { return "LegendDress"; }
};

// A show: a showcase animation played once over the stage, a hero of the hero table (heroId;
// below 1 none) dressed in front of it.
struct LegendShow final : LegendPrefabData {
    int heroId = 0;
    Vec3 skelOffset{0.f};   // authored, not applied
    float skelScale = 1.f;
    std::string skelAnim;
    std::string_view Kind() const override { return "LegendShow"; }
};

// The outfit-change reveal: inheritHeroId's rig drawn as heroBefore, then as heroAfter (each by
// its normal status), wiped from one to the other.
struct LegendDressChange final : LegendPrefabData {
    std::shared_ptr<const LegendHero> heroBefore;
    std::shared_ptr<const LegendHero> heroAfter;
    int inheritHeroId = 0;
    std::string_view Kind() const override { return "LegendDressChange"; }
};

struct LegendDialog {
    bool changeDialogBackground = false;
    std::string dialogBackgroundSprite;
    std::string dialogNameBgSprite;
    std::string text;
    int textLocalizationId = 0;
    LegendDialogType type = LegendDialogType::Speaking;
    float delay = 0.f;
    float positionVerticalOffset = 0.f;
    LegendTapTipsType tapToContinueTipsType = LegendTapTipsType::TapToContinueTipsTypeIcon;
    bool tapToContinue2NextLine = false;
    bool showAvatar = false;
    bool hideArrow = false;
    bool hideName = false;
    std::string heroName;
    int heroNameLocalizationId = 0;

    std::string LocalizationText() const { return LegendConfig::Localize(textLocalizationId, text); }
    std::string LocalizationHeroName() const { return LegendConfig::Localize(heroNameLocalizationId, heroName); }
};

struct LegendForeground {
    LegendForegroundType type = LegendForegroundType::Hero;
    std::shared_ptr<const LegendHero> hero;
    std::shared_ptr<const LegendHero> heroV2;
    bool needInherit = true;
    int inheritHeroId = 0;
    float positionVerticalOffset = 0.f;
    float positionHorizontalOffset = 0.f;
    // The window of the rig's view inside the figure: left and right, then bottom and top edge
    // offsets (positive moves an edge right or up).
    Vec2 inheritMaskHorizontal{0.f};
    Vec2 inheritMaskVertical{0.f};
    bool hideSkipBtn = false;
    LegendHeroStatus status = LegendHeroStatus::normal;
    std::string prefab;   // template path
    std::string closeUp;  // sprite
    float closeUpWidth = 0.f;
    Vec2 closeUpOffset{0.f};
    LegendCloseUpEnterType closeUpEnterType = LegendCloseUpEnterType::FadeIn;
    Vec2 closeUpStartOffset{0.f};
    float closeUpStartScale = 1.f;
    bool hasCustomEnterTime = false;
    float customCloseUpEnterTime = 0.3f;
    float closeUpEnterDelay = 0.f;
    bool closeUpExitAnim = true;
    int closeUpLiveTime = 1;
    int closeUpOrder = 0;
    std::shared_ptr<const LegendPrefabData> prefabData;
    std::string videoClipPath;
    std::string gifPath;
    float delay = 0.f;
    // The rig's animation for this speech ("wink" when empty) and the loop after it.
    std::string skeletonAnim;
    std::string skeletonIdleAnim;

    // Run time: whether the inherited look could be applied.
    mutable bool setInheritSucceed = true;

    bool useInherit() const { return needInherit && setInheritSucceed; }
    // The status picture of a Hero foreground's hero, else none.
    std::string GetHeroSprite() const;
    std::string GetHeroAvatarBg() const;
};

// A place in a part. Equal when both members are the same records (missing equals missing).
struct LegendSceneAndSpeech {
    std::weak_ptr<LegendScene> scene;
    std::weak_ptr<LegendSpeech> speech;
    bool operator==(const LegendSceneAndSpeech& o) const {
        return scene.lock() == o.scene.lock() && speech.lock() == o.speech.lock();
    }
    bool Names() const { return scene.lock() || speech.lock(); }
};

struct LegendSelection {
    int id = 0;
    std::string text;
    int textLocalizationId = 0;
    float width = 312.f;
    std::weak_ptr<LegendSpeech> nextSpeech;
    bool forVip = false;
    bool skipToEnd = false;
    std::string LocalizationText() const { return LegendConfig::Localize(textLocalizationId, text); }
};

struct LegendBtn {
    bool show = false;
    std::string buttonText;
    int btnTextLocalizationId = 0;
    float buttonWidth = 312.f;
    int buttonTextSize = 30;
    float buttonOffsetY = -245.f;
    float showDelay = 0.f;
    std::string ButtonLocalizationText() const { return LegendConfig::Localize(btnTextLocalizationId, buttonText); }
};

struct LegendRegionalLook {
    bool showRegionalLook = false;
    float verticalOffset = 0.f;
    float height = 900.f;
    LegendRegionalEnterExitType enterType = LegendRegionalEnterExitType::AlwaysExist;
    LegendRegionalEnterExitType exitType = LegendRegionalEnterExitType::AlwaysExist;
    static constexpr float ENTER_TIME = 0.6f;
    static constexpr float EXIT_TIME = 0.6f;
};

struct LegendSpeech {
    std::string id;
    float autoPlayInterval = 1.2f;
    std::unique_ptr<LegendForeground> foreground;
    std::unique_ptr<LegendDialog> dialog;
    // Absent and empty lists differ only to the format; both start nothing.
    std::vector<std::shared_ptr<const LegendComponent>> componentList;
    bool hasSelection = false;
    std::vector<LegendSelection> selections;
    float selectionsOffsetY = 0.f;
    LegendSpeechPosition position = LegendSpeechPosition::Left;
    LegendRegionalLook regionalLook;
    bool hasRegionalLook = false;
    bool surroundBeforeSpeech = false;
    LegendSpeechBackgroundPosition backgroundPosition = LegendSpeechBackgroundPosition::Follow;
    float backgroundOffsetRatio = 1.f;
    float backgroundScale = 1.f;
    Vec2 backgroundPivot{0.5f};
    bool hasCustomBackgroundMoveDuration = false;
    float backgroundMoveDuration = 0.2f;
    float backgroundMoveDelay = 0.f;
    LegendBtn button;
    bool hasButton = false;
    bool isAutoEnd = false;
    float autoEndTime = 0.f;
    std::weak_ptr<LegendSpeech> nextSpeech;
    bool isPreviewForNewPlot = false;
    float skipToEndButtonDelayToShow = 0.f;
    std::weak_ptr<LegendSpeech> skipToSpeech;

    // Run time, filled when playback starts.
    std::weak_ptr<LegendScene> TheScene;
    bool HasSkipButton = false;
    LegendSceneAndSpeech SkipTargetSceneAndSpeech;
    bool Replay = false;
};

struct LegendScene {
    static constexpr float BLACK_FADE_TIME = 0.6f;
    static constexpr float WHITE_FADE_TIME = 0.6f;

    std::string id;
    bool autoPlay = false;
    std::vector<std::shared_ptr<LegendSpeech>> speechs;
    std::string background;
    Color backgroundColor{1.f, 1.f, 1.f, 1.f};
    LegendTransitionType transition = LegendTransitionType::None;
    bool hasCustomFirstSpeechDelay = false;
    float customFirstSpeechDelay = 0.f;
    int bgmId = 1002;
    LegendSceneBackgroundPosition backgroundPosition = LegendSceneBackgroundPosition::Middle;
    float backgroundOffsetRatio = 1.f;
    float backgroundScale = 1.f;
    Vec2 backgroundPivot{0.5f};
    bool isPreviewForNewPlot = false;
    // The background is the player's captured look ("final_{inheritBgAssetId}.png"), or a rig
    // (inheritBgPrefab) at backgroundCoordinatePosition, scaled by backgroundScale, maybe blurred.
    bool needInheritBackground = false;
    LegendInheritBgType inheritBgType = LegendInheritBgType::Sprite;
    int inheritBgAssetId = 0;
    std::string inheritBgPrefab;
    Vec2 backgroundCoordinatePosition{0.f};
    bool blurBackground = false;
};

struct LegendSkipArea {
    LegendSceneAndSpeech start;
    LegendSceneAndSpeech end;
};

// One story piece: the unit the story table names per step.
struct LegendPart {
    std::string path;
    std::vector<std::shared_ptr<LegendScene>> scenes;
    std::vector<LegendSkipArea> skipAreaList;
    std::vector<std::shared_ptr<const LegendHero>> inheritHeroList;
};

} // namespace brindle
