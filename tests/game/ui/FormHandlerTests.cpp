// Every bound button, toggle and slider of a shipped form template has a handler in its form
// class; a fixture with a stray button shows that the check reports one.
#include "game/ui/FormHandlerCheck.h"
#include "game/ui/GuiForm.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace brindle {
namespace {

namespace fs = std::filesystem;

// Loads form templates and asks FormHandlerCheck which bound controls the form class leaves
// without a handler. The first test proves the check on an inline template whose class answers
// only part of its controls. The second runs it over all compiled templates and the gallery, and
// reports each missing handler as a failure of its own, so one run lists them all. For that it
// points the asset and template roots, which the whole process shares, at the compiled content and
// sets them back afterwards.
class CheckedForm : public GuiForm {
public:
    // Answers one button and one toggle. The template below also binds a second button and a
    // slider, which are the two the check must name.
    CheckedForm() {
        HandleClick("Known", [](Node*) {});
        HandleToggle("Switch", [](bool) {});
    }
};
// The template names its form by the tag TestCheckedForm, so the class has to be registered under
// that name. It has no fields to read, hence the empty function.
BRINDLE_REGISTER_COMPONENT(CheckedForm, "TestCheckedForm", [](FieldList<CheckedForm>&) {});

// The environment variable wins. Otherwise the path of the running program is cut four times: the
// first cut removes the file name, the others climb three directories. A program at
// /src/build/a/b/tests gives /src, so moving it to another depth needs the variable.
fs::path SourceRoot() {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return root;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path().parent_path();
}

TEST(FormHandlers, AWiredControlWithoutAHandlerIsReported) {
    TemplateLibrary& library = TemplateLibrary::Instance();
    library.AddSource("uitest/Checked", R"(<Node name="Checked"><TestCheckedForm/>
        <UIConfigComponent><bindObjectList>
          <UIBindObject tag="Known" obj="Known"/><UIBindObject tag="Stray" obj="Stray"/>
          <UIBindObject tag="Switch" obj="Switch"/><UIBindObject tag="Volume" obj="Volume"/>
          <UIBindObject tag="Picture" obj="Picture"/>
        </bindObjectList></UIConfigComponent>
        <Node name="Known"><Button/></Node><Node name="Stray"><Button/></Node>
        <Node name="Switch"><Toggle/></Node><Node name="Volume"><Slider/></Node>
        <Node name="Picture"><Image/></Node></Node>)");
    auto loaded = library.Load("uitest/Checked");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FormHandlerCheck::Missing(loaded->Prototype()),
              (std::vector<std::string>{"OnClick_Stray (tag Stray)", "OnSlider_Volume (tag Volume)"}))
        << "a tappable picture may go unanswered; buttons, toggles and sliders may not";
}

TEST(FormHandlers, EveryShippedFormAndTheGalleryAnswerEveryControlTheyBind) {
    const fs::path source = SourceRoot();
    const fs::path package = source / "build/content";
    // The style sheet serves as the sign that content was compiled. Without it the test is
    // skipped, because there would be nothing to check.
    if (!fs::exists(package / "templates/ui/kit/Styles.xml")) GTEST_SKIP() << "the content is not compiled: run contentc";
    const std::string oldPackage = Assets::Instance().PackageRoot();
    TemplateLibrary& library = TemplateLibrary::Instance();
    const std::string oldRoot = library.Root();
    Assets::Instance().SetPackageRoot(package.string());
    // Cleared whenever the package root changes, here and at the end, so that no sprite of one
    // package is kept for the other.
    Sprites::Clear();
    library.SetRoot((package / "templates").string());
    std::vector<TemplateError> problems;
    ASSERT_TRUE(library.LoadStyles("ui/kit/Styles", problems));

    std::vector<std::string> paths;
    // Turns each file into the name Load expects, relative and without its extension:
    // templates/ui/kit/Styles.xml becomes ui/kit/Styles.
    for (const auto& entry : fs::recursive_directory_iterator(package / "templates"))
        if (entry.path().extension() == ".xml")
            paths.push_back(fs::relative(entry.path(), package / "templates").replace_extension().string());
    // The gallery lies with the tests and not in the package, so its text is added to the library
    // under a name of its own. If it cannot be read, it is left out of the list.
    if (auto gallery = FileIo::Read((source / "tests/ui/UIGallery#19001.xml").string())) {
        library.AddSource("tests/ui/UIGallery#19001", *gallery);
        paths.push_back("tests/ui/UIGallery#19001");
    }
    int forms = 0;
    for (const std::string& path : paths) {
        problems.clear();
        auto loaded = library.Load(path, problems);
        if (!loaded) continue;   // style sheets and pieces that do not stand alone
        // A template that loads but has no form component is passed over and not counted.
        if (!loaded->Prototype().GetComponent<GuiForm>()) continue;
        ++forms;
        for (const std::string& missing : FormHandlerCheck::Missing(loaded->Prototype()))
            ADD_FAILURE() << path << ": no handler " << missing;
    }
    // Without a lower bound the test would pass even if the walk found no form at all.
    EXPECT_GE(forms, 7) << "the toasts, the confirmation, the transitions and the gallery";
    library.SetRoot(oldRoot);
    Assets::Instance().SetPackageRoot(oldPackage);
    Sprites::Clear();
}

} // namespace
} // namespace brindle
