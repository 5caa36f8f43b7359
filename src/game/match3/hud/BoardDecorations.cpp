/*
 * Places the hint line on one side of a piece and runs a star's endless twinkle. `Facing` turns a
 * neighbour's offset into a side, and `SetPosition` turns that side into an offset and a rotation.
 * The twinkle waits on a timer, then loops a tween sequence until it is disabled.
 */
#include "game/match3/hud/BoardDecorations.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace brindle {

void SuggestedMatchLine::Describe(FieldList<SuggestedMatchLine>& f) {
    f.Add("line", &SuggestedMatchLine::line).Add("unitScale", &SuggestedMatchLine::unitScale);
}
BRINDLE_REGISTER_COMPONENT(SuggestedMatchLine, "SuggestedMatchLine");

// With the default scale, `Top` gives (0, 0.64) * 62.5 = (0, 40) and no turn, while `Left` gives
// (40, 0) turned by 90 degrees. An unknown value returns before the node is touched, so its old
// placement stays.
void SuggestedMatchLine::SetPosition(Position pos) {
    Node* node = line.TryGet();
    if (!node) return;
    Vec2 at{0.f};
    float turn = 0.f;
    switch (pos) {
    case Position::Left: at = {LINE_SIZE_HALF, 0.f}, turn = 90.f; break;
    case Position::Top: at = {0.f, LINE_SIZE_HALF}; break;
    case Position::Right: at = {-LINE_SIZE_HALF, 0.f}, turn = 90.f; break;
    case Position::Bottom: at = {0.f, -LINE_SIZE_HALF}; break;
    default: return;
    }
    node->SetAnchoredPosition(at * unitScale);
    node->SetLocalEuler({0.f, 0.f, turn});
}

// A sideways offset wins over a vertical one. The neighbour above, (0, -1), gives `Top`; (0, 0)
// falls through to `Bottom`.
SuggestedMatchLine::Position SuggestedMatchLine::Facing(int dx, int dy) {
    if (dx > 0) return Position::Left;   // the positive side
    if (dx < 0) return Position::Right;
    return dy < 0 ? Position::Top : Position::Bottom;
}

void StarTwinkle::Describe(FieldList<StarTwinkle>& f) {
    f.Add("animationDelay", &StarTwinkle::animationDelay)
        .Add("starImage", &StarTwinkle::starImage)
        .Add("startAlpha", &StarTwinkle::startAlpha)
        .Add("endAlpha", &StarTwinkle::endAlpha)
        .Add("startScale", &StarTwinkle::startScale)
        .Add("endScale", &StarTwinkle::endScale)
        .Add("duration", &StarTwinkle::duration)
        .Add("interval", &StarTwinkle::interval);
}
BRINDLE_REGISTER_COMPONENT(StarTwinkle, "StarTwinkle");

Node& StarTwinkle::Target() const { return starImage ? starImage->GetNode() : GetNode(); }

void StarTwinkle::Stop() {
    m_wait.Cancel();
    m_sequence.Kill();
    Tweens::KillTarget(GetNode());
    if (Image* image = starImage.TryGet()) {
        Tweens::KillTarget(*image);
        Tweens::KillTarget(image->GetNode());
    }
}

// Clears leftovers first, so enabling again cannot run two twinkles at once, and starts from the
// dim, small state whatever point the last one reached.
void StarTwinkle::OnEnable() {
    Stop();
    if (Image* image = starImage.TryGet()) image->SetAlpha(startAlpha);
    Target().SetLocalScale({startScale, startScale, 1.f});
    m_wait = Timer::Once(*this, animationDelay, [this] { StartAnim(); });
}

void StarTwinkle::OnDisable() { Stop(); }

void StarTwinkle::StartAnim() {
    m_sequence.Kill();
    const Ref<Node> target(Target());
    SequenceHandle sequence = Tween::Sequence();
    // Two yoyo loops go out and back, so the breath ends at the values it began with and can
    // repeat without a jump. At the default duration it takes 2 s.
    sequence.Append(Tween::Scale(target, endScale, duration).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo));
    if (Image* image = starImage.TryGet())
        sequence.Join(Tween::Fade(Ref<Graphic>(*image), endAlpha, duration).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo));
    sequence.SetDelay(interval).SetLoops(-1);
    sequence.SetOwner(*this);
    m_sequence = sequence;
}

} // namespace brindle
