#include "game/match3/flow/PuzzleBoardView.h"

#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleLevelFlow.h"
#include "game/match3/flow/PuzzleScene.h"
#include "engine/ui/Button.h"

#include "game/core/boot/GameEntry.h"
#include "framework/GameFramework.h"
#include "framework/SoundComponent.h"
#include "game/match3/board/BoardText.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLevelInfo.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brindle {

namespace {
PuzzleBoardView* g_current = nullptr;
std::optional<PuzzleRunSetup> g_next;

constexpr std::string_view kCandyNames[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
constexpr float kGoalIconUnits = 64.f;

std::string Cover(const PuzzleLevelTile* cell) {
    if (!cell || cell->coverType == CoverType::None || cell->coverBreaking) return {};
    return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::CoverType, int(cell->coverType)));
}
std::string Floor(const PuzzleLevelTile* cell) {
    if (!cell || cell->elementType == ElementType::None) return {};
    return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::ElementType, int(cell->elementType)));
}
Image& AddImage(Node& parent, const std::string& name, Vec2 at, float size, bool raycast) {
    Node& node = parent.AddChild(name);
    node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.SetAnchoredPosition(at);
    node.SetSizeDelta({size, size});
    Image& image = node.AddComponent<Image>();
    image.SetRaycastTarget(raycast);
    return image;
}
// Coloured boxes take their colour; everything else shows as drawn.
Color Tint(const Tile& tile) {
    if (tile.kind != TileKind::SpecialBlock || tile.blockType < int(SpecialBlockType::MixedCarton) ||
        tile.blockType > int(SpecialBlockType::MixedCarton3))
        return Color{1.f, 1.f, 1.f, 1.f};
    static const Color kTints[] = {{0.55f, 0.75f, 1.f, 1.f}, {0.6f, 0.95f, 0.6f, 1.f}, {1.f, 0.75f, 0.45f, 1.f},
                                   {0.8f, 0.6f, 1.f, 1.f},   {1.f, 0.55f, 0.6f, 1.f},  {1.f, 0.95f, 0.5f, 1.f}};
    return size_t(tile.color) < std::size(kTints) ? kTints[size_t(tile.color)] : Color{1.f, 1.f, 1.f, 1.f};
}
} // namespace

void PuzzleBoardView::Describe(FieldList<PuzzleBoardView>& f) {
    f.Add("cells", &PuzzleBoardView::m_cells)
        .Add("pieces", &PuzzleBoardView::m_pieces)
        .Add("covers", &PuzzleBoardView::m_covers)
        .Add("moves", &PuzzleBoardView::m_moves)
        .Add("title", &PuzzleBoardView::m_title)
        .Add("goals", &PuzzleBoardView::m_goals)
        .Add("compliment", &PuzzleBoardView::m_compliment)
        .Add("tick", &PuzzleBoardView::m_tick)
        .Add("scoreFill", &PuzzleBoardView::m_scoreFill)
        .Add("stars", &PuzzleBoardView::m_stars);
}
BRINDLE_REGISTER_COMPONENT(PuzzleBoardView, "PuzzleBoardView");

void PuzzleBoardView::Drawn::Show(const std::string& name) {
    Node* n = node.TryGet();
    if (!n) return;
    n->SetActive(!name.empty());
    if (name.empty() || name == sprite) return;
    sprite = name;
    if (auto* image = n->GetComponent<Image>()) image->SetSprite(Sprites::Find(name));
}

void PuzzleBoardView::SetNextRun(PuzzleRunSetup setup) { g_next = std::move(setup); }
PuzzleBoardView* PuzzleBoardView::Current() { return g_current; }

void PuzzleBoardView::OnCreate() {
    g_current = this;
    m_game = std::make_unique<PuzzleGame>();
    m_scale = kCellUnits / PuzzleConst::tileWidth;
    // Board sounds play by name from the board's clips.
    m_game->onSound = [](const std::string& name, float volume) {
        PlaySoundParams params;
        params.volumeInSoundGroup = volume;
        GameFramework::Instance().Sound().PlaySound("Sounds/puzzle-" + name, "Sound", params);
    };
    m_game->onCompliment = [this](ComplimentType type) { ShowCompliment(type); };
}

void PuzzleBoardView::ShowCompliment(ComplimentType type) {
    // Each kind goes through its own words in turn; the counters run on across levels.
    static const std::vector<std::string_view> kWords[] = {{"Impressive", "Gorgeous"}, {"Wonderful", "Brilliant", "Terrific"}, {"Incredible", "Fantastic"}};
    static size_t s_next[3] = {0, 0, 0};
    const auto& words = kWords[size_t(type)];
    const std::string word(words[s_next[size_t(type)]++ % words.size()]);
    if (m_game->onSound) m_game->onSound(word, 1.f);
    if (!m_compliment) return;
    m_compliment->SetSprite(Sprites::Find("Combo/" + word));
    m_compliment->SetNativeSize();
    m_compliment->GetNode().SetActive(true);
    m_complimentLeft = 1.3f;
}

void PuzzleBoardView::OnDestroy() {
    if (g_current == this) g_current = nullptr;
}

void PuzzleBoardView::OnStart() {
    if (!g_next) g_next = PuzzleScene::RunSetupOf(PuzzleMatchData::MatchData());
    if (!g_next || !g_next->level) {
        Log::Error("The puzzle scene opened without a level to play");
        return;
    }
    SetUp(*g_next);
    g_next.reset();
    if (Node* root = GetNode().Parent())
        if (Node* pause = root->Find("PauseBtn"))
            if (auto* button = pause->GetComponent<Button>()) button->onClick.Add(*this, [] { PuzzleLevelFlow::OnBackButtonClick(); });
}

void PuzzleBoardView::Restart(PuzzleRunSetup setup) {
    if (!setup.level) return;
    for (auto& [tile, drawn] : m_pieceNodes)
        if (Node* node = drawn.node.TryGet()) node->Destroy();
    m_pieceNodes.clear();
    for (auto* list : {&m_floorNodes, &m_coverNodes}) {
        for (Drawn& drawn : *list)
            if (Node* node = drawn.node.TryGet()) node->Destroy();
        list->clear();
    }
    for (Node* parent : {m_cells.TryGet(), m_stars.TryGet()}) {
        if (!parent) continue;
        std::vector<Node*> children;
        for (const auto& child : parent->Children()) children.push_back(child.get());
        for (Node* child : children) child->Destroy();
    }
    m_litStars = 0;
    SetUp(setup);
}

void PuzzleBoardView::SetUp(const PuzzleRunSetup& setup) {
    m_game->ResetLevelData(setup);
    PuzzleLevelFlow::Attach(*m_game);
    if (m_title) m_title->SetText(fmt::format("{}  {}", GameEntry::Localization().GetString("20051"), m_game->Level().id));
    BuildCells();
    BuildStars();
    SyncPieces();
    SyncHud();
}

// The arc is the lower half of a circle: `along` 0 is its left end, 1 its right end.
Vec2 PuzzleBoardView::ArcPoint(float along) const {
    constexpr float kRadius = 84.f, kCentreY = 42.f;
    const float angle = 3.14159265f * (1.f + along);
    return {kRadius * std::cos(angle), kCentreY + kRadius * std::sin(angle)};
}

void PuzzleBoardView::BuildStars() {
    // The stars stand on the arc at the level's one-, two- and three-star scores.
    if (auto row = DataTables::Main().GetDataRow<DRLevelInfo>(m_game->Level().id)) m_starScores = {row->Score1(), row->Score2(), row->Score3()};
    if (!m_stars || m_starScores[2] <= 0) return;
    for (int i = 0; i < 3; ++i) {
        Image& star = AddImage(*m_stars, fmt::format("Star{}", i + 1), ArcPoint(float(m_starScores[size_t(i)]) / float(m_starScores[2])), 44.f, false);
        star.SetSprite(Sprites::Find("Match/icon_star"));
    }
}

void PuzzleBoardView::SyncScore() {
    if (m_starScores[2] <= 0) return;
    const float along = std::min(1.f, float(m_game->gameState.Score) / float(m_starScores[2]));
    // The fill runs left to right, so it is given the arc point's share of the width.
    if (m_scoreFill) m_scoreFill->SetFillAmount((1.f - std::cos(3.14159265f * along)) * 0.5f);
    while (m_litStars < 3 && m_game->gameState.Score >= m_starScores[size_t(m_litStars)]) {
        ++m_litStars;
        if (Node* star = m_stars ? m_stars->Find(fmt::format("Star{}", m_litStars)) : nullptr)
            if (auto* image = star->GetComponent<Image>()) image->SetSprite(Sprites::Find("Match/icon_star_lit"));
        if (m_game->onSound) m_game->onSound(fmt::format("star_0{}", m_litStars), 1.f);
    }
}

Vec2 PuzzleBoardView::CellPoint(int x, int y) const { return m_game->GetTilePos(x, y) * m_scale; }

void PuzzleBoardView::BuildCells() {
    if (!m_cells || !m_pieces || !m_covers) return;
    const PuzzleGame& game = *m_game;
    m_pieces->SetSizeDelta({float(game.Width()) * kCellUnits, float(game.Height()) * kCellUnits});
    for (int y = 0; y < game.Height(); ++y)
        for (int x = 0; x < game.Width(); ++x) {
            const PuzzleLevelTile* cell = game.LevelTile(x, y);
            const bool hole = cell && cell->recordClass == LevelTileClass::SpecialBlock && cell->type == int(SpecialBlockType::UnbreakableHole);
            // Every board cell takes touches, so a drag is read cell by cell; a hole draws nothing.
            Image& back = AddImage(*m_cells, fmt::format("{}_{}", x, y), CellPoint(x, y), kCellUnits, true);
            if (hole) back.SetColor(Color{1.f, 1.f, 1.f, 0.f});
            else back.SetSprite(Sprites::Find((x + y) % 2 ? "PuzzleTile/BgTile2" : "PuzzleTile/BgTile"));
            Image& floor = AddImage(*m_cells, fmt::format("floor_{}_{}", x, y), CellPoint(x, y), kCellUnits, false);
            m_floorNodes.push_back(Drawn{Ref<Node>(floor.GetNode()), {}});
            Image& cover = AddImage(*m_covers, fmt::format("cover_{}_{}", x, y), CellPoint(x, y), kCellUnits, false);
            m_coverNodes.push_back(Drawn{Ref<Node>(cover.GetNode()), {}});
        }
}

std::string PuzzleBoardView::SpriteOf(const Tile& tile) {
    switch (tile.kind) {
    case TileKind::Candy:
    case TileKind::Shifting: return "PuzzleGame/" + std::string(kCandyNames[size_t(tile.color)]);
    case TileKind::Rocket: return tile.direction == RocketDirection::Horizontal ? "PuzzleTile/RocketHorizontal" : "PuzzleTile/RocketVertical";
    case TileKind::Bomb: return "PuzzleTile/Bomb";
    case TileKind::Firework: return "PuzzleTile/Firework";
    case TileKind::Rainbow: return "PuzzleTile/Rainbow";
    case TileKind::SpecialBlock:
        if (tile.blockType == int(SpecialBlockType::UnbreakableHole)) return {};
        // A coloured box is a box of its layers, tinted to its colour.
        if (tile.blockType >= int(SpecialBlockType::MixedCarton) && tile.blockType <= int(SpecialBlockType::MixedCarton3))
            return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::SpecialBlockType, tile.blockType - int(SpecialBlockType::MixedCarton)));
        return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::SpecialBlockType, tile.blockType));
    case TileKind::MovableBlock: return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::MovableBlockType, tile.blockType));
    case TileKind::Gatherer: return "PuzzleGame/Perfume";
    case TileKind::Droppable: return tile.blockType == int(DroppableBlockType::Diamond) ? "PuzzleGame/Diamond" : "PuzzleGame/Coin";
    }
    return {};
}

PuzzleBoardView::Drawn& PuzzleBoardView::PieceImage(const Tile* tile) {
    auto it = m_pieceNodes.find(tile);
    if (it != m_pieceNodes.end() && it->second.node) return it->second;
    Image& image = AddImage(*m_pieces, "piece", {0.f, 0.f}, kCellUnits, false);
    return m_pieceNodes[tile] = Drawn{Ref<Node>(image.GetNode()), {}};
}

void PuzzleBoardView::SyncPieces() {
    if (!m_pieces) return;
    const PuzzleGame& game = *m_game;
    // Pieces are pooled records: a picture per record, shown while the record is on the board.
    for (auto& [tile, drawn] : m_pieceNodes)
        if (Node* node = drawn.node.TryGet()) node->SetActive(false);
    for (const Tile* tile : game.Tiles()) {
        if (!tile) continue;
        Drawn& drawn = PieceImage(tile);
        drawn.Show(SpriteOf(*tile));
        Node& node = *drawn.node;
        if (drawn.sprite.empty()) continue;
        node.SetActive(tile->visible);
        if (auto* image = node.GetComponent<Image>()) image->SetColor(Tint(*tile));
        node.SetAnchoredPosition(tile->position * m_scale);
        const float grow = tile->lastTrigger == "SuggestedMatch" ? 1.08f : 1.f;
        node.SetSizeDelta(Vec2{kCellUnits * 0.92f * tile->scale * grow});
        node.SetName(fmt::format("{}_{}", tile->x, tile->y));
    }
    for (int i = 0; i < int(m_coverNodes.size()); ++i) {
        const int x = i % game.Width(), y = i / game.Width();
        const PuzzleLevelTile* cell = game.LevelTile(x, y);
        m_coverNodes[size_t(i)].Show(game.IsTileCoverCurtain(x, y) ? std::string("PuzzleGame/Drape") : Cover(cell));
        m_floorNodes[size_t(i)].Show(Floor(cell));
    }
}

void PuzzleBoardView::SyncHud() {
    SyncScore();
    if (m_moves) m_moves->SetText(std::to_string(m_game->currentLimit));
    if (!m_goals) return;
    const auto& goals = m_game->Level().goals;
    Node& row = *m_goals;
    for (size_t i = 0; i < goals.size(); ++i) {
        const std::string name = fmt::format("Goal{}", i);
        Node* entry = row.Find(name);
        if (!entry) {
            entry = &row.AddChild(name);
            entry->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            entry->SetSizeDelta({120.f, 120.f});
            entry->SetAnchoredPosition({(float(i) - float(goals.size() - 1) * 0.5f) * 130.f, 10.f});
            Image& icon = AddImage(*entry, "Icon", {0.f, 12.f}, kGoalIconUnits, false);
            std::string kind = goals[i].GetTypeString();
            icon.SetSprite(Sprites::Find("PuzzleGame/" + (kind.empty() ? std::string("Star") : kind)));
            Node& count = entry->AddChild("Count");
            count.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            count.SetAnchoredPosition({0.f, -40.f});
            count.SetSizeDelta({120.f, 40.f});
            Label& label = count.AddComponent<Label>();
            label.SetFontSize(34.f);
            label.SetAlignment(TextAlign::MiddleCenter);
            label.SetColor(Color{0.29f, 0.145f, 0.27f, 1.f});
            label.SetRaycastTarget(false);
        }
        const int left = std::max(0, goals[i].amount - goals[i].GetGoalNum(m_game->gameState));
        if (Node* count = entry->Find("Count"))
            if (auto* label = count->GetComponent<Label>()) label->SetText(goals[i].HasAmount() && left > 0 ? std::to_string(left) : std::string());
        // A goal met shows its tick once, with one "target_complete".
        if (m_goalDone.size() < goals.size()) m_goalDone.resize(goals.size(), false);
        if (goals[i].HasAmount() && left == 0 && !m_goalDone[i]) {
            m_goalDone[i] = true;
            Image& tick = AddImage(*entry, "Tick", {0.f, -40.f}, 48.f, false);
            if (m_tick) tick.SetSprite(m_tick->GetSprite());
            if (m_game->onSound) m_game->onSound("target_complete", 1.f);
        }
    }
}

std::optional<Vec2> PuzzleBoardView::CellUnderPointer() const {
    for (const RaycastHit& hit : EventSystem::Instance().RaycastAll(Input::Instance().PointerPosition())) {
        const Node* node = hit.node.TryGet();
        if (!node || !m_cells || node->Parent() != m_cells.TryGet()) continue;
        const std::string& name = node->Name();
        const auto bar = name.find('_');
        int x = 0, y = 0;
        if (bar == std::string::npos) continue;
        std::from_chars(name.data(), name.data() + bar, x);
        std::from_chars(name.data() + bar + 1, name.data() + name.size(), y);
        return Vec2{float(x) + 0.5f, float(y) + 0.5f};
    }
    return std::nullopt;
}

void PuzzleBoardView::Update() {
    if (!m_game || !m_game->gameStarted) return;
    const Input& input = Input::Instance();
    if (input.PointerDown()) m_game->PointerDown(CellUnderPointer());
    else if (input.PointerHeld()) m_game->PointerHeld(CellUnderPointer());
    if (input.PointerUp()) m_game->PointerUp();
    m_game->Update(Clock::Instance().DeltaTime());
    if (m_complimentLeft > 0.f && (m_complimentLeft -= Clock::Instance().DeltaTime()) <= 0.f && m_compliment) m_compliment->GetNode().SetActive(false);
    SyncPieces();
    SyncHud();
}

} // namespace brindle
