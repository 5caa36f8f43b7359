// rigview: writes a contact sheet PNG of a rig, for looking at a rig without running the game.
//
//   rigview content/rigs/toffee/toffee.rig --out toffee-sheet.png
//   rigview content/rigs/toffee/toffee.rig --frames FOLDER --animation happy --count 36 --fps 24
//
// The second form films one animation instead: FOLDER/frame-000.png and on, one cell each, at
// `fps` pictures a second of the animation's time (the content build makes its test video so).
//
// The parts are the SVGs in the rig's "parts" folder, rasterised at twice their size, unless
// --pictures names a folder of PNGs the content build already made.
#include "ContactSheet.h"
#include "PartRasteriser.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/rig/RigAtlas.h"
#include "engine/rig/RigLoader.h"
#include "engine/rig/RigRenderer.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

// Runs in stages that each end the program on failure: read the options, load the rig, find or
// rasterise its pictures, then draw either a film or a sheet. Exit code 1 means a failed load,
// save or logged error, 2 means --frames without exactly one animation, and CLI11 supplies the
// code for options it cannot parse.
int main(int argc, char** argv) {
    using namespace brindle;
    namespace fs = std::filesystem;

    CLI::App cli{"Draws a contact sheet of a rig's skins and animation frames"};
    std::string rigPath, outPath = "rig-sheet.png", partsFolder, picturesFolder;
    rigview::SheetLayout layout;
    cli.add_option("rig", rigPath, "the rig file")->required()->check(CLI::ExistingFile);
    cli.add_option("--out", outPath, "the PNG to write");
    cli.add_option("--parts", partsFolder, "folder of SVG parts (default: 'parts' beside the rig)");
    cli.add_option("--pictures", picturesFolder, "folder of rasterised PNG parts; skips rasterising");
    cli.add_option("--columns", layout.columns, "frames per animation");
    cli.add_option("--cell", layout.cellWidth, "cell width in pixels");
    cli.add_option("--cell-height", layout.cellHeight, "cell height in pixels");
    cli.add_option("--scale", layout.rigScale, "rig units to pixels");
    cli.add_option("--animation", layout.animations, "only these animations (repeatable)");
    cli.add_option("--skin", layout.looks,
                   "draw this look in place of every skin: a skin, or skins merged with '+' (repeatable; "
                   "the animation rows wear the first)");
    // Stays empty without --focus, and the size test after parsing then leaves the layout's own
    // focus of 0, 0.
    std::vector<float> focus;
    cli.add_option("--focus", focus, "the rig point X Y to draw at the bottom of each cell (zooms in with --scale)")
        ->expected(2);
    bool noSkins = false;
    cli.add_flag("--no-skins", noSkins, "leave out the row of skins");
    std::string framesFolder;
    int frameCount = 24;
    float fps = 24.f;
    cli.add_option("--frames", framesFolder, "film the one --animation into this folder, a PNG a picture");
    cli.add_option("--count", frameCount, "pictures to film")->check(CLI::Range(1, 10000));
    cli.add_option("--fps", fps, "pictures a second of animation time")->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);
    layout.skins = !noSkins;
    if (focus.size() == 2) {
        layout.focusX = focus[0];
        layout.focusY = focus[1];
    }

    // Set before the application opens. The final 0 keeps a driver already named in the
    // environment, so a user can still choose another.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto data = RigLoader::Load(rigPath);
    if (!data) return 1;

    if (picturesFolder.empty()) {
        if (partsFolder.empty()) partsFolder = (fs::path(rigPath).parent_path() / "parts").string();
        // The pictures go beside the output: --out shots/a.png with a rig named toffee gives
        // shots/toffee-parts, while --frames puts that folder inside the frames folder.
        const fs::path beside = framesFolder.empty() ? fs::path(outPath).parent_path() : fs::path(framesFolder);
        picturesFolder = (beside / (data->name + "-parts")).string();
        // front() is valid because "-parts" was just appended, so the path cannot be empty. The
        // prefix keeps a relative path with a leading dash from looking like an option.
        if (picturesFolder.front() == '-') picturesFolder = "./" + picturesFolder;
        if (!rigview::RasteriseParts(partsFolder, picturesFolder, 2.0)) return 1;
    }
    // Both the film and the sheet draw from these pictures, so they are loaded before the two ways
    // part.
    if (!RigAtlas::Load(*data, picturesFolder)) return 1;

    if (!framesFolder.empty()) {
        if (layout.animations.size() != 1) {
            fmt::print(stderr, "rigview: --frames films exactly one --animation\n");
            return 2;
        }
        // The stage goes into the scene before the application opens, so a missing animation ends
        // the run before any frame is drawn. main only borrows the pointer and does not delete it.
        RigRenderer* stage = rigview::BuildFilmStage(data, layout, layout.animations.front());
        if (!stage) return 1;
        AppSettings settings;
        settings.title = "rigview";
        // A film picture is one cell, unlike the sheet, which is layout.Width() across.
        settings.width = layout.cellWidth;
        settings.height = layout.cellHeight;
        settings.drawing = false;
        settings.fixedStep = true;
        settings.showWindow = false;
        Application app(settings);
        if (!app.Open()) return 1;
        std::error_code ec;
        fs::create_directories(framesFolder, ec);
        for (int i = 0; i < frameCount; ++i) {
            app.StepFrame();
            // Saved before the animation moves on, so picture 0 shows its very start and picture i
            // the moment i / fps: at 24 a second, picture 12 is 0.5 s in.
            if (!app.SaveScreenshot((fs::path(framesFolder) / fmt::format("frame-{:03}.png", i)).string())) return 1;
            stage->State()->Update(1.f / fps);
        }
        fmt::print("{}: {} pictures of {} at {} a second, {} x {}\n", framesFolder, frameCount,
                   layout.animations.front(), fps, layout.cellWidth, layout.cellHeight);
        // An error logged along the way fails the run even though the pictures were saved, so a
        // calling build notices.
        return Log::ErrorCount() > 0 ? 1 : 0;
    }

    // The height follows from the rows the scene needs, so the scene is built first and the
    // picture sized from the answer.
    const int height = rigview::BuildContactSheet(data, layout);
    AppSettings settings;
    settings.title = "rigview";
    settings.width = layout.Width();
    settings.height = height;
    settings.drawing = false;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    if (!app.Open()) return 1;
    app.StepFrame();
    if (!app.SaveScreenshot(outPath)) return 1;
    fmt::print("{}: {} skins, {} animations, {} x {}\n", outPath, data->skins.size(), data->animations.size(),
               layout.Width(), height);
    return Log::ErrorCount() > 0 ? 1 : 0;
}
