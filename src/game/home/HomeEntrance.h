// The round entrance of one activity on the home screen's side bars (and, wider, on the merge
// screen): the title or countdown on a coloured ribbon, the icon, a purchase tag, the badge the
// registry drives and a bubble now and then. The cover form keeps passive copies of these as fly
// targets: a copy never touches a badge.
#pragma once

#include "game/home/BaseEntrance.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace brindle {

class Button;
class EntranceBubble;
class Image;
class Label;

class HomeEntrance : public BaseEntrance {
public:
    static constexpr float kBubbleGrowSeconds = 0.3f;
    static constexpr float kBubbleHoldSeconds = 1.1f;

    std::string_view TypeName() const override { return "HomeEntrance"; }

    // Parts set by the template.
    Ref<Node> tbg1, tbg2;
    Ref<Label> title;
    Ref<Image> icon;
    Ref<Node> redot;
    Ref<Button> btn;
    Ref<Image> titleBg1, titleBg2;
    Ref<Node> Center;
    Ref<Node> Tag;
    Ref<Label> TagContent;
    Ref<Node> differences;
    Ref<Node> redotPoint, numberPoint;
    Ref<EntranceBubble> LeftBubble, RightBubble;

    // The template's names of the parts, for this type and the entrances made from it.
    template <class T> static void DescribeParts(FieldList<T>& f) {
        // The pool the copy goes back to, carried on the template.
        f.Add("AssetId", &PoolPrefabBase::AssetId).Add("tbg1", &HomeEntrance::tbg1).Add("tbg2", &HomeEntrance::tbg2).Add("title", &HomeEntrance::title)
            .Add("icon", &HomeEntrance::icon).Add("redot", &HomeEntrance::redot).Add("btn", &HomeEntrance::btn)
            .Add("titleBg1", &HomeEntrance::titleBg1).Add("titleBg2", &HomeEntrance::titleBg2)
            .Add("Center", &HomeEntrance::Center).Add("Tag", &HomeEntrance::Tag)
            .Add("TagContent", &HomeEntrance::TagContent).Add("differences", &HomeEntrance::differences)
            .Add("redotPoint", &HomeEntrance::redotPoint).Add("numberPoint", &HomeEntrance::numberPoint)
            .Add("LeftBubble", &HomeEntrance::LeftBubble).Add("RightBubble", &HomeEntrance::RightBubble);
    }

    void OnInit(PoolManager& ppm) override;
    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;

    void SetData(std::shared_ptr<const DRActivityInfo> info, bool isLeft, bool isCopyComponent,
                 RedDotType redDotType) override;
    void OnOneMinuteEvent(std::function<void()> onComplete) override;
    void PlayBubbleAni() override;
    // Binds the entrance as a clone that shows no live state.
    virtual void SetTopEntrance(std::shared_ptr<const DRActivityInfo> info);
    // Hands the badge to the registry when it holds none for this entrance yet (a bar built
    // while hidden on another tab registers when it shows) and paints it at once.
    void RegisterBadge();

    // The world corners of the entrance as it is drawn: its square and the caption ribbon that
    // hangs below it (bottom left, top left, top right, bottom right), for a guide's hole.
    void FramedWorldCorners(Vec3 out[4]) const;

    bool IsLeftBtn() const { return m_isLeft; }
    bool isCopyComponent() const { return m_isCopy; }
    bool isCloneBtn() const { return m_isClone; }
    Node* NumberGo() const { return m_numberGo.TryGet(); }
    bool BubblePlaying() const { return m_bubbleSeq.IsActive(); }

protected:
    void OnEnable() override;

private:
    void SizeFor(bool merge);
    void UpdateIcon();
    void UpdateTag();
    void ShowDifferences();
    void PlaceBadge(bool merge);
    void HideBubbles();
    // The Winner Share bar of activity 71; true when it took onComplete for its animation.
    bool ShowWinnerShareProgress(std::function<void()>& onComplete);

    Ref<Node> m_numberGo;
    bool m_isLeft = false;
    bool m_isCopy = false;
    bool m_isClone = false;
    SequenceHandle m_bubbleSeq;
};

} // namespace brindle
