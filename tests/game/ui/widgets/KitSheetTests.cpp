// Every part of the kit drawn by the real renderer on one 750 x 1624 canvas, from the compiled
// content (contentc). The frame stays within a tolerance of the committed golden image.
#include "../../../engine/text/TextTestFont.h"

#include "engine/app/Application.h"
#include "engine/asset/Assets.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "game/ui/widgets/ToggleSlider.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using namespace brindle;
namespace fs = std::filesystem;

namespace {

// These two sizes serve as canvas size, window size and the size the captured frame must have. The
// canvas scale factor is 1, so one canvas unit is one texel of the shot.
constexpr int kWidth = 750;
constexpr int kHeight = 1624;
constexpr int kTolerance = 24;       // per channel, for rasteriser differences at edges
// Counts rows, not texels: a row with one stray byte weighs as much as a row that differs from end
// to end. 60 of 1624 rows is about 3.7 percent.
constexpr int kWrongRowsAllowed = 60;

// The environment variable wins when it is set, even if its path does not exist. Otherwise four
// parents are stripped from the running binary: /src/build/release/bin/x gives bin, release, build
// and then /src. Without /proc, read_symlink throws and the test fails.
fs::path SourceRoot() {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return root;
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    return exe.parent_path().parent_path().parent_path().parent_path();   // build/release/bin/x -> source
}

TEST(KitSheet, EveryKitPartMatchesTheGoldenImage) {
    BRINDLE_REQUIRE_GAME_FONT();
    const fs::path source = SourceRoot();
    const fs::path package = source / "build/content";
    if (!fs::exists(package / "Atlases/Kit.json") || !fs::exists(package / "templates/ui/kit/Button.xml"))
        GTEST_SKIP() << "the kit is not compiled: run build/release/bin/contentc";

    // The sheet is test content: it joins a copy of the compiled templates.
    const fs::path templates = fs::temp_directory_path() / ("brindle-kit-sheet-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but ids come round again. A leftover directory
    // would make the copies below throw, since neither of them is told to overwrite.
    fs::remove_all(templates);
    fs::create_directories(templates / "test");
    fs::copy(package / "templates", templates, fs::copy_options::recursive);
    fs::copy_file(source / "tests/game/ui/widgets/kit/KitSheet.xml", templates / "test/KitSheet.xml");

    // The package root and the default font are shared by the whole process, so their old values
    // are kept here for the restore step below.
    const std::string oldPackage = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(package.string());
    Sprites::Clear();
    TemplateLibrary& library = TemplateLibrary::Instance();
    library.SetRoot(templates.string());
    std::vector<TemplateError> errors;
    ASSERT_TRUE(library.LoadStyles("ui/kit/Styles", errors)) << (errors.empty() ? "" : errors.front().Text());
    const FontPtr oldFont = Font::Default();
    Font::SetDefault(text_testing::GameFont());

    Node& canvas = World::Instance().Launcher().CreateRoot("KitCanvas");
    canvas.SetRect(true);
    canvas.SetSizeDelta({float(kWidth), float(kHeight)});
    canvas.AddComponent<Canvas>().SetScaleFactor(1.f);
    auto sheet = library.Load("test/KitSheet");
    ASSERT_NE(sheet, nullptr);
    Node& shown = sheet->Instantiate(&canvas);
    // One switch of each state.
    if (Node* music = shown.FindDeep("MusicSwitch"))
        if (auto* toggle = music->GetComponent<ToggleSlider>()) toggle->SetIsOn(true);

    AppSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.drawing = false;   // the shot turns drawing on for itself
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());
    app.StepFrame();
    app.StepFrame();
    std::vector<uint8_t> shot;
    int w = 0, h = 0;
    // Held in a variable instead of asserted at once: a fatal assertion returns from the test, and
    // restore has to run first.
    const bool captured = app.CaptureFrame(shot, w, h);

    // Every exit from here on calls this once, before any fatal check. A second call would use the
    // canvas reference after its node is gone.
    auto restore = [&] {
        canvas.DestroyImmediate();
        Font::SetDefault(oldFont);
        Assets::Instance().SetPackageRoot(oldPackage);
        Sprites::Clear();
        fs::remove_all(templates);
    };
    if (!captured || w != kWidth || h != kHeight) {
        restore();
        FAIL() << "no frame of the canvas size was captured";
    }
    const std::string golden = (source / "tests/game/ui/widgets/golden/kit.png").string();
    // The variable's presence is enough, so a value of 0 also rewrites the image. The run then
    // ends as skipped, because nothing was compared.
    if (std::getenv("BRINDLE_UPDATE_GOLDEN")) {
        EXPECT_TRUE(app.SaveScreenshot(golden));
        restore();
        GTEST_SKIP() << "golden image rewritten";
    }
    const TexturePtr expected = Texture::Load(golden);   // opaque, so premultiplying changes nothing
    // -1 means that no comparison took place, while 0 means that every row matched. The assertion
    // at the end tells the two apart.
    int wrong = -1;
    if (expected && expected->Width() == w && expected->Height() == h) {
        wrong = 0;
        const size_t rowBytes = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            // The two images store their rows in opposite vertical order: row 0 of the shot is
            // compared with row 1623 of the golden image. A row is 750 x 4 = 3000 bytes.
            const uint8_t* want = expected->Pixels().data() + static_cast<size_t>(h - 1 - y) * rowBytes;
            const uint8_t* got = shot.data() + static_cast<size_t>(y) * rowBytes;
            // Walks bytes, so alpha is compared as well. A difference of 24 passes and 25 marks
            // the row; the break then keeps it from being counted twice.
            for (size_t x = 0; x < rowBytes; ++x)
                if (std::abs(int(want[x]) - int(got[x])) > kTolerance) {
                    ++wrong;
                    break;
                }
        }
    }
    // Also written for -1 and for 1 to 60 differing rows, which still pass. The path is relative
    // to the working directory.
    if (wrong != 0) app.SaveScreenshot("kit-actual.png");
    restore();
    ASSERT_GE(wrong, 0) << "the golden image " << golden << " is missing or of another size";
    EXPECT_LE(wrong, kWrongRowsAllowed) << "rows with a differing texel; the frame was written to kit-actual.png";
}

} // namespace
