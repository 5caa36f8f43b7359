// Places an explicit list of children in a row or a column with padding, spacing and a
// nine-point alignment, at once or animated child by child in one tween sequence (optionally
// staggered), and can resize itself to fit. The list, not the node tree, decides what is laid out.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace brindle {

enum class LayoutGroupNewType { Horizontal = 0, Vertical = 1, Grid = 2 };
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroupNew : public Component {
public:
    LayoutGroupNewType layoutGroupType = LayoutGroupNewType::Horizontal;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    float top = 0.f, bottom = 0.f, left = 0.f, right = 0.f;
    float space = 0.f;
    bool contentSizeFitter = false;
    // Entries whose node is gone stay in the list; layout passes over them, but Count still
    // includes them.
    std::vector<Ref<Node>> rectTransforms;
    float duration = 0.5f;
    Ease animEaseType = Ease::InOutSine;
    bool delay = false;
    float delayDuration = 0.1f;
    bool reverseDelay = false;
    bool ignoreInactiveObjects = false;
    // Worked out only by centred layouts; other layouts leave the previous value in place.
    float totalLength = 0.f;
    // The cursor of the last Refresh, measured from the padding, or from minus half the total when
    // centred.
    float currentHeight = 0.f, currentWidth = 0.f;

    // List editing.
    void Clear() { rectTransforms.clear(); }
    // Does not check for duplicates; CheckRectTransform tells whether a node is already listed.
    void AddRectTransform(Node& rt) { rectTransforms.emplace_back(rt); }
    void InsertRectTransform(int i, Node& rt);
    void InsertRectTransform(int i, int tempIndex, bool ignore);
    void RemoveRectTransform(Node& rt);
    void RemoveAtRectTransform(int i);
    bool CheckRectTransform(const Node& rt) const { return IndexOf(rt) >= 0; }
    int GetRectTransformIndex(const Node& rt, bool ignore) const;
    int Count() const { return static_cast<int>(rectTransforms.size()); }

    void SetAnimData(float d, Ease ease, bool stagger, float step) { duration = d; animEaseType = ease; delay = stagger; delayDuration = step; }
    void SetReverseDelay(bool value) { reverseDelay = value; }
    void SetIgnoreInactiveObjects(bool value) { ignoreInactiveObjects = value; }
    // Lays out at once without animation, which also kills a running sequence.
    void ChangePadding(float t, float b) { top = t; bottom = b; Refresh(); }

    // The other overloads end up here. The range is from up to but not including to, and to is cut
    // to Count(). isSequenceCallback picks whether a running sequence is completed or killed.
    void Refresh(int from, int to, bool anim, std::function<void()> animCompleteCB, Node* ignoreRect, float tempDuration,
                 bool isSequenceCallback, const std::vector<int>* sortingOrder);
    void Refresh() { Refresh(0, Count(), false, {}, nullptr, 0.f, false, nullptr); }
    void Refresh(bool anim, std::function<void()> cb, const std::vector<int>* sortingOrder = nullptr) {
        Refresh(0, Count(), anim, std::move(cb), nullptr, 0.f, false, sortingOrder);
    }
    // A tempDuration of 0 or less falls back to duration.
    void Refresh(float tempDuration, std::function<void()> cb, bool isSequenceCallback) {
        Refresh(0, Count(), true, std::move(cb), nullptr, tempDuration, isSequenceCallback, nullptr);
    }
    void RefreshFrom(int from, bool anim) { Refresh(from, Count(), anim, {}, nullptr, 0.f, false, nullptr); }
    // Animates the others around rt, which is set in place at once and given room even when
    // inactive.
    void Refresh(Node& rt) { Refresh(0, Count(), true, {}, &rt, 0.f, false, nullptr); }
    void OnPreloadRefreshHeight(Node& rt) { Refresh(rt); }

    bool IsAnimating() const { return m_sequence.IsPlaying(); }
    // Relies on the cursor and totalLength left by the last Refresh, so a call on its own does not
    // measure the children again.
    void ContentSizeFitter();
    // Start times of the child moves of the last animated layout, in placing order.
    const std::vector<float>& MoveStarts() const { return m_moveStarts; }

    std::string_view TypeName() const override { return "LayoutGroupNew"; }

protected:
    void OnCreate() override;

private:
    // Position in the whole list, inactive entries included, or -1.
    int IndexOf(const Node& rt) const;
    bool Counts(const Node& child, const Node* ignoreRect) const;
    Vec2 m_size{0.f};
    // Holds a sequence only after an animated Refresh; a plain one resets it to an empty handle.
    SequenceHandle m_sequence;
    std::vector<float> m_moveStarts;
};

} // namespace brindle
