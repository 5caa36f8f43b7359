// Helpers for the rig tests: frames on the injected clock, Toffee's rig from the content folder,
// small rigs written inline, and a recorder of every notice a rig's state sends.
#pragma once

#include "engine/core/Log.h"
#include "engine/rig/RigLoader.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brindle::test {

inline void RigFrame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

inline void RigFrames(float seconds) {
    const int frames = static_cast<int>(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) RigFrame();
}

inline RigDataPtr ToffeeRig() {
    static const RigDataPtr data = [] {
        // The source tree: named by the environment, else four folders above build/<preset>/bin/.
        std::string root;
        if (const char* named = std::getenv("BRINDLE_SOURCE_DIR")) root = named;
        else root = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path().parent_path().string();
        return RigDataPtr(RigLoader::Load(root + "/content/rigs/toffee/toffee.rig"));
    }();
    return data;
}

inline std::shared_ptr<RigData> InlineRig(std::string_view text) {
    std::vector<std::string> errors;
    auto data = RigLoader::Parse(text, "inline.rig", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return data;
}

struct HeardNotice {
    RigNoticeKind kind;
    std::string animation;
    std::string event;      // for events
    float noticeTime = 0;   // the notice's own time (an event's key time)
    float trackTime = 0;    // where the entry was when it was heard
};

// A node with a rig renderer whose state's notices are all written down.
struct RigStage {
    Node* node = nullptr;
    RigRenderer* rig = nullptr;
    std::vector<HeardNotice> heard;

    explicit RigStage(RigDataPtr data, const char* name = "RigStage") {
        node = &World::Instance().Launcher().CreateRoot(name);
        life = Ref<Node>(node);
        rig = &node->AddComponent<RigRenderer>();
        rig->SetData(std::move(data));
        rig->State()->listeners.Add([this](const RigNotice& n) {
            heard.push_back({n.kind, n.entry->AnimationName(), n.event ? n.event->name : std::string(), n.time,
                             n.entry->TrackTime()});
        });
    }
    ~RigStage() {
        if (Node* alive = life.TryGet()) alive->DestroyImmediate();
    }
    Ref<Node> life;

    int Count(RigNoticeKind kind, std::string_view animation) const {
        int n = 0;
        for (const auto& h : heard) n += h.kind == kind && h.animation == animation ? 1 : 0;
        return n;
    }
};

} // namespace brindle::test
