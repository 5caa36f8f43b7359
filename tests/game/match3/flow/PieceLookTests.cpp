// How the curtain and the hairdryer show on the board: what a curtain shows after it was opened
// and drawn again, and a hairdryer's facing, charge and count; the rigged pieces' looks.
#include "game/match3/flow/CurtainLook.h"
#include "game/match3/flow/HairdryerLook.h"
#include "game/match3/board/JoinShape.h"
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/hud/TilePoolManager.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/rig/RigData.h"
#include "engine/rig/RigLoader.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace brindle::test {

namespace {
// Checks what pieces show at two levels. The fixture tests build a curtain and a hairdryer from
// this inline template, call them as the board would and read sizes, scales and texts back from
// the nodes. The plain tests ask PuzzleBoardView which rig a tile, cover, floor or flight takes,
// then look its skins and animations up in the rig files under BRINDLE_SOURCE_DIR. The last test
// follows a kind through the pool tables to its template, so enum order, table rows and file names
// have to change together.
constexpr const char* kLooks = R"(<Node name="Looks">
  <Node name="Curtain">
    <CurtainLook body="Curtain/Body" left="Curtain/Left" right="Curtain/Right" top="Curtain/Top" hem="Curtain/Hem" candy="Curtain/Candy" count="Curtain/Count"/>
    <Node name="Body"><Image/></Node>
    <Node name="Left"><Image/></Node>
    <Node name="Right"><Image/></Node>
    <Node name="Top"><Image/></Node>
    <Node name="Hem"><Image/></Node>
    <Node name="Candy"><Image/></Node>
    <Node name="Count"><Label/></Node>
  </Node>
  <Node name="Dryer">
    <Image/>
    <Node name="Look">
      <HairdryerLook badge="Dryer/Look/Badge" fill="Dryer/Look/Fill" count="Dryer/Look/Count"/>
      <Node name="Badge"><Image/></Node>
      <Node name="Fill"><Image/></Node>
      <Node name="Count"><Label/></Node>
    </Node>
  </Node>
</Node>)";

// A rig as shipped in content/rigs/, parsed by the game's loader; none (with the fault) when it fails.
std::shared_ptr<const RigData> ShippedRig(const char* root, const std::string& rig) {
    // The rig's name serves as both folder and file name: "match3-ice" is read from
    // content/rigs/match3-ice/match3-ice.rig.
    const std::string path = std::string(root) + "/content/rigs/" + rig + "/" + rig + ".rig";
    std::ifstream in(path);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns one. The caller has to test the result for null.
    EXPECT_TRUE(in) << path;
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function called text instead of reading the stream.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> faults;
    auto data = RigLoader::Parse(text, path, faults);
    EXPECT_TRUE(data) << (faults.empty() ? "" : faults[0]);
    return data;
}
} // namespace

// Gives each test its own copy of the template under its own root, so a state left by one test,
// such as an opened curtain, does not reach the next.
class PieceLookTest : public ::testing::Test {
protected:
    Node* root = nullptr;
    void SetUp() override {
        TemplateLibrary::Instance().AddSource("looktest/Looks", kLooks);
        // The paths in the template's attributes start at a child of Looks, such as
        // "Curtain/Body", so the whole tree is instantiated and not the Curtain or Dryer node
        // alone.
        auto templ = TemplateLibrary::Instance().Load("looktest/Looks");
        ASSERT_TRUE(templ);
        root = &Instantiate(templ->Prototype(), &World::Instance().Launcher().CreateRoot("LookTestRoot"));
    }
    // Destroys the root that SetUp created and not only the copy below it; destroying the copy
    // alone would leave an empty LookTestRoot after each test.
    void TearDown() override { root->Parent()->Destroy(); }
};

TEST_F(PieceLookTest, ACurtainDrawnAgainShowsItsHemAndItsNewCount) {
    auto* curtain = root->FindChild("Curtain")->GetComponent<CurtainLook>();
    ASSERT_NE(curtain, nullptr);
    // The hem's node is held from before the first draw, so the later checks show that opening
    // hides this node and that drawing again brings the same one back.
    Node& hem = curtain->hem->GetNode();
    curtain->SetData({0.f, 0.f}, 2, 1, 80.f, PuzzleColor::Red, 3);
    EXPECT_EQ(curtain->count->Text(), "3");
    // The width is columns times cell size: 2 × 80 = 160.
    EXPECT_FLOAT_EQ(curtain->body->GetNode().SizeDelta().x, 160.f);
    curtain->SetRemain(2);
    EXPECT_EQ(curtain->count->Text(), "2");
    curtain->Open();
    EXPECT_FALSE(hem.ActiveSelf());
    curtain->Roll(0.5f);
    EXPECT_LT(curtain->body->GetNode().SizeDelta().y, 75.f) << "rolling up";
    // The second draw comes on a curtain that is opened and half rolled, the state a reused one
    // would be in. SetData therefore has to undo both Open and Roll, besides taking the new size
    // and count.
    curtain->SetData({0.f, 0.f}, 1, 1, 80.f, PuzzleColor::Blue, 5);
    EXPECT_TRUE(hem.ActiveSelf()) << "a curtain drawn again shows its hem";
    EXPECT_EQ(curtain->count->Text(), "5");
    EXPECT_FLOAT_EQ(curtain->body->GetNode().SizeDelta().y, 73.75f) << "full height again";
}

TEST_F(PieceLookTest, AHairdryerFacesItsLineAndShowsItsChargeUpright) {
    Node& body = *root->FindChild("Dryer");
    auto* look = body.FindChild("Look")->GetComponent<HairdryerLook>();
    ASSERT_NE(look, nullptr);
    // The third argument is the facing and the fourth the charge. Look is a child of the body and
    // inherits its mirroring, so its own scale must be -1 too: -1 × -1 = 1 keeps the count
    // readable.
    look->Show(body, PuzzleColor::Red, 1, 4);   // facing right
    EXPECT_FLOAT_EQ(body.LocalScale().x, -1.f) << "the art faces left: mirrored";
    EXPECT_FLOAT_EQ(look->GetNode().LocalScale().x, -1.f) << "the look is mirrored back";
    EXPECT_EQ(look->count->Text(), "4");
    // The fill is the charge over ten: 4 / 10 = 0.4.
    EXPECT_FLOAT_EQ(look->fill->FillAmount(), 0.4f);
    // The same dryer is turned back, so a mirrored scale must be reset and not just left alone. A
    // charge of 12 lies beyond the full ten and is shown as 10.
    look->Show(body, PuzzleColor::Red, 0, 12);
    EXPECT_FLOAT_EQ(body.LocalScale().x, 1.f);
    EXPECT_EQ(look->count->Text(), "10") << "full at ten";
}


// Every look a rigged piece or cover can take names skins and animations its shipped rig has, and
// wears one skin more a layer more: a misspelt skin would leave the piece bare on the board.
TEST(PieceRigLookTest, EachLayerWearsSkinsAndAnimationsItsRigHas) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    // A missing variable fails the test instead of skipping it, and stops it before a null pointer
    // is made into a string.
    ASSERT_NE(root, nullptr);
    // Builds the least a tile needs for its look. The layer counts only where a row passes it, as
    // for the book box: five skins at layer 3, four at layer 0.
    auto block = [](SpecialBlockType kind, PuzzleColor color = PuzzleColor::Red, int layer = 0) {
        Tile tile;
        tile.kind = TileKind::SpecialBlock;
        tile.blockType = int(kind);
        tile.color = color;
        tile.layer = layer;
        return PuzzleBoardView::PieceRigOf(tile);
    };
    // The cell has the class Empty and nothing but a cover, so the look can come from the cover
    // alone.
    auto cover = [](CoverType kind) {
        PuzzleLevelTile cell{LevelTileClass::Empty};
        cell.coverType = kind;
        return PuzzleBoardView::CoverRigOf(&cell);
    };
    auto floor = [](ElementType kind) {
        PuzzleLevelTile cell{LevelTileClass::Empty};
        cell.elementType = kind;
        return PuzzleBoardView::FloorRigOf(&cell);
    };
    auto movable = [](MovableBlockType kind) {
        Tile tile;
        tile.kind = TileKind::MovableBlock;
        tile.blockType = int(kind);
        return PuzzleBoardView::PieceRigOf(tile);
    };
    // The looks are worked out while the table is built, before the loop sets its trace. The field
    // rig is the file to search, and skins is how many the look must wear at once: Carton3 wears
    // three where Carton wears one.
    const struct {
        const char* name;
        std::optional<PuzzleBoardView::PieceRig> look;
        const char* rig;
        size_t skins;
    } kCases[] = {
        {"box of one layer", block(SpecialBlockType::Carton), "match3-carton", 1},
        {"box of three", block(SpecialBlockType::Carton3), "match3-carton", 3},
        {"carving whole", block(SpecialBlockType::Carving3), "match3-carving", 1},
        {"carving split", block(SpecialBlockType::Carving), "match3-carving", 1},
        {"red box of two", block(SpecialBlockType::MixedCarton2, PuzzleColor::Red), "match3-mixedcarton", 2},
        {"yellow box of three", block(SpecialBlockType::MixedCarton3, PuzzleColor::Yellow), "match3-mixedcarton", 3},
        {"book box shut", block(SpecialBlockType::BookBox, PuzzleColor::Red, 3), "match3-bookbox", 5},
        {"book box emptied", block(SpecialBlockType::BookBox, PuzzleColor::Red, 0), "match3-bookbox", 4},
        {"guitar", block(SpecialBlockType::Guitar), "match3-guitar", 1},
        {"phonograph one hit from playing", block(SpecialBlockType::Phonograph, PuzzleColor::Red, 1), "match3-phonograph", 1},
        {"phonograph played", block(SpecialBlockType::Phonograph, PuzzleColor::Red, 0), "match3-phonograph", 1},
        {"mailbox", block(SpecialBlockType::MailBox), "match3-mailbox", 1},
        {"mirror", movable(MovableBlockType::Mirror), "match3-mirror", 1},
        {"perfume", [] {
             // A lambda called on the spot, because the helpers above set a block type and this
             // look must follow from the tile's kind alone.
             Tile perfume;
             perfume.kind = TileKind::Gatherer;
             return PuzzleBoardView::PieceRigOf(perfume);
         }(), "match3-perfume", 1},
        {"flower under its dome", movable(MovableBlockType::Flower), "match3-flower", 2},
        {"coffee with foam", movable(MovableBlockType::Coffee3), "match3-coffee", 2},
        {"open mussel", movable(MovableBlockType::PearlMussel2), "match3-pearlmussel", 2},
        {"open ring box", movable(MovableBlockType::RingBox2), "match3-ringbox", 3},
        {"plump cushion", movable(MovableBlockType::Cushion2), "match3-cushion", 1},
        {"flat cushion", movable(MovableBlockType::Cushion), "match3-cushion", 1},
        {"double note", [] {
             // A note keeps its depth in the layer and not in a type of its own, so the movable
             // helper, which leaves the layer at its default, cannot build a double one.
             Tile note;
             note.kind = TileKind::MovableBlock;
             note.blockType = int(MovableBlockType::MusicalNote);
             note.layer = 2;
             return PuzzleBoardView::PieceRigOf(note);
         }(), "match3-musicalnote", 1},
        {"eye-shadow case", PuzzleBoardView::EyeShadowCaseRig(1), "match3-eyeshadow", 1},
        {"double chain", cover(CoverType::Chain2), "match3-chain", 2},
        {"cracked ice", cover(CoverType::IceCube), "match3-ice", 2},
        {"balloon", cover(CoverType::Balloon), "match3-balloon", 1},
        {"cloud", cover(CoverType::Cloud), "match3-cloud", 1},
        {"floorboards three deep", floor(ElementType::Board3), "match3-floor", 1},
        {"thick grass", floor(ElementType::Grass2), "match3-floor", 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Guards the reads of c.look below. As an ASSERT it ends the whole test, so the rows after
        // a missing look are not checked in that run.
        ASSERT_TRUE(c.look);
        EXPECT_EQ(c.look->skins.size(), c.skins);
        const auto data = ShippedRig(root, c.rig);
        ASSERT_TRUE(data);
        for (const std::string& skin : c.look->skins) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
        EXPECT_NE(data->FindAnimation(c.look->idle), nullptr) << c.look->idle;
        // The change animation is optional and is looked up only when the look names one; the idle
        // animation is required of each row.
        if (c.look->change) EXPECT_NE(data->FindAnimation(c.look->change), nullptr) << c.look->change;
    }
    Tile candy;
    EXPECT_FALSE(PuzzleBoardView::PieceRigOf(candy)) << "candies stay pictures";
}

// What flies to a goal as a rig springs back as it leaves ("Recovery") and sways on its way
// ("Recovery_Idle"), in the look of what the board lost: a copy without them would keep only
// the goal's icon.
TEST(PieceRigLookTest, FlightsShowTheRigOfWhatLeftTheBoard) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    using Look = PuzzleGame::FlightLook;
    // Declared outside the table because the first row keeps a pointer to it, which is read only
    // later in the loop.
    Tile note;
    note.kind = TileKind::MovableBlock;
    note.blockType = int(MovableBlockType::MusicalNote);
    note.layer = 1;
    // Each row sets one field of the flight's look, the piece, cover, element or part, and leaves
    // the others at their defaults.
    const struct {
        const char* name;
        Look look;
        const char* rig;
        const char* skin;
    } kCases[] = {
        {"a note's last layer", {.piece = &note}, "match3-musicalnote", "Note_01"},
        {"a snapped chain", {.cover = CoverType::Chain2}, "match3-chain", "Belt_02/Belt_02"},
        {"melted ice", {.cover = CoverType::IceCube}, "match3-ice", "Ice_Half/Ice_in"},
        {"a popped balloon", {.cover = CoverType::Balloon}, "match3-balloon", "default"},
        {"a lifted floorboard", {.element = ElementType::Board3}, "match3-floor", "Floor_03/Floor_03"},
        {"mown grass", {.element = ElementType::Grass}, "match3-floor", "Floor_02/GrassLand02"},
        {"a letter", {.part = ObstacleType::Mail}, "match3-mail", "default"},
        {"a guitar's note", {.part = ObstacleType::GuitarNote}, "match3-guitarnote", "default"},
        {"a skin-care product", {.part = ObstacleType::SkinCare}, "match3-skincare", "default"},
        {"a pearl", {.part = ObstacleType::Pearl}, "match3-pearlmussel", "Pearl/Pearl"},
        {"a ring", {.part = ObstacleType::Ring}, "match3-ringbox", "Ring/Ring"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<PuzzleBoardView::PieceRig> look = PuzzleBoardView::FlightRigOf(c.look);
        ASSERT_TRUE(look);
        // The named skin must be among those worn but need not be the only one; the rest are only
        // checked to exist in the rig.
        EXPECT_NE(std::find(look->skins.begin(), look->skins.end(), c.skin), look->skins.end()) << c.skin;
        const auto data = ShippedRig(root, c.rig);
        ASSERT_TRUE(data);
        for (const std::string& skin : look->skins) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
        EXPECT_NE(data->FindAnimation("Recovery"), nullptr);
        EXPECT_NE(data->FindAnimation("Recovery_Idle"), nullptr);
    }
    EXPECT_FALSE(PuzzleBoardView::FlightRigOf({})) << "a plain flight keeps the goal's icon";
    // Naming a part is not enough to get a rig: a rat gives none, like the empty look above.
    EXPECT_FALSE(PuzzleBoardView::FlightRigOf({.part = ObstacleType::Rat}));
}

// The shipped pool tables agree with the board view: each kind's group entry is the pool its
// rig is drawn from (pictures: "None"), and each pool's template draws the rig of its kind.
TEST(PieceRigLookTest, TheShippedPoolTablesDrawEachKindFromItsRigsTemplate) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    // Reads a table into rows of cells split at '|', passing over blank lines and those that begin
    // with '#'. An empty last cell is dropped, so "a|b|" gives two cells, and the .at calls below
    // throw on a row that is too short.
    auto rows = [&](const char* file) {
        std::vector<std::vector<std::string>> out;
        std::ifstream in(std::string(root) + "/content/tables/match3/" + file);
        EXPECT_TRUE(in) << file;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> cells;
            std::stringstream cut(line);
            for (std::string cell; std::getline(cut, cell, '|');) cells.push_back(cell);
            out.push_back(cells);
        }
        return out;
    };
    // Pool id to prefab name, from the second and third cells; a later row with the same id
    // replaces the earlier one.
    std::map<int, std::string> prefabs;
    for (const auto& row : rows("PuzzlePoolInfo.txt")) prefabs[std::stoi(row.at(1))] = row.at(2);
    std::map<int, std::vector<int>> groups;
    for (const auto& row : rows("PuzzlePoolGroup.txt")) {
        // The third cell is the group and the fourth its pools in order of kind. A row ending
        // "|0|4,7" makes group 0 the list {4, 7}, so kind 1 draws from pool 7. Moving an entry
        // gives its pool to another kind.
        std::vector<int>& pools = groups[std::stoi(row.at(2))];
        std::stringstream cut(row.at(3));
        for (std::string id; std::getline(cut, id, ',');) pools.push_back(std::stoi(id));
    }
    // Compares one kind's table entry with the board view's answer. A failing ASSERT in here
    // leaves only this lambda, so the loops below go on to the next kind.
    auto check = [&](const std::string& name, int group, int kind, const std::optional<PuzzleBoardView::PieceRig>& look) {
        SCOPED_TRACE(name);
        // A group absent from the table becomes an empty list here, which the size check then
        // reports before anything is indexed.
        const std::vector<int>& pools = groups[group];
        ASSERT_LT(size_t(kind), pools.size());
        if (!look) {
            // A pool id without a row reads as an empty name, which is not "None" and so fails
            // too.
            EXPECT_EQ(prefabs[pools[size_t(kind)]], "None");
            return;
        }
        EXPECT_EQ(pools[size_t(kind)], look->pool);
        // The prefab's name is also the template's file name, so renaming one without the other
        // fails at the open below.
        const std::string templ = std::string(root) + "/content/" + "match3/templates/pieces/" + prefabs[look->pool] + ".xml";
        std::ifstream in(templ);
        ASSERT_TRUE(in) << templ;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("<RigRenderer"), std::string::npos) << templ;
    };
    // Walks the enum by number, so it relies on values that run from 0 without gaps. A kind added
    // after the last one named here is not checked until the bound moves.
    for (int kind = 0; kind <= int(SpecialBlockType::WineCooler); ++kind) {
        Tile tile;
        tile.kind = TileKind::SpecialBlock;
        tile.blockType = kind;
        tile.layer = 3;
        // These three kinds are passed over, so neither their group entries nor their rigs are
        // compared here.
        if (kind == int(SpecialBlockType::Hairdryer) || kind == int(SpecialBlockType::RatHole) || kind == int(SpecialBlockType::RatHoleEmpty)) continue;
        check("blocker " + std::to_string(kind), TilePoolManager::SpecialBlocks, kind, PuzzleBoardView::PieceRigOf(tile));
    }
    for (int kind = 0; kind <= int(MovableBlockType::Juice2); ++kind) {
        Tile tile;
        tile.kind = TileKind::MovableBlock;
        tile.blockType = kind;
        check("movable " + std::to_string(kind), TilePoolManager::MovableBlocks, kind, PuzzleBoardView::PieceRigOf(tile));
    }
    // Stops short of NailPolish, unlike the two loops above, which include their last kind; it is
    // checked on its own below.
    for (int kind = 0; kind < int(CoverType::NailPolish); ++kind)
        check("cover " + std::to_string(kind), TilePoolManager::Covers, kind, PuzzleBoardView::CoverRigOf(CoverType(kind)));
    // Nail polish and rugs are joined shapes: their pools hold one cell's pieces, every one of them.
    EXPECT_EQ(groups[TilePoolManager::Covers].at(size_t(CoverType::NailPolish)), int(TilePoolManager::NailPolishPool));
    for (const auto& [pool, kind] : {std::pair{int(TilePoolManager::NailPolishPool), "NailPolish"}, {int(TilePoolManager::ElementRugPool), "Rug"}}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(prefabs[pool], kind);
        std::ifstream in(std::string(root) + "/content/match3/templates/pieces/" + prefabs[pool] + ".xml");
        ASSERT_TRUE(in);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The closing quote is part of the search text, so a piece whose name only begins
        // another's is not taken as found. The name must also be the node's first attribute.
        for (std::string_view piece : JoinShape::kPieceNames)
            EXPECT_NE(text.find(fmt::format("<Node name=\"{}\"", piece)), std::string::npos) << piece;
    }
    Tile perfume;
    perfume.kind = TileKind::Gatherer;
    // The gatherer is looked up as kind 0, so its pool must stand first in its group's list.
    check("perfume", TilePoolManager::Gatherers, 0, PuzzleBoardView::PieceRigOf(perfume));
}

} // namespace brindle::test
