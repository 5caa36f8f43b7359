// The mini-games' boards. `endless-board`: the endless game's largest band (9 x 9) full but its
// top row, its cells and wells drawn from the built content, a piece dragged across the board
// every frame, and every 30 frames a placement resolved with the game's own rules (the groups it
// clears and the game-over test on the preview). `flip-deal`: twenty cards of the card game
// dealt on a canvas, growing in, then turning face up and back two at a time.
#include "FrameRun.h"

#include "game/minigames/endless/EndlessRules.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <cmath>

namespace brindle::bench {

namespace {

// Both cases follow one pattern: Build checks for sprites in the content, creates a camera root
// and a content root in the launcher scene, and hangs a component there whose Update does the work
// of each frame; Teardown destroys both roots. A scene object on the stack of the run function
// hands these two steps to RunFrameCase. The endless case keeps its board twice, as drawn nodes
// and as a grid of colour indices, and its placements change the grid alone. The card case moves
// by tweens, started by Build for the deal and by its component for the flips.
constexpr int kSide = 9;
// Distance between cell centres in world units. The wells, the cells and the dragged piece all use
// it, so the piece stays in scale with the board.
constexpr float kPitch = 1.28f;
constexpr int kPlaceEvery = 30;
// The grid stores a colour as an index into this list, so its length has to agree with the % 6 and
// the Range(0, 6) in EndlessScene::Build.
constexpr const char* kColours[] = {"PuzzleGame/Blue", "PuzzleGame/Green", "PuzzleGame/Orange",
                                    "PuzzleGame/Purple", "PuzzleGame/Red", "PuzzleGame/Yellow"};

// Stops at the first missing sprite and returns false, so Build gives up before it has created a
// node.
bool HasContent(const char* caseName, std::initializer_list<const char*> sprites) {
    for (const char* name : sprites)
        if (!Sprites::Find(name)) {
            Log::Error("{}: the sprite {} is not in the content package {} (build the content first)", caseName, name, Assets::Instance().PackageRoot());
            return false;
        }
    return true;
}

// Drags the piece in a circle over the board and resolves a placement every 30 frames.
class PieceDragger final : public Component {
public:
    // Set by Build once the piece has its three cells; the node belongs to the board.
    Node* piece = nullptr;
    // Cells run row by row from the top, at x + y * 9: 0 to 8 are the open top row, 9 to 17 the
    // row beneath it.
    endless::Grid grid{kSide, kSide};
    int frame = 0, groups = 0, overs = 0;
    void Update() override {
        ++frame;
        // The angle follows the frame count and not the clock, so the path is the same in each
        // run; a lap takes about 126 frames.
        const float a = static_cast<float>(frame) * 0.05f;
        if (piece) piece->SetLocalPosition({std::cos(a) * 4.f, std::sin(a) * 4.f, 0.f});
        // The count has already gone up, so the first placement falls on frame 30.
        if (frame % kPlaceEvery != 0) return;
        // A domino into the open top row, then taken away again so the board stays full but one row.
        const int x = (frame / kPlaceEvery) % (kSide - 1);
        // Each half takes the colour of the cell right below it, which makes a vertical pair. At
        // frame 30, x is 1, so cells 1 and 2 copy cells 10 and 11, colours 3 and 4. The remainder
        // by 8 keeps x + 1 inside the row.
        grid.cells[static_cast<size_t>(x)] = grid.cells[static_cast<size_t>(x + kSide)];
        grid.cells[static_cast<size_t>(x + 1)] = grid.cells[static_cast<size_t>(x + 1 + kSide)];
        // Both questions are asked while the domino is still in the grid; emptying the two cells
        // first would change the answers.
        groups += static_cast<int>(endless::DetectMatches(grid, {x, x + 1}).Size());
        overs += endless::CheckGameOver(grid, 3) ? 1 : 0;
        grid.cells[static_cast<size_t>(x)] = grid.cells[static_cast<size_t>(x + 1)] = endless::kEmpty;
    }
};
BRINDLE_REGISTER_COMPONENT(PieceDragger, "BenchPieceDragger", [](FieldList<PieceDragger>&) {});

struct EndlessScene {
    // The scene owns these nodes. The pointers stay null when the content check fails, and
    // Teardown tests them for that.
    Node* camera = nullptr;
    Node* board = nullptr;
    PieceDragger* dragger = nullptr;

    bool Build() {
        if (!HasContent("endless-board", {"PuzzleGame/Blue", "Endless/cell"})) return false;
        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("EndlessCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        Camera& cam = camera->AddComponent<Camera>();
        cam.backgroundColor = Color::FromRgb(0xFFE3EA);
        cam.orthographicSize = 12.f;
        board = &scene.CreateRoot("EndlessBoard");
        dragger = &board->AddComponent<PieceDragger>();
        // A fixed seed, used just for the three colours of the piece; the board's colours come
        // from a formula.
        RandomStream random(11);
        SpritePtr well = Sprites::Find("Endless/cell");
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Centres the board on its parent with row 0 at the top: cell (0, 0) lands at
                // (-5.12, 5.12) and cell (8, 8) at (5.12, -5.12).
                const Vec3 at{(x - (kSide - 1) / 2.f) * kPitch, ((kSide - 1) / 2.f - y) * kPitch, 0.f};
                Node& bg = board->AddChild(fmt::format("Bg_{}_{}", x, y));
                bg.SetRect(false);
                bg.SetLocalPosition(at);
                bg.AddComponent<SpriteRenderer>().SetSprite(well);
                // The top row gets its wells but no pieces, and its grid cells are left alone,
                // which leaves room for the dominoes.
                if (y == 0) continue;
                // No three of a colour touch: the colour follows the cell's place.
                const int colour = (x + 2 * y) % 6;
                // A step right changes the colour by 1 and a step down by 2, so side-by-side cells
                // differ. Cell (4, 1) has index 13 and colour 6 % 6 = 0.
                dragger->grid.cells[static_cast<size_t>(x + y * kSide)] = colour;
                Node& cell = board->AddChild(fmt::format("Cell_{}_{}", x, y));
                cell.SetRect(false);
                cell.SetLocalPosition(at);
                auto& sprite = cell.AddComponent<SpriteRenderer>();
                sprite.SetSprite(Sprites::Find(kColours[colour]));
                sprite.sortingOrder = 3;
            }
        Node& piece = board->AddChild("Piece");
        piece.SetRect(false);
        for (int i = 0; i < 3; ++i) {
            Node& cell = piece.AddChild(fmt::format("Piece{}", i));
            cell.SetRect(false);
            // An L of three cells around the piece's own origin: upper left, lower left, lower
            // right, each 0.64 off the centre on both axes.
            cell.SetLocalPosition({(i == 2 ? 0.5f : -0.5f) * kPitch, (i == 0 ? 0.5f : -0.5f) * kPitch, 0.f});
            auto& sprite = cell.AddComponent<SpriteRenderer>();
            sprite.SetSprite(Sprites::Find(kColours[static_cast<size_t>(random.Range(0, 6))]));
            sprite.sortingOrder = 10;
        }
        dragger->piece = &piece;
        return true;
    }
    void Teardown() {
        // The counters live in a component on the board, so they are read before the board is
        // destroyed.
        if (dragger) Log::Info("endless-board: {} groups, {} game-over answers", dragger->groups, dragger->overs);
        if (camera) camera->Destroy();
        if (board) board->Destroy();
        camera = board = nullptr;
    }
};

// Turns two cards face up and back again, round the deck.
class CardFlipper final : public Component {
public:
    // Parallel lists: the same index is the back and the front of one card.
    std::vector<Node*> backs, fronts;
    int frame = 0;
    void Update() override {
        if (++frame % 20 != 0 || backs.empty()) return;
        // The second card is 7 places on, wrapping round: frame 20 turns cards 1 and 8, and k = 15
        // pairs with 2. A card's own turns are 7 and 13 steps apart, so it is not picked twice
        // running.
        const size_t k = static_cast<size_t>(frame / 20) % backs.size();
        for (size_t i : {k, (k + 7) % backs.size()}) {
            // The yoyo returns each face to its starting angle, the back to 0 and the front to 90
            // degrees, so the card is ready for its next turn. The front's delay lets the back
            // swing edge-on first.
            Tween::Rotate(Ref<Node>(*backs[i]), {0.f, 90.f, 0.f}, 0.1f).SetLoops(2, LoopType::Yoyo);
            Tween::Rotate(Ref<Node>(*fronts[i]), {0.f, 0.f, 0.f}, 0.1f).SetDelay(0.1f).SetLoops(2, LoopType::Yoyo);
        }
    }
};
BRINDLE_REGISTER_COMPONENT(CardFlipper, "BenchCardFlipper", [](FieldList<CardFlipper>&) {});

struct FlipScene {
    Node* camera = nullptr;
    Node* canvas = nullptr;

    bool Build() {
        if (!HasContent("flip-deal", {"Flip/card_back", "Flip/card_front", "ChapterTask/task_dress"})) return false;
        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("FlipCamera");
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFE3EA);
        canvas = &scene.CreateRoot("FlipCanvas");
        // The layout is in units of a 750-wide screen, so a screen 1500 pixels wide gets a factor
        // of 2.
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        CardFlipper& flipper = canvas->AddComponent<CardFlipper>();
        for (int i = 0; i < 20; ++i) {
            Node& card = canvas->AddChild(fmt::format("Card{}", i));
            card.SetSizeDelta({150.f, 170.f});
            // Four columns by five rows, centred: x runs from -249 to 249 and y from 372 down to
            // -372. The integer division i / 4 gives the row.
            card.SetAnchoredPosition({-249.f + (i % 4) * 166.f, 372.f - (i / 4) * 186.f});
            card.SetLocalScale(Vec3(0.f));
            // Cards start 0.05 s apart, so the last begins at 0.95 s and is full size at 1.25 s.
            // The growth is on the card and the flips on its two faces, so a flip during the deal
            // does not disturb it.
            Tween::Scale(Ref<Node>(card), 1.f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.05f * static_cast<float>(i));
            Node& back = card.AddChild("Back");
            back.SetSizeDelta({150.f, 170.f});
            back.AddComponent<Image>().SetSprite(Sprites::Find("Flip/card_back"));
            Node& front = card.AddChild("Front");
            front.SetSizeDelta({150.f, 170.f});
            // The front starts edge-on, which hides it until CardFlipper turns it to 0; the icon
            // is its child and turns with it.
            front.SetLocalRotation(glm::angleAxis(glm::radians(90.f), Vec3(0.f, 1.f, 0.f)));
            front.AddComponent<Image>().SetSprite(Sprites::Find("Flip/card_front"));
            Node& icon = front.AddChild("Icon");
            icon.SetSizeDelta({120.f, 120.f});
            icon.AddComponent<Image>().SetSprite(Sprites::Find("ChapterTask/task_dress"));
            flipper.backs.push_back(&back);
            flipper.fronts.push_back(&front);
        }
        return true;
    }
    void Teardown() {
        if (camera) camera->Destroy();
        if (canvas) canvas->Destroy();
        camera = canvas = nullptr;
    }
};

// The scene is a local that both lambdas capture by reference, so it has to outlive the
// RunFrameCase call.
FrameStats RunEndless() {
    EndlessScene scene;
    return RunFrameCase("endless-board", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

FrameStats RunFlip() {
    FlipScene scene;
    return RunFrameCase("flip-deal", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kEndless{"endless-board", &RunEndless, 1};
const RegisterFrameCase kFlip{"flip-deal", &RunFlip, 1};

} // namespace

} // namespace brindle::bench
