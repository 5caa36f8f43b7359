// Frame driving and small fixtures shared by the tween and timer tests.
#pragma once

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <string>

namespace brindle::testing {

inline void Frame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

inline void RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// A graphic with no mesh, for colour tweens.
struct BlankGraphic : Graphic {
    void PopulateMesh(MeshBuffer&) override {}
};

// A root node that is destroyed when the test ends.
struct ScopedNode {
    explicit ScopedNode(std::string name) : node(World::Instance().Launcher().CreateRoot(std::move(name))) {}
    ~ScopedNode() {
        if (Node* n = node.TryGet()) n->DestroyImmediate();
        Frame();
    }
    Node& operator*() const { return *node; }
    Node* operator->() const { return node.Get(); }
    Ref<Node> node;
};

} // namespace brindle::testing
