// Base of the component managers (the game manager, the routine runner, the activity manager):
// the component lives on a node of its own, named after the type, kept across scene changes in
// the world's persistent scene. If anything destroys that node, the next Instance() builds a new
// node and component, whose state starts fresh (so does destroying the component alone).
//
//   class CoroutineHelper : public SceneSingleton<CoroutineHelper> {
//   public:
//       static constexpr std::string_view kNodeName = "CoroutineHelper";
//   };
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <string>

namespace brindle {

template <class T>
class SceneSingleton : public Component {
public:
    static T& Instance() {
        if (!State().node.IsValid() || !State().instance.IsValid()) {
            DestoryInstance();
            CreateInstance();
        }
        return *State().instance.Get();
    }
    static T& CreateInstance() {
        auto& s = State();
        if (!s.instance.IsValid()) {
            Node& node = World::Instance().Persistent().CreateRoot(std::string(T::kNodeName));
            s.node = Ref<Node>(node);
            s.instance = Ref<T>(node.AddComponent<T>());
        }
        return *s.instance.Get();
    }
    static void DestoryInstance() {
        auto& s = State();
        s.instance = nullptr;
        if (Node* node = s.node.TryGet()) node->Destroy();
        s.node = nullptr;
    }
    static bool HasInstance() { return State().instance.IsValid(); }

private:
    struct Holder {
        Ref<Node> node;
        Ref<T> instance;
    };
    static Holder& State() {
        static Holder holder;
        return holder;
    }
};

} // namespace brindle
