// The board view's objects over several cells: rat holes, cloud makers, skin-care boxes, flower
// beds and safes drawn once over their cells from their templates; a garland drawn piece by piece
// with bows between them, a ruler from its cap to its head. Their cell pieces draw nothing.
#include "game/match3/flow/PuzzleBoardView.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

namespace {
using BoardObject = PuzzleGame::MultiTile;

// An empty name means the object gets no node of its own. A garland ends up here: its pieces are
// drawn cell by cell and SyncGarland makes its bows.
std::string TemplateOf(const BoardObject& object) {
    switch (object.kind) {
    case MultiTileClass::RatHole: return "match3/objects/RatHole";
    case MultiTileClass::CloudCreater: return object.data.tiles.size() >= 2 ? "match3/objects/CloudCreater2" : "match3/objects/CloudCreater";
    case MultiTileClass::SkinCareBox: return "match3/objects/SkinCareBox";
    case MultiTileClass::Grass: return "match3/objects/GrassLand";
    case MultiTileClass::SafeBox: return "match3/objects/SafeBox";
    case MultiTileClass::Ruler: return "match3/objects/Ruler";
    default: return {};
    }
}

// Sets loop for the resting states only. The other states play once with nothing queued behind
// them, so the next animation starts only when the object's ratStatus changes.
const char* RatAnimation(PuzzleGame::RatStatus status, bool& loop) {
    using S = PuzzleGame::RatStatus;
    loop = status == S::IdleRat || status == S::IdleNoRat || status == S::Yunxuan;
    switch (status) {
    case S::IdleRat: return "Idle_Standby";
    case S::IdleNoRat: return "Idle_NoMouse";
    case S::HitJingdong: return "jindong";
    case S::HitKongda: return "kongda";
    case S::Chudong: return "chudong";
    case S::Jingdong: return "jindong_wudaji";
    case S::Yunxuan: return "yunxuan";
    }
    return "Idle_NoMouse";
}
} // namespace

// Degrees about z. The ruler is laid out along its own +x, so 0 leaves it as built and 1 turns it
// end for end.
float PuzzleBoardView::DirectionAngle(int direction) {
    switch (direction) {
    case 1: return 180.f;
    case 2: return 90.f;
    case 3: return -90.f;
    default: return 0.f;
    }
}

// Appends to m_objects, so the list must be empty beforehand for its indices to match those of
// MultiTiles().
void PuzzleBoardView::BuildObjects() {
    Node* layer = m_pieces.TryGet();
    if (!layer) return;
    for (const BoardObject& object : m_game->MultiTiles()) {
        ObjectLook look;
        const std::string name = TemplateOf(object);
        if (auto prototype = name.empty() ? nullptr : TemplateLibrary::Instance().Load(name)) {
            Node& node = Instantiate(prototype->Prototype(), layer);
            node.SetName(fmt::format("object_{}", m_objects.size()));
            // The centre is in board units, and m_scale turns it into canvas units.
            node.SetAnchoredPosition(object.center * m_scale);
            look.node = Ref<Node>(node);
        }
        // Pushed even without a template or node, because SyncObjects pairs looks and objects by
        // index; skipping one would shift all the later ones.
        m_objects.push_back(std::move(look));
    }
}

void PuzzleBoardView::SyncObjects() {
    const auto& objects = m_game->MultiTiles();
    for (size_t i = 0; i < m_objects.size() && i < objects.size(); ++i) SyncObject(m_objects[i], objects[i]);
}

void PuzzleBoardView::SyncObject(ObjectLook& look, const BoardObject& object) {
    // Comes before the node test, since a garland has no node and would never be synced after it.
    if (object.kind == MultiTileClass::Garland) {
        SyncGarland(look, object);
        return;
    }
    Node* node = look.node.TryGet();
    if (!node) return;
    if (object.done) {
        node->SetActive(false);
        return;
    }
    if (object.kind == MultiTileClass::Ruler) {
        SyncRuler(look, object);
        return;
    }
    auto* rig = node->GetComponent<RigRenderer>();
    switch (object.kind) {
    case MultiTileClass::SafeBox:
        // The look starts at -1, so the first sync draws; after that, work is done only when the
        // layer changes.
        if (look.shown == object.currentLayer) return;
        look.shown = object.currentLayer;
        // Five layers or more show the plain sprite, and fewer count upwards: layer 4 gives
        // SafeBox2, layer 1 gives SafeBox5.
        if (auto* image = node->GetComponent<Image>())
            image->SetSprite(Sprites::Find(object.currentLayer >= 5 ? std::string("PuzzleGame/SafeBox") : fmt::format("PuzzleGame/SafeBox{}", 6 - object.currentLayer)));
        return;
    case MultiTileClass::Grass: {
        // Returning before shown is written means a rig that is not ready yet is tried again next
        // frame.
        if (look.shown == object.currentLayer || !rig || !rig->GetRig()) return;
        const bool first = look.shown < 0;
        look.shown = object.currentLayer;
        // Fewer layers give a higher skin number: 3 wears parterre01, 2 parterre02, 1 parterre03.
        // The clamp keeps other counts within these three skins.
        rig->GetRig()->SetSkin(fmt::format("parterre0{0}/parterre0{0}", std::clamp(4 - object.currentLayer, 1, 3)));
        // Dressing the bed for the first time is not a hit, so no change is played then.
        if (!first) {
            rig->Play("Eliminate", false);
            rig->Queue("Idle", true);
        }
        return;
    }
    case MultiTileClass::SkinCareBox: {
        // Packs both values into one number, the lowest bit being the lid: three products are 6
        // when shut and 7 when open.
        const int key = object.products * 2 + (object.opened ? 1 : 0);
        if (look.shown == key || !rig || !rig->GetRig()) return;
        // An even earlier key means the lid was still on. This must be read before shown is
        // overwritten.
        const bool opening = look.shown >= 0 && look.shown % 2 == 0 && object.opened;
        look.shown = key;
        Rig& r = *rig->GetRig();
        r.SetSkin("HeZi/HeZi");
        if (!object.opened) r.AddSkin("GaiZi/GaiZi");
        // Products wear skins 1 up to their count, so three show hufupin01 to hufupin03; beyond
        // eight no more are added.
        for (int k = 1; k <= std::min(object.products, 8); ++k) r.AddSkin(fmt::format("hufupin0{0}/hufupin0{0}", k));
        rig->Play(opening ? "Open" : "Eliminate", false);
        rig->Queue("Idle", true);
        return;
    }
    case MultiTileClass::RatHole: {
        if (look.shown == int(object.ratStatus) || !rig) return;
        look.shown = int(object.ratStatus);
        bool loop = false;
        const char* animation = RatAnimation(object.ratStatus, loop);
        rig->Play(animation, loop);
        return;
    }
    // Here shown is only a flag that the idle was chosen: the direction is read once and later
    // syncs leave the animation alone.
    case MultiTileClass::CloudCreater: {
        // A two-cell maker that may only spread right leans that way.
        if (look.shown >= 0 || !rig) return;
        look.shown = 1;
        // Tiles are numbered row by row: on a board 9 wide, tile 21 is x 3, y 2.
        const PuzzleLevelTile* cell = object.data.tiles.empty() ? nullptr
                                                                : m_game->LevelTile(object.data.tiles.front() % m_game->Width(), object.data.tiles.front() / m_game->Width());
        const bool right = object.data.tiles.size() == 2 && cell && cell->cloudDirection == 8;
        rig->Play(right ? "Idle2" : "Idle", true);
        return;
    }
    default: return;
    }
}

// A garland: each cell left shows its piece (the head at the far end) turned to the garland's
// direction, with a bow between each two neighbouring pieces.
void PuzzleBoardView::SyncGarland(ObjectLook& look, const BoardObject& object) {
    // A finished garland counts as zero cells, which clears its bows below and makes no new ones.
    const int left = object.done ? 0 : int(object.cells.size());
    if (look.shown == left) return;
    look.shown = left;
    // The bows are children of the shared piece layer, so they must be destroyed one by one. All
    // are remade whenever the count changes.
    for (const Ref<Node>& tie : look.ties)
        if (Node* node = tie.TryGet()) node->Destroy();
    look.ties.clear();
    Node* layer = m_pieces.TryGet();
    auto prototype = TemplateLibrary::Instance().Load("match3/objects/GarlandTie");
    if (!layer || !prototype) return;
    // One bow fewer than cells: four cells give three bows, and one or none gives no bow.
    for (int i = 0; i + 1 < left; ++i) {
        const Tile* a = object.cells[size_t(i)].Get();
        const Tile* b = object.cells[size_t(i) + 1].Get();
        // A gap in the cells gets no bow on either side.
        if (!a || !b) continue;
        Node& tie = Instantiate(prototype->Prototype(), layer);
        tie.SetAnchoredPosition((a->position + b->position) * 0.5f * m_scale);
        tie.SetLocalEuler(Vec3{0.f, 0.f, DirectionAngle(object.data.Direction)});
        look.ties.emplace_back(tie);
    }
}

// A ruler: the cap at its icon cell, the body over the cells left and the head on the last one.
void PuzzleBoardView::SyncRuler(ObjectLook& look, const BoardObject& object) {
    // At least one, so that an empty ruler has length 0, not a negative one.
    const int n = std::max(1, int(object.cells.size()));
    if (look.shown == n) return;
    look.shown = n;
    Node* node = look.node.TryGet();
    Node* orientation = node ? node->FindChild("Orientation") : nullptr;
    if (!orientation) return;
    orientation->SetLocalEuler(Vec3{0.f, 0.f, DirectionAngle(object.data.Direction)});
    // Measured from the first cell's centre to the last one's, hence n - 1: four cells at 80 units
    // each give 240.
    const float length = float(n - 1) * PuzzleConst::tileWidth * m_scale;
    if (Node* body = orientation->FindChild("Body")) {
        // The body sits midway and is half a cell longer than the span: for a length of 240 it is
        // placed at 120 and is 280 long. Its height stays as the template has it.
        body->SetAnchoredPosition({length * 0.5f, 0.f});
        body->SetSizeDelta({length + kCellUnits * 0.5f, body->SizeDelta().y});
    }
    if (Node* head = orientation->FindChild("Head")) head->SetAnchoredPosition({length, 0.f});
}

} // namespace brindle
