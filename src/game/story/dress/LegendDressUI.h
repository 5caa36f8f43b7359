// The outfit choice in the story: a Prefab foreground offering outfits for a story character.
// The picture form shows one offered outfit (perhaps a paid one) beside a keep-as-is way out; the
// rig form shows two outfits on the character's rig side by side in pages. A confirmed outfit
// becomes the character's saved look and decides which speech follows.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include "game/playerdata/ProgressModels.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class Button;
class Image;
class Label;
class Node;
class PageView2;
class RigRenderer;

// One outfit panel of the template.
class LegendDressPanel final : public Component {
public:
    std::string_view TypeName() const override { return "LegendDressPanel"; }
    Ref<Image> img;
    Ref<RigRenderer> skel;
    Ref<Button> confirmBtn;
    Ref<Button> nochangeBtn;
    Ref<Button> closeBtn;
    Ref<Label> prize;
    Ref<Label> diamond;
    Ref<Label> title;
    Ref<Node> tips;
    Ref<Image> skin;

    void SetConfirmClicked(std::function<void()> click);
    void SetNoChangeClicked(std::function<void()> click);
    void SetCloseClicked(std::function<void()> click);
};

class LegendDressUI final : public LegendPrefabUI {
public:
    // "Choose" on an outfit already bought.
    static constexpr int kChooseKey = 199;
    static constexpr float kFreePathDelay = 0.3f;
    static constexpr float kAppliedDelay = 0.6f;
    static constexpr float kWayOutDelay = 1.f;
    std::string_view TypeName() const override { return "LegendDressUI"; }

    Ref<PageView2> skelPages;
    // The panels in order: the LegendDressPanel children of this node.
    Ref<Node> panelRoot;
    Ref<Button> leftBtn;
    Ref<Button> rightBtn;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;
    bool OnHandleClickEvent() override { return false; }

    // The saved look an outfit makes: each skin under its row's body type, a later one replacing.
    static HeroModel LookOf(const std::vector<int>& skinList);

private:
    std::vector<LegendDressPanel*> Panels() const;
    void UpdateUI4Img();
    void UpdateUI4Skeleton();
    void LoadSkel(LegendDressPanel& panel, const LegendDressSelection& selection);
    void OnConfirmClicked(size_t index);
    void Apply(const LegendDressSelection& selection);
    void Leave(const LegendDressSelection& selection, float delay);
    Routine LeaveAfter(float delay);
    Routine ShowWayOut(LegendDressPanel* panel);

    // Held, not borrowed: a purchase may outlast a frame.
    std::shared_ptr<const LegendDress> m_dress;
    std::function<void()> m_endAction;
    // One choice per speech: set by the first confirm or way out, kept through the purchase.
    bool m_chosen = false;
};

} // namespace brindle
