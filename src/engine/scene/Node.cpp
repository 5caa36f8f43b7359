/*
 * Keeps the tree of nodes, in which a parent owns its children and a scene owns its roots through
 * unique pointers. Changes of parent or active flag flow down through UpdateActiveInHierarchy,
 * which has components run their hooks on the way. Destruction has two steps: hooks run and marks
 * are set at once, and the node leaves the tree later or, for the immediate form, in the same
 * call. Hooks may change the tree at any of these points, so the walks that run them use indexes
 * and set state first. Placement is computed on request from the parent chain, with anchors and
 * pivot for rect nodes.
 */
#include "engine/scene/Node.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>

namespace brindle {

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() = default;

void Node::SetLayerRecursively(int layer) {
    m_layer = layer;
    for (auto& c : m_children) c->SetLayerRecursively(layer);
}

// ---- Activation -------------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // A root counts its scene as an active parent; a node with neither parent nor scene stays
    // inactive whatever its own flag says.
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : (m_scene != nullptr);
    UpdateActiveInHierarchy(parentActive);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_activeSelf && !IsDestroyed();
    // An unchanged result ends the descent: a child switched off by its own flag stays inactive
    // when its parent is activated, so nothing below it is visited.
    if (now == m_activeInHierarchy) return;
    // Stored before any hook runs, because components ask the node for its current state. That
    // also lets the component loop go on after a hook reverses the change: each component acts on
    // the state it finds, not on now.
    m_activeInHierarchy = now;
    // Components of this node first, then children, each inside this call. Indexes, because a
    // hook may add components or children while we walk.
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->RefreshActivation();
    for (size_t i = 0; i < m_children.size(); ++i) {
        // A hook above may have deactivated us again; stop spreading a stale state.
        if (m_activeInHierarchy != now) break;
        m_children[i]->UpdateActiveInHierarchy(now);
    }
}

// ---- Tree -------------------------------------------------------------------------------------

Node& Node::Child(size_t index) const {
    if (index >= m_children.size())
        throw OutOfRangeError(fmt::format("child {} of '{}' out of range ({} children)", index, m_name, m_children.size()));
    return *m_children[index];
}

namespace {
template <class List>
int IndexIn(const List& list, const Node* node) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == node) return static_cast<int>(i);
    return -1;
}
// Moves one item so that it ends at index to, counted after its removal: in A B C D, moving 0 to 2
// gives B C A D. A target out of range means the last place.
template <class List>
void MoveWithin(List& list, int from, int to) {
    if (from < 0) return;
    if (to < 0 || to >= static_cast<int>(list.size())) to = static_cast<int>(list.size()) - 1;
    if (from == to) return;
    World::Instance().TreeChanged();
    auto item = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
}
} // namespace

int Node::SiblingIndex() const {
    if (m_parent) return IndexIn(m_parent->m_children, this);
    if (m_scene) return IndexIn(m_scene->m_roots, this);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (m_parent) MoveWithin(m_parent->m_children, SiblingIndex(), index);
    else if (m_scene) MoveWithin(m_scene->m_roots, SiblingIndex(), index);
}

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    child->m_isRect = m_isRect;
    child->m_layer = m_layer;
    Node& ref = *child;
    AdoptChild(std::move(child));
    return ref;
}

void Node::AttachToScene(Scene* scene) {
    m_scene = scene;
    // Keeps the whole subtree on one scene pointer, which activation and later moves rely on.
    for (auto& c : m_children) c->AttachToScene(scene);
}

void Node::AdoptChild(std::unique_ptr<Node> child, int index) {
    Node& ref = *child;
    World::Instance().TreeChanged();
    ref.m_parent = this;
    ref.AttachToScene(m_scene);
    // A negative index, or one past the end, appends.
    if (index < 0 || index > static_cast<int>(m_children.size())) m_children.push_back(std::move(child));
    else m_children.insert(m_children.begin() + index, std::move(child));
    // Comes last, so that hooks find the node already in its new place. A node moved between two
    // active parents kept its active state through the detach, so no enable or disable hook runs
    // for it.
    ref.UpdateActiveInHierarchy(m_activeInHierarchy);
}

std::unique_ptr<Node> Node::DetachChild(Node& child) {
    const int index = IndexIn(m_children, &child);
    if (index < 0) return nullptr;
    World::Instance().TreeChanged();
    auto owned = std::move(m_children[static_cast<size_t>(index)]);
    m_children.erase(m_children.begin() + index);
    // The scene pointer and active state are left as they were; SetParent needs the former to make
    // the node a root of the same scene.
    owned->m_parent = nullptr;
    return owned;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = m_parent; n; n = n->m_parent)
        if (n == &ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == m_parent && (parent || m_scene)) return;
    // IsChildOf is false for the node itself, hence the separate test. Either case would make a
    // cycle in which the nodes own each other.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("cannot move '{}' under its own descendant '{}'", m_name, parent->m_name);
        return;
    }
    // Taken before the detach, since afterwards the old parent no longer contributes to it.
    const Mat4 world = WorldMatrix();
    std::unique_ptr<Node> owned;
    if (m_parent) owned = m_parent->DetachChild(*this);
    else if (m_scene) owned = m_scene->DetachRoot(*this);
    if (!owned) {
        Log::Error("'{}' has no owner to move it from", m_name);
        return;
    }
    if (parent) {
        parent->AdoptChild(std::move(owned));
    } else {
        Scene* scene = m_scene ? m_scene : &World::Instance().Launcher();
        scene->AdoptRoot(std::move(owned));
    }
    if (keepWorld) {
        const Mat4 parentWorld = parent ? parent->WorldMatrix() : Mat4(1.f);
        // Solves parentWorld * local = world: a node at world x 10, put under an unrotated,
        // unscaled parent at x 4, gets local x 6.
        const Mat4 local = glm::inverse(parentWorld) * world;
        Vec3 scale, translation, skew;
        Vec4 perspective;
        Quat rotation;
        // Skew has no field to go to, so under a rotated parent with uneven scale the old
        // placement is kept only approximately. If the matrix cannot be decomposed, the local
        // values stay as they are.
        if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
            m_localScale = scale;
            m_localRotation = rotation;
            // Goes through the setter, which turns the position into an anchored one for a rect
            // node.
            SetLocalPosition(translation);
        }
    }
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : m_children)
        if (c->m_name == name && !c->IsDestroyed()) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" and "/a/b" both mean "a/b", and an empty path returns
        // this node. A part that is not found makes current null and ends the loop.
        if (!part.empty()) current = current->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDeep(std::string_view name) const {
    for (const auto& c : m_children) {
        if (c->IsDestroyed()) continue;
        if (c->m_name == name) return c.get();
        // Searches a child's whole subtree before its next sibling, so a deep match in the first
        // child wins over a direct match in the second.
        if (Node* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    std::string path = m_name;
    // The result begins with the root's own name, whereas Find starts at the children of the node
    // it is called on.
    for (const Node* n = m_parent; n; n = n->m_parent) path = n->m_name + "/" + path;
    return path;
}

// ---- Destruction ------------------------------------------------------------------------------

void Node::RunDestroyHooks() {
    // Marked before the hooks, so components already see an inactive, destroyed node in OnDisable.
    // The node's own components come first, then the subtree; children destroyed earlier are
    // skipped and do not get their hooks twice.
    MarkDestroyed();
    m_destroyPending = true;
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->RunDestroy();
    for (size_t i = 0; i < m_children.size(); ++i)
        if (!m_children[i]->IsDestroyed()) m_children[i]->RunDestroyHooks();
    m_activeInHierarchy = false;
}

void Node::Destroy() {
    if (IsDestroyed()) return;
    RunDestroyHooks();
    World::Instance().ScheduleRemoval(this);
}

void Node::DestroyImmediate() {
    // A node that Destroy has already marked is just taken out of the tree here, without a second
    // round of hooks.
    if (!IsDestroyed()) RunDestroyHooks();
    std::unique_ptr<Node> owned;
    if (m_parent) owned = m_parent->DetachChild(*this);
    else if (m_scene) owned = m_scene->DetachRoot(*this);
    if (owned) World::Instance().Bury(std::move(owned));
}

void Node::DestroyChildren(bool immediate) {
    // Walk from the end so immediate removal does not shift the nodes still to visit.
    for (size_t i = m_children.size(); i-- > 0;) {
        // The hooks of one child may remove others, so the list can be shorter than when the walk
        // began.
        if (i >= m_children.size()) continue;
        Node& child = *m_children[i];
        if (immediate) child.DestroyImmediate();
        else child.Destroy();
    }
}

void Node::RemoveDestroyedChildren() {
    for (size_t i = m_children.size(); i-- > 0;) {
        if (m_children[i]->m_destroyPending) {
            auto owned = std::move(m_children[i]);
            m_children.erase(m_children.begin() + static_cast<long>(i));
            World::Instance().Bury(std::move(owned));
        }
    }
}

void Node::DontDestroyOnLoad() {
    Node* root = this;
    while (root->m_parent) root = root->m_parent;
    // The topmost ancestor moves with all it holds, not this node alone. Nothing happens outside a
    // scene or if the tree is already persistent.
    if (!root->m_scene || root->m_scene == &World::Instance().Persistent()) return;
    auto owned = root->m_scene->DetachRoot(*root);
    if (owned) World::Instance().Persistent().AdoptRoot(std::move(owned));
}

// ---- Components -------------------------------------------------------------------------------

void Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.m_node = this;
    World::Instance().TreeChanged();
    m_components.push_back(std::move(component));
    // Runs hooks at once on an active node, so the node pointer and the list entry must be in
    // place by now. On an inactive node creation waits for the first activation.
    ref.RefreshActivation();
}

bool Node::IsComponentDead(const Component& c) { return c.m_destroyed; }

Component& Node::ComponentAt(size_t index) const {
    if (index >= m_components.size()) throw OutOfRangeError(fmt::format("component {} of '{}' out of range", index, m_name));
    return *m_components[index];
}

int Node::ComponentIndex(const Component& c) const {
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i].get() == &c) return static_cast<int>(i);
    return -1;
}

// Appends in tree order, a node's components before those of its children, and skips an inactive
// subtree whole. The list is a snapshot, which is why the Call functions of Component test the
// state again.
void Node::CollectUpdatables(std::vector<Component*>& out) {
    if (!m_activeInHierarchy) return;
    for (auto& c : m_components)
        if (c->m_effectiveActive && !c->m_destroyed) out.push_back(c.get());
    for (auto& child : m_children) child->CollectUpdatables(out);
}

void Node::RemoveDestroyedComponents() {
    for (size_t i = m_components.size(); i-- > 0;) {
        if (m_components[i]->m_destroyed) {
            auto owned = std::move(m_components[i]);
            m_components.erase(m_components.begin() + static_cast<long>(i));
            World::Instance().Bury(std::move(owned));
        }
    }
}

// ---- Placement --------------------------------------------------------------------------------

Rect Node::ParentRect() const {
    if (m_parent && m_parent->m_isRect) return m_parent->GetRect();
    return {};
}

Rect Node::GetRect() const { return GetRectIn(ParentRect()); }

Rect Node::GetRectIn(const Rect& parentRect) const {
    // The anchors span a share of the parent and sizeDelta is added to it: a parent 200 wide with
    // anchors 0.25 to 0.75 and a delta of 20 gives 120. The rect has its origin at the pivot, so a
    // pivot of 0.5 puts x at -60.
    const Vec2 size = m_sizeDelta + (m_anchorMax - m_anchorMin) * parentRect.Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vec3 Node::LocalPosition() const { return m_isRect ? LocalPositionIn(ParentRect()) : m_localPosition; }

Vec3 Node::LocalPositionIn(const Rect& parent) const {
    if (!m_isRect) return m_localPosition;
    // The reference point lies between the anchors at the pivot's share: for a parent from -100,
    // 200 wide, anchors 0.5 to 1 and pivot 0.5 give 0.75, so x is 50. An anchored position of 10
    // makes it 60.
    const Vec2 anchor = parent.Min() + parent.Size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
    return {anchor + m_anchoredPosition, m_localZ};
}

void Node::SetLocalPosition(Vec3 p) {
    if (!m_isRect) {
        m_localPosition = p;
        return;
    }
    const Rect parent = ParentRect();
    const Vec2 anchor = parent.Min() + parent.Size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
    // Inverse of LocalPositionIn for the parent's present size; if the parent is resized later,
    // the local position follows the anchors.
    m_anchoredPosition = Vec2(p) - anchor;
    m_localZ = p.z;
}

// Derived from the quaternion, so the angles may differ from those last set while meaning the same
// rotation.
Vec3 Node::LocalEuler() const { return glm::degrees(glm::eulerAngles(m_localRotation)); }

void Node::SetLocalEuler(Vec3 degrees) { m_localRotation = Quat(glm::radians(degrees)); }

Mat4 Node::LocalMatrix() const { return LocalMatrixIn(m_isRect ? ParentRect() : Rect{}); }

Mat4 Node::LocalMatrixIn(const Rect& parentRect) const {
    Mat4 m = glm::translate(Mat4(1.f), LocalPositionIn(parentRect));
    m = m * glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

// Walks up to the root on each call and stores nothing, so a changed ancestor shows at once, at a
// cost that grows with depth.
Mat4 Node::WorldMatrix() const {
    if (!m_parent) return LocalMatrix();
    return m_parent->WorldMatrix() * LocalMatrix();
}

Vec3 Node::WorldPosition() const { return Vec3(WorldMatrix()[3]); }

void Node::SetWorldPosition(Vec3 p) {
    if (!m_parent) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(Vec3(glm::inverse(m_parent->WorldMatrix()) * Vec4(p, 1.f)));
}

// Multiplies scales axis by axis and ignores rotation: a child turned 90 degrees about z under a
// parent scaled (2, 1, 1) still reports x 2.
Vec3 Node::LossyScale() const {
    Vec3 s = m_localScale;
    for (const Node* n = m_parent; n; n = n->m_parent) s *= n->m_localScale;
    return s;
}

void Node::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 parentSize = ParentRect().Size();
    // Solves the size formula of GetRectIn for the delta: a width of 120 with anchors 0.25 to 0.75
    // in a parent 200 wide gives 20. Axis 0 is x and 1 is y.
    m_sizeDelta[axis] = size - (m_anchorMax[axis] - m_anchorMin[axis]) * parentSize[axis];
}

void Node::WorldCorners(Vec3 out[4]) const {
    const Rect r = GetRect();
    const Mat4 m = WorldMatrix();
    // The corners go round the edge from the minimum one, first along y; callers that index the
    // array depend on this order.
    out[0] = Vec3(m * Vec4(r.x, r.y, 0, 1));
    out[1] = Vec3(m * Vec4(r.x, r.y + r.height, 0, 1));
    out[2] = Vec3(m * Vec4(r.x + r.width, r.y + r.height, 0, 1));
    out[3] = Vec3(m * Vec4(r.x + r.width, r.y, 0, 1));
}

} // namespace brindle
