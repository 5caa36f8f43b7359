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
#include <vector>

namespace brindle::test {

template <class Base>
class ShippedDialogs : public Base {
protected:
    // The base's set-up, then the switch to the package once every file the test reads (below
    // build/content) is there: each dialog's template, named as it lies under the package's
    // templates ("folder/Name#id", the form id with the asset name Name), and the other files
    // named. Otherwise the test is skipped; false then, and the caller's set-up returns.
    bool SetUpShippedDialogs(std::initializer_list<const char*> templates, std::initializer_list<const char*> alsoNeeded,
                             const std::string& extraRows, const char* canvasName) {
        Base::SetUp();
        UseShippedDialogs(templates, alsoNeeded, extraRows, canvasName);
        return !this->IsSkipped();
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
    void UseShippedDialogs(std::initializer_list<const char*> templates, std::initializer_list<const char*> alsoNeeded,
                           const std::string& extraRows, const char* canvasName) {
        const std::filesystem::path package = std::filesystem::path(SourceFile("build/content"));
        std::vector<std::string> needed(alsoNeeded.begin(), alsoNeeded.end());
        for (const char* templ : templates) needed.push_back(std::string("templates/") + templ + ".xml");
        for (const std::string& file : needed)
            if (!std::filesystem::exists(package / file)) GTEST_SKIP() << file << " is not compiled: run build/release/bin/contentc";
        m_oldPackage = Assets::Instance().PackageRoot();
        m_oldTemplates = TemplateLibrary::Instance().Root();
        Assets::Instance().SetPackageRoot(package.string());
        TemplateLibrary::Instance().SetRoot((package / "templates").string());
        m_switched = true;
        Sprites::Clear();
        GameFramework::Instance().Attach();
        // "folder/Name#id": the row's id and asset name.
        std::string rows;
        for (const std::string path : templates) {
            const std::size_t name = path.rfind('/') + 1, hash = path.rfind('#');
            rows += "|" + path.substr(hash + 1) + "|" + path.substr(name, hash - name) + "|Dialog|0|False|False|False\n";
        }
        LoadRows("UIForm", rows + extraRows);
        for (const std::string path : templates) FormAssets::Register(std::stoi(path.substr(path.rfind('#') + 1)), path);
        m_canvas = &World::Instance().Launcher().CreateRoot(canvasName);
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        UI().AddUIGroup("Dialog-0", 10);
    }

    std::string m_oldPackage, m_oldTemplates;
    bool m_switched = false;
};

} // namespace brindle::test
