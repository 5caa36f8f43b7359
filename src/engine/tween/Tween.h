// Tweens move a value from where it is to where it should be over time: a node's position,
// scale, size or rotation, a graphic's alpha or colour, a counter on a label, or anything with
// a getter and a setter. They are built fluently and run by the Tweens system on the clock:
//
//   Tween::MoveLocal(node, {0.f, 40.f, 0.f}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([ref = Ref<Node>(node)] { ... });
//   co_await Tween::Fade(panel, 0.f, 0.2f);               // from a routine: waits for its end
//
// A tween starts on the first update after it was made (so everything chained in the same frame
// applies), reads its start value then, after its delay, and ends in exactly one way: completed
// (OnComplete runs) or killed (OnKill runs, never OnComplete). A tween on a node dies with the
// node, without error; one given an owner component dies with that component. A zero-length
// tween takes its end value and completes on its first update.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class CanvasGroup;
class Component;
class Graphic;
class Image;
class Node;
class TweenCore;

enum class LoopType {
    Restart,   // each loop plays from the start again
    Yoyo,      // every other loop plays backwards
};

// Which placement value a shake or a punch moves.
enum class TweenChannel { Position, Rotation, Scale };

// Names one tween; every call is safe (and does nothing) once the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : m_core(std::move(core)) {}

    // ---- Settings, before the tween starts ------------------------------------------------
    // parameter: Back's overshoot or Flash's count (negative: the default).
    TweenHandle& SetEase(Ease ease, float parameter = -1.f);
    // Eases by a keyed curve evaluated over its own time span.
    TweenHandle& SetEase(Curve curve);
    TweenHandle& SetDelay(float seconds);
    // loops: how many times it plays in all; -1 plays until killed or completed.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real (unscaled) time instead of the scaled game time.
    TweenHandle& SetRealTime(bool realTime = true);
    TweenHandle& SetId(int id);
    TweenHandle& SetId(std::string id);
    // The object it belongs to: it is killed when the object is destroyed, and found by
    // Tweens::KillTarget. The node factories set their node as target.
    TweenHandle& SetTarget(const Object& target);
    // Killed when the component is destroyed.
    TweenHandle& SetOwner(const Component& owner);

    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);

    // ---- Control --------------------------------------------------------------------------
    void Pause();
    void Play();
    // Ends it where it is; runs OnKill.
    void Kill();
    // Jumps to its end value (the end of its first loop when endless); runs OnComplete.
    void Complete();

    // ---- State ----------------------------------------------------------------------------
    bool IsActive() const;    // not ended yet
    bool IsPlaying() const;   // active and not paused
    // Time played after the delay over the whole length (one loop when endless), 0..1;
    // 1 once the tween is gone.
    float ElapsedFraction() const;
    // Length of one loop in seconds, without the delay.
    float Duration() const;

    // A wait for its end (completed or killed), for routines: co_await tween.Finished().
    WaitAwaiter Finished() const;
    WaitAwaiter operator co_await() const { return Finished(); }

    const std::weak_ptr<TweenCore>& Core() const { return m_core; }

protected:
    std::weak_ptr<TweenCore> m_core;
};

// A timeline of tweens and callbacks, itself a tween: it can loop, be delayed, nest in another
// sequence, and be killed or completed as one. Tweens put into a sequence are run by it alone.
class SequenceHandle : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // At the end of the sequence so far (after its delay, if it has one).
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same start as the last thing appended, joined or inserted.
    SequenceHandle& Join(const TweenHandle& tween);
    // At a time from the sequence's start.
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float at, std::function<void()> callback);
};

class Tween {
public:
    // ---- Placement of a node (the node is the target) -------------------------------------
    static TweenHandle MoveLocal(Ref<Node> node, Vec3 to, float duration);
    static TweenHandle MoveWorld(Ref<Node> node, Vec3 to, float duration);
    // The anchored position of a rect node, on the design canvas.
    static TweenHandle MoveAnchored(Ref<Node> node, Vec2 to, float duration);
    static TweenHandle Scale(Ref<Node> node, Vec3 to, float duration);
    static TweenHandle Scale(Ref<Node> node, float to, float duration);
    // The size delta of a rect node.
    static TweenHandle Size(Ref<Node> node, Vec2 to, float duration);
    // Local Euler angles in degrees, interpolated as angles: 360 turns a full circle.
    static TweenHandle Rotate(Ref<Node> node, Vec3 eulerDegrees, float duration);
    // Local position in arcs: `jumps` hops of `height` (up the y axis) while it travels to `to`.
    static TweenHandle Jump(Ref<Node> node, Vec3 to, float height, int jumps, float duration);
    // Random offsets of up to `strength`, `vibrato` changes a second, back to the start at the end.
    // Draws from the effects random stream, so a seeded run shakes the same way.
    static TweenHandle Shake(Ref<Node> node, float duration, Vec3 strength, int vibrato = 10,
                             bool fadeOut = true, TweenChannel channel = TweenChannel::Position);
    // A knock towards `punch` that springs back, `vibrato` swings over its length; elasticity
    // 0..1 is how far it swings past the start.
    static TweenHandle Punch(Ref<Node> node, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.f, TweenChannel channel = TweenChannel::Scale);
    // Local position along a Catmull-Rom curve from where the node is through every point, at
    // an even speed.
    static TweenHandle Path(Ref<Node> node, std::vector<Vec3> points, float duration);

    // ---- Colour -----------------------------------------------------------------------------
    // The alpha of the node's Graphic (the node is the target).
    static TweenHandle Fade(Ref<Node> node, float alpha, float duration);
    static TweenHandle Fade(Ref<Graphic> graphic, float alpha, float duration);
    // A group's alpha, which multiplies every graphic below it.
    static TweenHandle Fade(Ref<CanvasGroup> group, float alpha, float duration);
    // Any alpha read and written through callbacks.
    static TweenHandle Fade(std::function<float()> get, std::function<void(float)> set, float alpha, float duration);
    static TweenHandle ColorTo(Ref<Graphic> graphic, Color to, float duration);

    // ---- Numbers ----------------------------------------------------------------------------
    // A filled image's fill amount.
    static TweenHandle Fill(Ref<Image> image, float to, float duration);
    // Any fill or 0..1 value, through callbacks.
    static TweenHandle Fill(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    // Counts from one value to another; onValue gets every step (integers round half to even).
    static TweenHandle Count(int from, int to, float duration, std::function<void(int)> onValue);
    static TweenHandle Count(float from, float to, float duration, std::function<void(float)> onValue);
    // Follows a keyed curve over its time span; the ease bends time along it (linear by default).
    static TweenHandle Keyed(Curve curve, std::function<void(float)> set, float duration);

    // ---- Anything ---------------------------------------------------------------------------
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

    static SequenceHandle Sequence();
};

} // namespace brindle
