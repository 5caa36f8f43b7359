/*
 * Forwards each building call on a handle to the TweenSequence behind it, resolved afresh through
 * AsSequence, and does nothing when the sequence is gone.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSequence.h"

namespace brindle {

namespace {

// Null when the core has expired or is some other kind of tween.
TweenSequence* AsSequence(const std::weak_ptr<TweenCore>& weak) {
    auto core = weak.lock();
    return dynamic_cast<TweenSequence*>(core.get());   // kept alive by the system or a parent
}

} // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // Passes shared ownership of the tween, or an empty pointer if that tween is already gone.
    if (auto* s = AsSequence(m_core)) s->Append(tween.Core().lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto* s = AsSequence(m_core)) s->Join(tween.Core().lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
    if (auto* s = AsSequence(m_core)) s->Insert(at, tween.Core().lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto* s = AsSequence(m_core)) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto* s = AsSequence(m_core)) s->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> callback) {
    if (auto* s = AsSequence(m_core)) s->InsertCallback(at, std::move(callback));
    return *this;
}

} // namespace brindle
