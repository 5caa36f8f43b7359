// A store template from the built content, instantiated under a canvas of its own, and its list's
// cells read back as text: each top-level cell by name, a grid with its count of cells.
#pragma once

#include "../playerdata/PlayerDataFixture.h"

#include "engine/asset/Assets.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Sprites.h"
#include "engine/ui/GridLayout.h"

#include <filesystem>
#include <string>

namespace brindle::test {

class StoreContentTest : public PlayerDataTest {
protected:
    // The template's instance, or null (the test skipped) when the content is not compiled.
    Node* Instantiate(const std::string& templatePath) {
        namespace fs = std::filesystem;
        const fs::path package = fs::path(SourceFile("build/content"));
        if (!fs::exists(package / "templates" / (templatePath + ".xml"))) {
            [] { GTEST_SKIP() << "the store's content is not compiled: run build/release/bin/contentc"; }();
            return nullptr;
        }
        m_oldPackage = Assets::Instance().PackageRoot();
        m_oldTemplates = TemplateLibrary::Instance().Root();
        Assets::Instance().SetPackageRoot(package.string());
        TemplateLibrary::Instance().SetRoot((package / "templates").string());
        Sprites::Clear();
        m_canvas = &World::Instance().Launcher().CreateRoot("StoreCanvas");
        m_canvas->SetRect(true);
        m_ready = true;
        std::vector<TemplateError> errors;
        if (!TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors)) return nullptr;
        auto proto = TemplateLibrary::Instance().Load(templatePath);
        return proto ? &proto->Instantiate(m_canvas) : nullptr;
    }
    void TearDown() override {
        if (m_ready) {
            m_canvas->Destroy();
            Frame();
            Assets::Instance().SetPackageRoot(m_oldPackage);
            TemplateLibrary::Instance().SetRoot(m_oldTemplates);
        }
        PlayerDataTest::TearDown();
    }

    static std::string Children(const Node* root) {
        std::string out;
        for (size_t i = 0; root && i < root->ChildCount(); ++i) {
            const Node& child = root->Child(i);
            out += (out.empty() ? "" : " ") + child.Name();
            if (child.GetComponent<GridLayout>()) out += "(" + std::to_string(child.ChildCount()) + ")";
        }
        return out;
    }

    Node* m_canvas = nullptr;

private:
    std::string m_oldPackage, m_oldTemplates;
    bool m_ready = false;
};

} // namespace brindle::test
