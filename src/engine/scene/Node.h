// A node of the scene tree: name, tag, layer, active flag, placement, children and components.
// The tree owns nodes and a node its components; everything else holds Ref<Node>.
//
// Placement has two forms. A plain node keeps a local position, rotation and scale. A rect node
// (every UI node) is laid out inside its parent's rectangle by anchors, pivot, anchored position
// and size delta on the 750 x 1624 design canvas, y up; its local position follows from those.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Layers.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace brindle {

class Component;
class Scene;

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // ---- Identity -------------------------------------------------------------------------
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    void SetLayerRecursively(int layer);

    // ---- Activation -----------------------------------------------------------------------
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Runs enable or disable hooks of every component whose effective state changes, inside the call.
    void SetActive(bool active);

    // ---- Tree -----------------------------------------------------------------------------
    Node* Parent() const { return m_parent; }
    Scene* GetScene() const { return m_scene; }
    size_t ChildCount() const { return m_children.size(); }
    Node& Child(size_t index) const;                 // throws OutOfRangeError
    int SiblingIndex() const;
    void SetSiblingIndex(int index);                 // clamped; -1 or past the end means last
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Creates a child (a rect node when this node is one, unless asked otherwise).
    Node& AddChild(std::string name = "Node");
    // Moves this node under a new parent (null: a root of its scene). With keepWorld the world
    // placement is kept; otherwise the local values are.
    void SetParent(Node* parent, bool keepWorld = true);
    bool IsChildOf(const Node& ancestor) const;

    // Lookup by child name, or a '/'-separated path of names below this node; inactive nodes too.
    Node* FindChild(std::string_view name) const;
    Node* Find(std::string_view path) const;
    // Depth-first search of the whole subtree by name (this node excluded).
    Node* FindDeep(std::string_view name) const;
    std::string Path() const;   // names from the scene root, '/'-separated

    // ---- Destruction ----------------------------------------------------------------------
    // Refs read empty at once; the node leaves its parent's child list at the end of the frame
    // (deferred) or now (immediate); memory is freed after the frame either way.
    void Destroy();
    void DestroyImmediate();
    bool IsDestroying() const { return m_destroyPending; }
    void DestroyChildren(bool immediate = false);

    // Kept when its scene unloads (moved to the world's persistent scene).
    void DontDestroyOnLoad();

    // ---- Components -----------------------------------------------------------------------
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDead(*c)) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDead(*c)) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if ((includeInactive || m_activeInHierarchy))
            if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_children) {
            if (!includeInactive && !child->m_activeSelf) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        GetComponents<T>(out);
        for (const auto& child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->m_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t ComponentCount() const { return m_components.size(); }
    Component& ComponentAt(size_t index) const;
    int ComponentIndex(const Component& c) const;

    // ---- Placement ------------------------------------------------------------------------
    bool IsRect() const { return m_isRect; }
    void SetRect(bool rect) { m_isRect = rect; }

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat q) { m_localRotation = q; }
    Vec3 LocalEuler() const;                       // degrees
    void SetLocalEuler(Vec3 degrees);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) { m_localScale = s; }

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    // The same, given the parent's rect (empty for a parent that is not a rect node), for a walk
    // down the tree that has it at hand: each is found without climbing to the root again.
    Mat4 LocalMatrixIn(const Rect& parentRect) const;
    Rect GetRectIn(const Rect& parentRect) const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1.f)); }
    Vec3 InverseTransformPoint(Vec3 world) const { return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.f)); }

    // Rect layout (rect nodes). Rect() is the node's rectangle in its own space, around its pivot.
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) { m_anchorMin = min; m_anchorMax = max; }
    void SetPivot(Vec2 v) { m_pivot = v; }
    void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // Sets the size along an axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Corners of the rect in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec3 out[4]) const;

    // ---- Internal (scene and world) -------------------------------------------------------
    void AttachToScene(Scene* scene);
    void CollectUpdatables(std::vector<Component*>& out);
    bool ReadyToFree() const { return m_destroyPending; }
    std::unique_ptr<Node> DetachChild(Node& child);
    void AdoptChild(std::unique_ptr<Node> child, int index = -1);
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    void RemoveDestroyedChildren();
    void RemoveDestroyedComponents();

private:
    friend class Component;
    friend class Scene;
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    static bool IsComponentDead(const Component& c);
    void UpdateActiveInHierarchy(bool parentActive);
    void RunDestroyHooks();
    Rect ParentRect() const;
    Vec3 LocalPositionIn(const Rect& parentRect) const;

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = Layer::Default;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;   // true once placed under an active scene root
    bool m_destroyPending = false;
    bool m_isRect = false;

    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    Vec3 m_localPosition{0.f};
    Quat m_localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 m_localScale{1.f};

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_anchoredPosition{0.f};
    Vec2 m_sizeDelta{100.f};
    float m_localZ = 0.f;
};

} // namespace brindle
