// A show in the story: a showcase animation plays once over the stage while a hero from the hero
// table stands inside it in her saved look (its light behind her, its front layer over her); then
// the showcase idles until a tap goes on.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include "engine/render/RenderTexture.h"

#include <functional>
#include <memory>

namespace brindle {

class ChangeJsonConfigModel;
class HeroHelper;
class Node;
class RawImage;
class RigRenderer;

class LegendShowUI final : public LegendPrefabUI {
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr int kHeroStageAssetId = 6090;
    static constexpr int kHeroTextureWidth = 750;
    static constexpr int kHeroTextureHeight = 1624;
    static constexpr float kImmediateFraming = 0.001f;

    std::string_view TypeName() const override { return "LegendShowUI"; }

    Ref<RigRenderer> skel;
    // The showcase's layer in front of the hero, played in step with it (none: all of it behind).
    Ref<RigRenderer> skelFront;
    Ref<RawImage> heroImage;   // where the dressed hero's stage draws
    Ref<HeroHelper> heroHelper;
    bool isShowing = false;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;
    bool OnHandleClickEvent() override;
    void UpdateHero(HeroHelper* hero, const LegendShow& show);

    void OnDestroy() override;

private:
    HeroHelper* MakeHeroStage();
    // The makeover step file of the part being played whose hero that is, if any.
    static std::shared_ptr<const ChangeJsonConfigModel> StepFileOf(int heroId);

    std::shared_ptr<const LegendShow> m_show;
    std::function<void()> m_endAction;
    Ref<Node> m_stage;
    RenderTexturePtr m_texture;
};

} // namespace brindle
