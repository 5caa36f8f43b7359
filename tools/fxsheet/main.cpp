// Draws a contact sheet of effects: each spawned in a cell of an overlay canvas from the compiled
// templates, advanced on the fixed clock to a moment in its life, and written as one PNG.
//
//   build/release/bin/fxsheet --out fx-sheet.png [--at 0.3] [--seed 3] [effect ...]
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/fx/FxPool.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace brindle;

namespace {

constexpr float kCell = 250.f;       // canvas units per cell, square
constexpr int kColumns = 3;
const Color kGround = Color::FromRgb(0x6B3A64);

const std::vector<std::string> kBaseSet = {"sparkle", "confetti", "coin-burst", "match-burst", "smoke-puff", "heart-pop"};

} // namespace

int main(int argc, char** argv) {
    CLI::App cli("Draws effects mid-burst into one picture");
    std::string out = "fx-sheet.png";
    float at = 0.3f;
    uint64_t seed = 3;
    std::vector<std::string> effects;
    cli.add_option("--out", out, "PNG to write");
    cli.add_option("--at", at, "seconds into each effect");
    cli.add_option("--seed", seed, "game seed");
    cli.add_option("effects", effects, "effect names (default: the base set)");
    CLI11_PARSE(cli, argc, argv);
    // Names on the command line replace the base set rather than add to it; a repeated name gets a
    // cell of its own each time.
    if (effects.empty()) effects = kBaseSet;

    Random::SetSeed(seed);
    // Rounds up so that a part-filled last row still counts: 7 effects give (7 + 2) / 3 = 3 rows.
    const int rows = static_cast<int>((effects.size() + kColumns - 1) / kColumns);
    AppSettings settings;
    settings.width = static_cast<int>(kCell * kColumns);
    // Rows are 1.4 times as tall as a cell is wide, so the six default effects, in two rows, make
    // a picture about 750 by 700.
    settings.height = static_cast<int>(kCell * rows * 1.4f);
    settings.drawing = false;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    if (!app.Open()) return 1;

    Scene& scene = World::Instance().Launcher();
    Node& cameraNode = scene.CreateRoot("Camera");
    cameraNode.SetLocalPosition({0.f, 0.f, 10.f});
    Camera& camera = cameraNode.AddComponent<Camera>();
    camera.backgroundColor = kGround;
    Node& canvas = scene.CreateRoot("Sheet");
    canvas.SetRect(true);
    canvas.AddComponent<Canvas>();

    const float cellHeight = kCell * 1.4f;
    std::vector<Node*> spawned;
    for (size_t i = 0; i < effects.size(); ++i) {
        Node& cell = canvas.AddChild(effects[i]);
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Centres the grid on the canvas origin: the columns sit at -250, 0 and 250. With two
        // rows, row 0 lands at 175 - 35 = 140 and row 1 at -175 - 35 = -210, the 35 being the
        // tenth of a row taken off both.
        cell.SetAnchoredPosition({(col - (kColumns - 1) * 0.5f) * kCell, ((rows - 1) * 0.5f - row) * cellHeight - cellHeight * 0.1f});
        cell.SetSizeDelta(Vec2(kCell));
        // One effect that fails to spawn ends the run with status 1 before any picture is written.
        if (!FxPool::Instance().Spawn(effects[i], &cell, false)) return 1;
    }
    // Rounded to the nearest whole frame, since a product falling just under a whole number would
    // lose a frame if cut off. Zero or a negative time steps no frames.
    const int frames = static_cast<int>(std::lround(at * Clock::kFramesPerSecond));
    for (int i = 0; i < frames; ++i) app.StepFrame();
    if (!app.SaveScreenshot(out)) return 1;
    Log::Info("wrote {} ({} effects at {} s)", out, effects.size(), at);
    return 0;
}
