// Store dialogs on their shipped templates: the compiled content package as the asset and
// template root, the dialogs' "UIForm" rows and template names, and a main canvas with the
// dialog group. A test whose content is not compiled is skipped.
#pragma once

#include "../playerdata/PlayerDataFixture.h"

#include "game/ui/FormAssets.h"

#include "engine/asset/Assets.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace brindle::test {

template <class Base>
class ShippedDialogs : public Base {
protected:
    struct Dialog {
        int id;
        const char* name;       // the form's asset name in its row
        const char* templ;      // its template, under the package's templates
    };

    // Switches to the package once every file it names (below build/content) is there; otherwise
    // skips the test. Call from SetUp and return when the test was skipped.
    void UseShippedDialogs(std::initializer_list<const char*> needed, std::initializer_list<Dialog> dialogs,
                           const std::string& extraRows, const char* canvasName) {
        const std::filesystem::path package = std::filesystem::path(SourceFile("build/content"));
        for (const char* file : needed)
            if (!std::filesystem::exists(package / file)) GTEST_SKIP() << file << " is not compiled: run build/release/bin/contentc";
        m_oldPackage = Assets::Instance().PackageRoot();
        m_oldTemplates = TemplateLibrary::Instance().Root();
        Assets::Instance().SetPackageRoot(package.string());
        TemplateLibrary::Instance().SetRoot((package / "templates").string());
        m_switched = true;
        Sprites::Clear();
        GameFramework::Instance().Attach();
        std::string rows;
        for (const Dialog& d : dialogs) rows += "|" + std::to_string(d.id) + "|" + d.name + "|Dialog|0|False|False|False\n";
        LoadRows("UIForm", rows + extraRows);
        for (const Dialog& d : dialogs) FormAssets::Register(d.id, d.templ);
        m_canvas = &World::Instance().Launcher().CreateRoot(canvasName);
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        UI().AddUIGroup("Dialog-0", 10);
    }

    void TearDown() override {
        if (m_switched) {
            UI().Shutdown();
            m_canvas->Destroy();
            BeforeLastFrame();
            this->Frame();
            Assets::Instance().SetPackageRoot(m_oldPackage);
            TemplateLibrary::Instance().SetRoot(m_oldTemplates);
        }
        Base::TearDown();
    }
    // What a test's own set-up made goes here, after the forms are shut and before the frame
    // that destroys them.
    virtual void BeforeLastFrame() {}

    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    Node* m_canvas = nullptr;

private:
    std::string m_oldPackage, m_oldTemplates;
    bool m_switched = false;
};

} // namespace brindle::test
