/*
 * Fills the toast from its open parameters, plays one tween sequence and closes by a timer. OnOpen
 * resets the timer and the last sequence, sets the pictures and texts for the activity and rank,
 * then builds the animation. OnUpdate counts the time on its own, so closing does not depend on
 * the tweens finishing.
 */
#include "game/liveops/UIActivityToast.h"

#include "game/core/SpriteAtlasManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/competitions/MatchActivity.h"
#include "game/merge/screen/MergeUI.h"
#include "game/ui/GuiParams.h"

#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIActivityToast, "UIActivityToast", [](FieldList<UIActivityToast>&) {});

namespace {

// A missing image or an unknown sprite name leaves the current picture in place.
void SetSprite(Image* image, const std::string& name) {
    if (!image) return;
    if (SpritePtr sprite = Sprites::Find(name)) image->SetSprite(std::move(sprite));
}

void SetText(Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

} // namespace

void UIActivityToast::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Reset before the parameter check, so a toast opened without parameters still closes on time.
    times = 0.f;
    update = true;
    // Stops what is left of an earlier opening, whose tweens would otherwise move the same nodes
    // as the new ones.
    sequence.Kill();
    if (!m_Params) return;

    const int activityId = m_Params->GetIntParams("activityId");
    MergeUI::ScrollToMergeEntrance(activityId);
    const int rank = m_Params->GetIntParams("rank");
    m_finishCount = m_Params->GetIntParams("finishCount");
    bool hasRacer = false;
    if (const std::any* racer = m_Params->GetObjectParams("tusslePlayer"))
        if (const TusslePlayer* player = std::any_cast<TusslePlayer>(racer)) {
            m_TusslePlayer = *player;
            hasRacer = true;
        }
    Node* strip = GetRef("m_rectTransform");
    Node* start = GetRef("start");
    Node* end = GetRef("endPoint");
    // Back to the start point first, since the slide below takes its height from the strip's
    // position.
    if (strip && start) strip->SetAnchoredPosition(start->AnchoredPosition());

    const std::string atlas = "MergeActivityEntrance/";
    const std::string id = std::to_string(activityId);
    SetSprite(GetRef<Image>("bg1"), atlas + "anim/bg_" + id);
    SetSprite(GetRef<Image>("bg2"), atlas + "anim/bg_" + id);
    SetSprite(GetRef<Image>("leftBg"), atlas + "anim/re_" + id);
    SetSprite(GetRef<Image>("flagBg"), atlas + "anim/flag_" + id);
    SetSprite(GetRef<Image>("endBg"), atlas + "anim/end_" + id);
    if (Label* rankText = GetRef<Label>("rankText")) {
        rankText->SetText(std::to_string(rank));
        // The first three places show the badge picture alone, without a number.
        rankText->GetNode().SetActive(rank > 3);
    }
    // Places from 4 on share one picture: rank 7 uses ranking_4 with "7" written on it, while rank
    // 2 uses ranking_2. A rank below 1 falls back to ranking_1.
    SetSprite(GetRef<Image>("rankBg"), atlas + "ranking_" + std::to_string(std::clamp(rank, 1, 4)));
    SetText(GetRef<Label>("finishText"), std::to_string(m_finishCount));
    SetText(GetRef<Label>("scoreText"), std::to_string(m_TusslePlayer.HisProgress));
    SetText(GetRef<Label>("nameText"), m_TusslePlayer.Name);
    // Without a racer in the bag the strip keeps its last face, or shows none.
    if (Image* avatar = GetRef<Image>("avator")) {
        SpritePtr sprite = hasRacer ? SpriteAtlasManager::Instance().GetAvatarSprite(m_TusslePlayer.IconId) : nullptr;
        if (sprite) avatar->SetSprite(std::move(sprite));
        // The face's frame goes with it.
        Node& frame = avatar->GetNode().Parent() ? *avatar->GetNode().Parent() : avatar->GetNode();
        frame.SetActive(avatar->GetSprite() != nullptr);
    }
    if (Node* yun = GetRef("yun")) yun->SetActive(activityId == MatchActivity::kStarHuntId);
    if (Node* red = GetRef("red")) red->SetActive(activityId == MatchActivity::kRedCarpetId);

    // The count starts from the leading racer's shown score.
    int from = m_TusslePlayer.HisProgress;
    if (MatchActivity* match = ActivityManager::Match())
        if (const auto data = match->MatchData(); data && data->Tussle && !data->Tussle->players.empty())
            from = data->Tussle->players.front().HisProgress;
    // The count's callback holds this reference instead of a bare `this`, and does nothing once
    // the toast is gone.
    Ref<UIActivityToast> self(*this);
    sequence = Tween::Sequence();
    if (Node* badge = GetRef("ranking")) {
        // Starts at zero width and height so that the badge can grow to full size.
        badge->SetLocalScale(Vec3(0.f, 0.f, 1.f));
        sequence.Append(Tween::Scale(Ref<Node>(*badge), Vec3(1.f), kBadgeSeconds).SetEase(Ease::OutBack));
    }
    if (strip && end) {
        const Vec2 at = strip->AnchoredPosition();
        sequence.Append(Tween::MoveAnchored(Ref<Node>(*strip), {end->AnchoredPosition().x, at.y}, kSlideSeconds).SetEase(Ease::Linear));
        // Joined to the slide, so both begin when the badge is done: 0.3 seconds of badge plus 1.5
        // of slide end at 1.8, inside the 3 seconds shown. The score reaches its final value 0.3
        // seconds into the slide.
        sequence.Join(Tween::Count(from, m_finishCount, kCountSeconds, [self](int value) {
            if (UIActivityToast* toast = self.TryGet()) SetText(toast->GetRef<Label>("scoreText"), std::to_string(value));
        }));
    }
    sequence.SetOwner(*this);
}

void UIActivityToast::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseDialog::OnUpdate(elapseSeconds, realElapseSeconds);
    // Runs on real time, so slowed or paused game time does not keep the toast open.
    times += realElapseSeconds;
    // The flag lets Close run once per opening, even if updates go on arriving afterwards.
    if (times >= kShowSeconds && update) {
        update = false;
        times = 0.f;
        Close();
    }
}

} // namespace brindle
