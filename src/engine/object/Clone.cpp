#include "engine/object/Clone.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <unordered_map>

namespace brindle {

namespace {

struct CloneMaps {
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;
    std::vector<std::pair<const Component*, Component*>> order;   // tree order, for the field pass
};

void CopyNodeProperties(const Node& from, Node& to) {
    to.SetTag(from.Tag());
    to.SetLayer(from.GetLayer());
    to.SetRect(from.IsRect());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetSizeDelta(from.SizeDelta());
    // A rect node's position is its anchored position plus a depth; set both, the anchored one
    // last, because the copy has no parent rectangle yet.
    to.SetLocalPosition(from.LocalPosition());
    to.SetAnchoredPosition(from.AnchoredPosition());
    if (!from.ActiveSelf()) to.SetActive(false);
}

// First pass: the node tree and empty components, so the second can remap references to them.
std::unique_ptr<Node> CopyTree(const Node& from, CloneMaps& maps) {
    auto to = std::make_unique<Node>(from.Name());
    CopyNodeProperties(from, *to);
    maps.nodes.emplace(&from, to.get());
    for (size_t i = 0; i < from.ComponentCount(); ++i) {
        const Component& component = from.ComponentAt(i);
        if (component.IsDestroyed()) continue;
        const TypeInfo* type = TypeRegistry::Of(component);
        if (!type) {
            Log::Error("'{}' has a component of unregistered type {}: it is not copied", from.Name(), typeid(component).name());
            continue;
        }
        Component* copy = type->AddTo(*to);
        copy->SetEnabled(component.Enabled());
        maps.components.emplace(&component, copy);
        maps.order.emplace_back(&component, copy);
    }
    for (const auto& child : from.Children()) {
        if (child->IsDestroyed()) continue;
        to->AdoptChild(CopyTree(*child, maps));
    }
    return to;
}

} // namespace

std::unique_ptr<Node> CloneDetached(const Node& source) {
    CloneMaps maps;
    auto root = CopyTree(source, maps);
    const RefRemap remap{
        [&](Node* n) { auto it = maps.nodes.find(n); return it == maps.nodes.end() ? n : it->second; },
        [&](Component* c) { auto it = maps.components.find(c); return it == maps.components.end() ? c : it->second; },
    };
    // Field addresses are taken from the most-derived object, hence the casts to void.
    for (const auto& [from, to] : maps.order)
        CopyFields(*TypeRegistry::Of(*from), dynamic_cast<void*>(to), dynamic_cast<const void*>(from), remap);
    return root;
}

Node& Instantiate(const Node& source, Node* parent) {
    auto copy = CloneDetached(source);
    Node& ref = *copy;
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        Scene* scene = source.GetScene() ? source.GetScene() : &World::Instance().Launcher();
        scene->AdoptRoot(std::move(copy));
    }
    return ref;
}

} // namespace brindle
