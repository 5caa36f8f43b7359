// The board view's rigged pieces: boxes, carvings, coloured boxes, the book box, phonographs,
// guitars, mailboxes, the eye-shadow case, the mirror, the flower, the coffee cup, mussels, ring
// boxes, cushions, notes, perfume, the chain, ice, balloon and cloud covers and the board and grass
// floors are drawn by their rigs on their cells. Each wears the skins of the layers or state it has and plays its change ("Eliminate", a
// shake, an opening) when it comes to a new one or takes a hit it stays through, then idles.
#include "game/match3/flow/PuzzleBoardView.h"

#include "game/match3/hud/RigHelpers.h"
#include "game/match3/hud/TilePoolManager.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/rig/RigData.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

namespace brindle {

namespace {
constexpr const char* kRecovery = "Recovery";
constexpr const char* kRecoveryIdle = "Recovery_Idle";
// The colour words of the coloured box's skins, by candy colour; its red belts are spelled so.
constexpr const char* kBoxColours[] = {"lanse", "lvse", "chengse", "fense", "hongse", "huangse"};
constexpr const char* kBeltColours[] = {"lanse", "lvse", "chengse", "fense", "hognse", "huangse"};

using P = TilePoolManager::PoolId;

PuzzleBoardView::PieceRig Layered(int pool, std::vector<std::string> skins) {
    return {pool, std::move(skins), "Idle", "Eliminate"};
}
} // namespace

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::PieceRigOf(const Tile& tile) {
    using S = SpecialBlockType;
    using M = MovableBlockType;
    if (tile.kind == TileKind::MovableBlock) {
        switch (M(tile.blockType)) {
        case M::Mirror: return Layered(P::MirrorPool, {"default"});
        // Under its dome, then in bloom.
        case M::Flower: return Layered(P::FlowerPool, {"bolizhao/bolizhao", "hua/hua"});
        case M::Flower2: return Layered(P::FlowerPool, {"hua/huabig"});
        // Empty, poured, then topped with foam.
        case M::Coffee: return Layered(P::CoffeePool, {"Coffee_kongbei"});
        case M::Coffee2: return PieceRig{P::CoffeePool, {"Coffee"}, "Idle", "Eliminate_coffee"};
        case M::Coffee3: return PieceRig{P::CoffeePool, {"Coffee", "Coffee_MilkBubble"}, "Idle", "Eliminate_naipao"};
        // Mussels and ring boxes open with a show and shut quietly.
        case M::PearlMussel1: return PieceRig{P::PearlMusselPool, {"Shell/Shell"}, "Idle_Close", nullptr};
        case M::PearlMussel2: return PieceRig{P::PearlMusselPool, {"Shell/Shell", "Pearl/Pearl"}, "Idle_Open", "Eliminate"};
        case M::RingBox1: return PieceRig{P::RingBoxPool, {"Box"}, "Idle_Close", nullptr};
        case M::RingBox2: return PieceRig{P::RingBoxPool, {"Box", "Ring/Ring", "Ring/BigRing"}, "Idle_Open", "Open"};
        // Plumped up, then flattened by the first hit.
        case M::Cushion2: return Layered(P::CushionPool, {"Cushion_02"});
        case M::Cushion: return Layered(P::CushionPool, {"Cushion_01"});
        // A double note, then a single one.
        case M::MusicalNote: return Layered(P::MusicalNotePool, {tile.layer >= 2 ? "Note_02" : "Note_01"});
        default: return std::nullopt;
        }
    }
    if (tile.kind == TileKind::Gatherer) return Layered(P::PerfumePool, {"default"});
    if (tile.kind != TileKind::SpecialBlock) return std::nullopt;
    const int kind = tile.blockType;
    if (kind >= int(S::Carton) && kind <= int(S::Carton3)) {
        // The box, then a belt a layer more.
        std::vector<std::string> skins{"xiangzi/xiangzi"};
        if (kind >= int(S::Carton2)) skins.emplace_back("Belt_01/Belt_01");
        if (kind >= int(S::Carton3)) skins.emplace_back("Belt_02/Belt_02");
        return Layered(P::CartonPool, std::move(skins));
    }
    if (kind >= int(S::Carving) && kind <= int(S::Carving3)) {
        // Three layers whole, two cracked, one split.
        return Layered(P::CarvingPool, {fmt::format("shixiang0{0}/shixiang0{0}", 1 + int(S::Carving3) - kind)});
    }
    if (kind >= int(S::MixedCarton) && kind <= int(S::MixedCarton3)) {
        const size_t colour = size_t(tile.color) % std::size(kBoxColours);
        std::vector<std::string> skins{fmt::format("xiangzi/xiangzi_{}", kBoxColours[colour])};
        if (kind >= int(S::MixedCarton2)) skins.push_back(fmt::format("Belt_01/Belt_{}_01", kBeltColours[colour]));
        if (kind >= int(S::MixedCarton3)) skins.push_back(fmt::format("Belt_02/Belt_{}_02", kBeltColours[colour]));
        return Layered(P::MixedCartonPool, std::move(skins));
    }
    // A guitar and a mailbox stay where they are and shake at each hit.
    if (kind == int(S::Guitar) || kind == int(S::MailBox)) {
        PieceRig look = Layered(kind == int(S::Guitar) ? P::GuitarPool : P::MailBoxPool, {"default"});
        look.beat = tile.hits;
        return look;
    }
    if (kind == int(S::Phonograph)) {
        // Charged it idles; each hit shakes it, and its charge glows with two notes, then one;
        // played out it shakes away. Recharged or stopped for good it just idles.
        PieceRig look{P::PhonographPool, {"default"}, "idle00", nullptr};
        look.beat = tile.layer;
        switch (tile.layer) {
        case 2:
            look.idle = "idle01";
            look.change = "shake";
            break;
        case 1:
            look.idle = "idle02";
            look.change = "shake";
            break;
        case 0: look.change = "ShakeVanish"; break;
        default: break;
        }
        return look;
    }
    if (kind == int(S::BookBox)) {
        // Shut, half open, open; emptied it shows no bag, and it shuts again once refilled.
        std::vector<std::string> skins{"hezi", "book01/book01", "book02/book02", "book03/book03"};
        if (tile.layer > 0) skins.emplace_back("daizi/daizi01");
        switch (std::clamp(tile.layer, 0, 3)) {
        case 3: return PieceRig{P::BookBoxPool, std::move(skins), "Idle_quangai", "Close"};
        case 2: return PieceRig{P::BookBoxPool, std::move(skins), "Idle_bankai", "Open01"};
        case 1: return PieceRig{P::BookBoxPool, std::move(skins), "Idle_quankai", "Open02"};
        default: return PieceRig{P::BookBoxPool, std::move(skins), "Idle_quankai", "Eliminate"};
        }
    }
    return std::nullopt;
}

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::CoverRigOf(const PuzzleLevelTile* cell) {
    if (!cell || cell->coverBreaking) return std::nullopt;
    return CoverRigOf(cell->coverType);
}

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::CoverRigOf(CoverType cover) {
    switch (cover) {
    case CoverType::Chain: return Layered(P::ChainPool, {"Belt_01/Belt_01"});
    case CoverType::Chain2: return Layered(P::ChainPool, {"Belt_01/Belt_01", "Belt_02/Belt_02"});
    case CoverType::IceCube: return Layered(P::IceCubePool, {"Ice_Half/Ice_Outside", "Ice_Half/Ice_in"});
    case CoverType::IceCube2: return Layered(P::IceCubePool, {"Ice_Complete/Ice_Complete"});
    case CoverType::Balloon: return Layered(P::BalloonPool, {"default"});
    case CoverType::Cloud: return Layered(P::CloudPool, {"default"});
    default: return std::nullopt;
    }
}

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::FloorRigOf(const PuzzleLevelTile* cell) {
    if (!cell) return std::nullopt;
    return FloorRigOf(cell->elementType);
}

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::FloorRigOf(ElementType floor) {
    switch (floor) {
    case ElementType::Board: return Layered(P::ElementWithRigPool, {"Floor_01/Floor_01"});
    case ElementType::Board2: return Layered(P::ElementWithRigPool, {"Floor_02/Floor_02"});
    case ElementType::Board3: return Layered(P::ElementWithRigPool, {"Floor_03/Floor_03"});
    case ElementType::Grass: return Layered(P::ElementWithRigPool, {"Floor_02/GrassLand02"});
    case ElementType::Grass2: return Layered(P::ElementWithRigPool, {"Floor_01/GrassLand01"});
    default: return std::nullopt;
    }
}

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::EyeShadowCaseRig(int filled) {
    PieceRig look = Layered(P::EyeShadowPalettePool, {"default"});
    look.beat = filled;
    return look;
}

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::FlightRigOf(const PuzzleGame::FlightLook& look) {
    if (look.piece) return PieceRigOf(*look.piece);
    // A double chain loses its top belt.
    if (look.cover == CoverType::Chain2) return Layered(P::ChainPool, {"Belt_02/Belt_02"});
    if (look.cover != CoverType::None) return CoverRigOf(look.cover);
    if (look.element != ElementType::None) return FloorRigOf(look.element);
    if (!look.part) return std::nullopt;
    switch (*look.part) {
    case ObstacleType::Mail: return Layered(P::MailPool, {"default"});
    case ObstacleType::GuitarNote: return Layered(P::GuitarNotePool, {"default"});
    case ObstacleType::SkinCare: return Layered(P::SkinCarePool, {"default"});
    // The mussel's pearl and the box's ring leave their shell and box behind.
    case ObstacleType::Pearl: return Layered(P::PearlMusselPool, {"Pearl/Pearl"});
    case ObstacleType::Ring: return Layered(P::RingBoxPool, {"Ring/Ring"});
    default: return std::nullopt;
    }
}

void PuzzleBoardView::SyncRig(Drawn& picture, const PieceRig* look, float side) {
    Node* rigNode = picture.rig.TryGet();
    if (!look) {
        if (rigNode && rigNode->ActiveSelf()) rigNode->SetActive(false);
        picture.rigKey.clear();
        return;
    }
    if (!rigNode || picture.rigPool != look->pool) {
        // A piece that turned into another kind gives its rig back to its pool.
        TilePoolManager& pools = TilePoolManager::Check();
        if (rigNode) pools.Release(rigNode);
        picture.rig = Ref<Node>();
        picture.rigKey.clear();
        Node* parent = picture.node.TryGet();
        BoardObjectPool* pool = parent ? pools.GetObjectPoolById(look->pool) : nullptr;
        rigNode = pool ? pool->GetObject(*parent) : nullptr;
        if (!rigNode) return;
        rigNode->SetName("Rig");
        // A rig is only a picture: the board reads touches from its cells, under it.
        std::vector<Graphic*> graphics;
        rigNode->GetComponentsInChildren(graphics, true);
        for (Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
        picture.rig = Ref<Node>(*rigNode);
        picture.rigPool = look->pool;
    }
    if (!rigNode->ActiveSelf()) {
        rigNode->SetActive(true);
        picture.rigKey.clear();
    }
    const float size = side / kCellUnits;
    if (rigNode->LocalScale().x != size) rigNode->SetLocalScale(Vec3{size, size, 1.f});
    std::string key = fmt::format("{}#{}", look->idle, look->beat);
    for (const std::string& skin : look->skins) key += "|" + skin;
    if (key == picture.rigKey) return;
    auto* renderer = rigNode->GetComponent<RigRenderer>();
    // A rig under a hidden piece has no pose yet: it is dressed once it shows.
    if (!renderer || !renderer->GetRig()) return;
    const bool changed = !picture.rigKey.empty();
    picture.rigKey = std::move(key);
    TileRigHelper helper(renderer);
    helper.ResetSkin();
    for (const std::string& skin : look->skins) helper.AddSkin(skin);
    helper.RefreshSkin();
    if (changed && look->change) {
        renderer->Play(look->change, false);
        renderer->Queue(look->idle, true);
    } else {
        renderer->Play(look->idle, true);
    }
}

void PuzzleBoardView::DressFlightCopy(Node& copy, const PuzzleGame::FlightLook& flight, float cellUnits) {
    const std::optional<PieceRig> look = FlightRigOf(flight);
    // The copy is destroyed where it lands, so its rig is made from the pool's template.
    BoardObjectPool* pool = look ? TilePoolManager::Check().GetObjectPoolById(look->pool) : nullptr;
    auto prototype = pool ? TemplateLibrary::Instance().Load(pool->Prefab()) : nullptr;
    if (!prototype) return;
    Node& rigNode = Instantiate(prototype->Prototype(), &copy);
    rigNode.SetName("Rig");
    auto* renderer = rigNode.GetComponent<RigRenderer>();
    const RigData* data = renderer && renderer->Data() ? renderer->Data().get() : nullptr;
    // Only rigs that spring back fly as rigs; the others keep the goal's icon.
    if (!renderer || !renderer->GetRig() || !data || !data->FindAnimation(kRecovery) || !data->FindAnimation(kRecoveryIdle)) {
        rigNode.Destroy();
        return;
    }
    rigNode.SetLocalScale(Vec3{cellUnits / kCellUnits, cellUnits / kCellUnits, 1.f});
    // A picture in flight, like the rig it copies: it must not take touches meant for the cells.
    std::vector<Graphic*> graphics;
    rigNode.GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
    TileRigHelper helper(renderer);
    helper.ResetSkin();
    for (const std::string& skin : look->skins) helper.AddSkin(skin);
    helper.RefreshSkin();
    renderer->Play(kRecovery, false);
    renderer->Queue(kRecoveryIdle, true);
    // The icon stays for the goal's landing, unseen under the rig.
    for (const auto& part : copy.Children())
        if (part.get() != &rigNode)
            if (auto* image = part->GetComponent<Image>()) image->SetColor(Color{1.f, 1.f, 1.f, 0.f});
}

} // namespace brindle
