// Runs the engine's demonstration scene in the test program: an application on a screen of a
// chosen size, the content package from the source tree's build/content, and the scene loaded
// fresh. The content compiler must have run (./check and ./play run it before the tests).
#pragma once

#include "engine/app/Application.h"
#include "engine/asset/Assets.h"
#include "engine/demo/DemoController.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace brindle::demotest {

inline std::string SourcePath(const std::string& relative) {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return std::string(root) + "/" + relative;
    return relative;
}

inline bool ContentBuilt() {
    return std::filesystem::exists(SourcePath("build/content/templates/engine/DemoScene.xml")) &&
           std::filesystem::exists(SourcePath("build/content/Atlases/Demo.json"));
}

// The demo on its own application; the scene is unloaded and the application closed at the end.
class DemoRun {
public:
    DemoRun(int width, int height, bool drawing) {
        AppSettings settings;
        settings.width = width;
        settings.height = height;
        settings.drawing = drawing;
        settings.fixedStep = true;
        settings.showWindow = false;
        m_app = std::make_unique<Application>(settings);
        opened = m_app->Open();
        if (!opened) return;
        m_previousRoot = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(SourcePath("build/content"));
        DemoController::Register();
        World::Instance().LoadSceneNow(std::string(DemoController::kSceneName));
        root = World::Instance().Find(DemoController::kSceneName);
        controller = root ? root->GetComponent<DemoController>() : nullptr;
    }
    ~DemoRun() {
        World::Instance().UnloadScene(DemoController::kSceneName);
        if (opened) {
            m_app->StepFrame();   // frees what the unload left for the end of the frame
            Assets::Instance().SetPackageRoot(m_previousRoot);
        }
    }

    Application& App() { return *m_app; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_app->StepFrame();
    }
    Node& At(const char* path) const {
        Node* node = root->Find(path);
        if (!node) throw std::runtime_error(std::string("no node ") + path);
        return *node;
    }

    bool opened = false;
    Node* root = nullptr;
    DemoController* controller = nullptr;

private:
    std::unique_ptr<Application> m_app;
    std::string m_previousRoot;
};

} // namespace brindle::demotest

#define BRINDLE_REQUIRE_DEMO_CONTENT()                                                                     \
    if (!::brindle::demotest::ContentBuilt())                                                              \
    GTEST_SKIP() << "build/content lacks the demo scene: run build/release/bin/contentc from the source tree"
