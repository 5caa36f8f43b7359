/*
 * Stages one scene: sets music, background and first delay, then steps through the speeches. Play
 * stores the scene and starts a routine that picks the first speech; ShowNextSpeech hands it to
 * the speech player, whose callback moves index and calls ShowNextSpeech again. When no valid
 * speech is left, EndScene reports DstSceneAndSpeech, which is empty for a normal end and filled
 * for a jump out of the scene. m_playCount guards the loop against callbacks of an earlier scene.
 */
#include "game/story/stage/LegendSceneUI.h"

#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/speech/LegendSpeechUI.h"
#include "game/story/stage/LegendPlotManager.h"
#include "game/story/speech/LegendStageViews.h"

#include "game/core/GameManager.h"
#include "game/makeover/rig/CameraHelper.h"
#include "game/playerdata/AsyncImage.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <filesystem>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendSceneUI, "LegendSceneUI", [](FieldList<LegendSceneUI>& f) {
    f.Add("background", &LegendSceneUI::background)
        .Add("inheritBg2DMask", &LegendSceneUI::inheritBg2DMask)
        .Add("speechUI", &LegendSceneUI::speechUI);
});

void LegendSceneUI::OnCreate() {
    GetNode().SetActive(false);
    // Links the speech player into the tap tree, so that taps offered to the stage reach it first.
    if (LegendSpeechUI* speech = speechUI.TryGet()) AddChild(*speech);
}

// Scales by the side that leaves no gap and lets the other overhang. A 1000 by 500 picture on an
// 800 by 1000 canvas is the wider one, so its height is matched and it becomes 2000 by 1000. A
// picture without a positive size takes the canvas size, which also avoids dividing by zero.
Vec2 LegendSceneUI::CoverSize(Vec2 picture, Vec2 canvas) {
    if (picture.x <= 0.f || picture.y <= 0.f) return canvas;
    if (picture.x / picture.y > canvas.x / canvas.y) return {canvas.y / picture.y * picture.x, canvas.y};
    return {canvas.x, canvas.x / picture.x * picture.y};
}

float LegendSceneUI::SceneWidth() const { return GetNode().Size().x; }

std::shared_ptr<LegendSpeech> LegendSceneUI::GetValidateSpeech(const std::shared_ptr<LegendSpeech>& speech) {
    return speech && !speech->isPreviewForNewPlot ? speech : nullptr;
}

void LegendSceneUI::Play(std::shared_ptr<LegendScene> current, std::shared_ptr<LegendScene> last, std::shared_ptr<LegendScene> next,
                         std::shared_ptr<LegendSpeech> firstSpeechWanted, SceneEnd endAction) {
    ++m_playCount;
    if (LegendPlotManager* manager = LegendPlotManager::Instance()) manager->CurrentScene = current;
    currentScene = std::move(current);
    lastScene = std::move(last);
    nextScene = std::move(next);
    // A jump target left from the scene before would otherwise be reported again when this scene
    // ends.
    DstSceneAndSpeech = {};
    displayingSpeech = nullptr;
    GetNode().SetActive(true);

    // An equal music row keeps the music playing across scenes.
    if (currentScene->bgmId > 0 && currentScene->bgmId != curBgmId) {
        curBgmId = currentScene->bgmId;
        GameManager::Instance().PlayBgm(curBgmId);
    } else if (currentScene->bgmId == -1) {
        // Forgetting the id lets the same music start again later. For scenes with ids 5, 5, 0,
        // -1, 5 the music starts, goes on, goes on, stops and starts anew; 0 leaves it as it is.
        curBgmId = 0;
        GameManager::Instance().StopBgm();
    }
    if (Node* mask = inheritBg2DMask.TryGet()) mask->SetActive(false);

    if (Image* image = background.TryGet()) {
        // An earlier scene with a rig background may have left the image disabled.
        image->SetEnabled(true);
        image->SetSprite(currentScene->background.empty() ? nullptr : Sprites::Find(currentScene->background));
        image->SetColor(currentScene->backgroundColor);
        if (const SpritePtr& sprite = image->GetSprite()) {
            // The size has to be set before SetBgStartPosition, which works out its offsets from
            // SizeDelta.
            image->GetNode().SetSizeDelta(CoverSize(sprite->NativeSize(), GetNode().Size()));
            SetBgStartPosition();
        }
        // A rig background is seen through its window instead of the picture.
        if (currentScene->needInheritBackground && currentScene->inheritBgType == LegendInheritBgType::Skeleton) {
            image->SetEnabled(false);
            if (Node* mask = inheritBg2DMask.TryGet()) {
                mask->SetActive(true);
                if (RawImage* view = mask->GetComponentInChildren<RawImage>(true))
                    if (LegendInherit* rigs = legendInherit.TryGet()) view->texture = rigs->BgTexture();
            }
        }
        // The player's captured look, when there is one, stands in for the authored place.
        if (currentScene->needInheritBackground && currentScene->inheritBgType == LegendInheritBgType::Sprite) {
            const std::string path = CameraHelper::GetPngFilePath("final_" + std::to_string(currentScene->inheritBgAssetId) + ".png");
            std::error_code ec;
            // The error_code form of exists does not throw; a failed check reads as no file, and
            // the authored picture stays.
            if (std::filesystem::exists(path, ec)) AsyncImage::Instance().LoadLocalImage("file://" + path, *image, Vec2(0.5f), true);
        }
    }

    float delay = 0.f;
    // A custom delay is held to at least 0.01 seconds, so a value of 0 still waits. Without one, a
    // fading scene waits 0.3 seconds, the length of the part view's fade-out, which begins right
    // after Play returns.
    if (currentScene->hasCustomFirstSpeechDelay) delay = std::max(kLeastCustomDelay, currentScene->customFirstSpeechDelay);
    else if (currentScene->transition == LegendTransitionType::BlackFade || currentScene->transition == LegendTransitionType::WhiteFade)
        delay = kFadeFirstSpeechDelay;
    if (LegendPlotManager* manager = LegendPlotManager::Instance())
        if (LegendSkipBtn* skip = manager->SkipBtn.TryGet()) skip->Show(false);
    ReplaceRoutine("first", DelayShowNextSpeech(delay, std::move(firstSpeechWanted), std::move(endAction)));
}

void LegendSceneUI::SetLegendInherit(LegendInherit* inherit) {
    legendInherit = inherit ? Ref<LegendInherit>(*inherit) : Ref<LegendInherit>();
    if (LegendSpeechUI* player = speechUI.TryGet()) player->SetLegendInherit(inherit);
}

void LegendSceneUI::SetBgStartPositionInner(Node& rect, float dstPosX, float dstPosY, float dstScale) {
    rect.SetAnchoredPosition({dstPosX, dstPosY});
    rect.SetLocalScale({dstScale, dstScale, 1.f});
}

// Places the background from the scene's scale, pivot and side. The authored scale is applied as
// its reciprocal, so 2 draws the picture at half size. With that scale, a pivot of 0.25 and a
// width of 2000, x starts at 0.5 * 0.25 * 2000 = 250; a pivot of 0.5 or a scale of 1 gives no
// shift.
void LegendSceneUI::SetBgStartPosition() {
    Image* image = background.TryGet();
    if (!image || !currentScene) return;
    Node& node = image->GetNode();
    const float s = 1.f / currentScene->backgroundScale;
    const Vec2 size = node.SizeDelta();
    const Vec2 p = currentScene->backgroundPivot;
    float x = (1.f - s) * (0.5f - p.x) * size.x;
    const float y = (1.f - s) * (0.5f - p.y) * size.y;
    // The overhang on one side of the screen. A 1400 wide picture on a 1000 wide scene gives 200,
    // and an offset ratio of 0.5 then moves it by 100. Right moves the picture left, bringing its
    // right part into view.
    const float half = (size.x - SceneWidth()) / 2.f;
    switch (currentScene->backgroundPosition) {
    case LegendSceneBackgroundPosition::Middle: break;
    case LegendSceneBackgroundPosition::Right: x -= half * currentScene->backgroundOffsetRatio; break;
    case LegendSceneBackgroundPosition::Left: x += half * currentScene->backgroundOffsetRatio; break;
    default: return;
    }
    SetBgStartPositionInner(node, x, y, s);
}

// The speech and callback are taken by value because the coroutine outlives the call to Play while
// it waits. A wanted speech that is not in this scene is ignored and the scene starts at its
// first.
Routine LegendSceneUI::DelayShowNextSpeech(float delay, std::shared_ptr<LegendSpeech> firstSpeechWanted, SceneEnd endAction) {
    if (delay > 0.f) co_await Wait(delay);
    index = 0;
    if (firstSpeechWanted) {
        const auto& list = currentScene->speechs;
        const auto found = std::find(list.begin(), list.end(), firstSpeechWanted);
        if (found != list.end()) index = static_cast<int>(found - list.begin());
    }
    ShowNextSpeech(std::move(endAction), false);
}

void LegendSceneUI::ShowNextSpeech(SceneEnd endAction, bool hasLastSpeech) {
    const auto& list = currentScene->speechs;
    if (index >= 0 && index < static_cast<int>(list.size())) {
        LegendNote::speech = index + 1;
        if (auto current = GetValidateSpeech(list[static_cast<size_t>(index)])) {
            // The speech really shown before wins over the list neighbour: after a jump from the
            // second speech to the seventh, last is the second. On the scene's first speech last
            // is null, even when a jump starts it in the middle.
            std::shared_ptr<LegendSpeech> last = displayingSpeech;
            if (!last && index > 0 && hasLastSpeech) last = list[static_cast<size_t>(index - 1)];
            std::shared_ptr<LegendSpeech> next =
                index + 1 < static_cast<int>(list.size()) ? GetValidateSpeech(list[static_cast<size_t>(index + 1)]) : nullptr;
            displayingSpeech = current;
            LegendSpeechUI* player = speechUI.TryGet();
            if (!player) return;
            if (Image* image = background.TryGet()) player->AttachBackground(*image);
            const int play = m_playCount;
            Ref<LegendSceneUI> self(*this);
            player->Show(current, last, next, nextScene, [self, play, endAction](const LegendSceneAndSpeech& target) {
                LegendSceneUI* stage = self.TryGet();
                // Drops an answer from a stage that is gone or has since begun another scene;
                // index now belongs to the new one.
                if (!stage || stage->m_playCount != play) return;
                if (auto speech = target.speech.lock()) {
                    const auto& speeches = stage->currentScene->speechs;
                    const auto found = std::find(speeches.begin(), speeches.end(), speech);
                    if (target.scene.lock() == stage->currentScene && found != speeches.end()) {
                        stage->index = static_cast<int>(found - speeches.begin());
                    } else {
                        stage->DstSceneAndSpeech = target;
                        // An index past the end makes the next ShowNextSpeech fall through to
                        // EndScene, which hands the stored target to the part view.
                        stage->index = static_cast<int>(speeches.size());
                    }
                } else {
                    ++stage->index;
                }
                stage->ShowNextSpeech(endAction, true);
            });
            return;
        }
    }
    // Reached past the last speech and also on a null or preview speech, so a preview speech ends
    // the scene instead of being skipped.
    EndScene(endAction);
}

void LegendSceneUI::EndScene(const SceneEnd& endAction) {
    if (endAction) endAction(DstSceneAndSpeech);
}

} // namespace brindle
