// The board view's rigged pieces: boxes, carvings, coloured boxes, the book box, phonographs,
// guitars, mailboxes, the mirror, the flower, the coffee cup, mussels, ring boxes, perfume, the
// chain, ice and balloon covers and the board and grass floors are drawn by their rigs on their
// cells. Each wears the skins of the layers or state it has and plays its change ("Eliminate", a
// shake, an opening) when it comes to a new one or takes a hit it stays through, then idles.
#include "game/match3/flow/PuzzleBoardView.h"

#include "game/match3/hud/RigHelpers.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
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

PuzzleBoardView::PieceRig Layered(const char* templ, std::vector<std::string> skins) {
    return {templ, std::move(skins), "Idle", "Eliminate"};
}
} // namespace

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::PieceRigOf(const Tile& tile) {
    using S = SpecialBlockType;
    using M = MovableBlockType;
    if (tile.kind == TileKind::MovableBlock) {
        switch (M(tile.blockType)) {
        case M::Mirror: return Layered("match3/pieces/Mirror", {"default"});
        // Under its dome, then in bloom.
        case M::Flower: return Layered("match3/pieces/Flower", {"bolizhao/bolizhao", "hua/hua"});
        case M::Flower2: return Layered("match3/pieces/Flower", {"hua/huabig"});
        // Empty, poured, then topped with foam.
        case M::Coffee: return Layered("match3/pieces/Coffee", {"Coffee_kongbei"});
        case M::Coffee2: return PieceRig{"match3/pieces/Coffee", {"Coffee"}, "Idle", "Eliminate_coffee"};
        case M::Coffee3: return PieceRig{"match3/pieces/Coffee", {"Coffee", "Coffee_MilkBubble"}, "Idle", "Eliminate_naipao"};
        // Mussels and ring boxes open with a show and shut quietly.
        case M::PearlMussel1: return PieceRig{"match3/pieces/PearlMussel", {"Shell/Shell"}, "Idle_Close", nullptr};
        case M::PearlMussel2: return PieceRig{"match3/pieces/PearlMussel", {"Shell/Shell", "Pearl/Pearl"}, "Idle_Open", "Eliminate"};
        case M::RingBox1: return PieceRig{"match3/pieces/RingBox", {"Box"}, "Idle_Close", nullptr};
        case M::RingBox2: return PieceRig{"match3/pieces/RingBox", {"Box", "Ring/Ring", "Ring/BigRing"}, "Idle_Open", "Open"};
        default: return std::nullopt;
        }
    }
    if (tile.kind == TileKind::Gatherer) return Layered("match3/pieces/Perfume", {"default"});
    if (tile.kind != TileKind::SpecialBlock) return std::nullopt;
    const int kind = tile.blockType;
    if (kind >= int(S::Carton) && kind <= int(S::Carton3)) {
        // The box, then a belt a layer more.
        std::vector<std::string> skins{"xiangzi/xiangzi"};
        if (kind >= int(S::Carton2)) skins.emplace_back("Belt_01/Belt_01");
        if (kind >= int(S::Carton3)) skins.emplace_back("Belt_02/Belt_02");
        return Layered("match3/pieces/Carton", std::move(skins));
    }
    if (kind >= int(S::Carving) && kind <= int(S::Carving3)) {
        // Three layers whole, two cracked, one split.
        return Layered("match3/pieces/Carving", {fmt::format("shixiang0{0}/shixiang0{0}", 1 + int(S::Carving3) - kind)});
    }
    if (kind >= int(S::MixedCarton) && kind <= int(S::MixedCarton3)) {
        const size_t colour = size_t(tile.color) % std::size(kBoxColours);
        std::vector<std::string> skins{fmt::format("xiangzi/xiangzi_{}", kBoxColours[colour])};
        if (kind >= int(S::MixedCarton2)) skins.push_back(fmt::format("Belt_01/Belt_{}_01", kBeltColours[colour]));
        if (kind >= int(S::MixedCarton3)) skins.push_back(fmt::format("Belt_02/Belt_{}_02", kBeltColours[colour]));
        return Layered("match3/pieces/MixedCarton", std::move(skins));
    }
    // A guitar and a mailbox stay where they are and shake at each hit.
    if (kind == int(S::Guitar) || kind == int(S::MailBox)) {
        PieceRig look = Layered(kind == int(S::Guitar) ? "match3/pieces/Guitar" : "match3/pieces/MailBox", {"default"});
        look.beat = tile.hits;
        return look;
    }
    if (kind == int(S::Phonograph)) {
        // Charged it idles; each hit shakes it, and its charge glows with two notes, then one;
        // played out it shakes away. Recharged or stopped for good it just idles.
        PieceRig look{"match3/pieces/Phonograph", {"default"}, "idle00", nullptr};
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
        case 3: return PieceRig{"match3/pieces/BookBox", std::move(skins), "Idle_quangai", "Close"};
        case 2: return PieceRig{"match3/pieces/BookBox", std::move(skins), "Idle_bankai", "Open01"};
        case 1: return PieceRig{"match3/pieces/BookBox", std::move(skins), "Idle_quankai", "Open02"};
        default: return PieceRig{"match3/pieces/BookBox", std::move(skins), "Idle_quankai", "Eliminate"};
        }
    }
    return std::nullopt;
}

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::CoverRigOf(const PuzzleLevelTile* cell) {
    if (!cell || cell->coverBreaking) return std::nullopt;
    switch (cell->coverType) {
    case CoverType::Chain: return Layered("match3/pieces/Chain", {"Belt_01/Belt_01"});
    case CoverType::Chain2: return Layered("match3/pieces/Chain", {"Belt_01/Belt_01", "Belt_02/Belt_02"});
    case CoverType::IceCube: return Layered("match3/pieces/Ice", {"Ice_Half/Ice_Outside", "Ice_Half/Ice_in"});
    case CoverType::IceCube2: return Layered("match3/pieces/Ice", {"Ice_Complete/Ice_Complete"});
    case CoverType::Balloon: return Layered("match3/pieces/Balloon", {"default"});
    default: return std::nullopt;
    }
}

std::optional<PuzzleBoardView::PieceRig> PuzzleBoardView::FloorRigOf(const PuzzleLevelTile* cell) {
    if (!cell) return std::nullopt;
    switch (cell->elementType) {
    case ElementType::Board: return Layered("match3/pieces/Floor", {"Floor_01/Floor_01"});
    case ElementType::Board2: return Layered("match3/pieces/Floor", {"Floor_02/Floor_02"});
    case ElementType::Board3: return Layered("match3/pieces/Floor", {"Floor_03/Floor_03"});
    case ElementType::Grass: return Layered("match3/pieces/Floor", {"Floor_02/GrassLand02"});
    case ElementType::Grass2: return Layered("match3/pieces/Floor", {"Floor_01/GrassLand01"});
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
    if (!rigNode || picture.rigTemplate != look->templ) {
        if (rigNode) rigNode->Destroy();
        picture.rig = Ref<Node>();
        picture.rigKey.clear();
        Node* parent = picture.node.TryGet();
        auto prototype = parent ? TemplateLibrary::Instance().Load(look->templ) : nullptr;
        if (!prototype) return;
        rigNode = &Instantiate(prototype->Prototype(), parent);
        rigNode->SetName("Rig");
        picture.rig = Ref<Node>(*rigNode);
        picture.rigTemplate = look->templ;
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

void PuzzleBoardView::DressFlightCopy(Node& copy, const Tile& piece, float cellUnits) {
    const std::optional<PieceRig> look = PieceRigOf(piece);
    auto prototype = look ? TemplateLibrary::Instance().Load(look->templ) : nullptr;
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
