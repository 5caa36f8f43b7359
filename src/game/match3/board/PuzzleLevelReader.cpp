/*
 * Turns level documents into PuzzleLevel models and back. Load fetches the file's bytes and hands
 * them to Parse, which has ReadLevel build the model from the JSON and then runs Validate over the
 * whole of it. Reading errors travel as a Refusal exception up to Parse, while Validate reports
 * through its return value; both end as one message that starts with the file name. The small Read
 * helpers leave a field at its default when its key is absent or null. Three tables tie the
 * "$type" names to the record classes, and Write walks the same tables, so one new row serves both
 * directions.
 */
#include "game/match3/board/PuzzleLevel.h"

#include "game/core/AssetUtility.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

namespace brindle {

namespace {

using Json = nlohmann::ordered_json;
// Stripped from "$type" names on reading and put in front of goal and cell names on writing.
constexpr std::string_view kNamespace = "Brindle.Common.";

// A refusal while reading: the message names where in the document it happened.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent "$type" gives an empty string, and the callers differ on it: cells and object records
// then take their base class, while a goal is refused because no row of its table has an empty
// name.
std::string TypeName(const Json& j) {
    auto it = j.find("$type");
    if (it == j.end()) return {};
    if (!it->is_string()) throw Refusal("\"$type\" is not a text");
    return it->get<std::string>();
}

// Lets a document use the qualified or the short name: "Brindle.Common.PuzzleTile" and
// "PuzzleTile" both come out as "PuzzleTile". The result is a view into the argument, so the text
// passed in must outlive it.
std::string_view Bare(std::string_view name) {
    return name.starts_with(kNamespace) ? name.substr(kNamespace.size()) : name;
}

// Looks up each comma-separated name and ORs the values together, so names worth 1 and 2 joined by
// a comma give 3. `out` is assigned only after every name was found, and keeps its default when
// the key is absent or null. E may also be plain int, which is how goals and cells store a kind
// whose enumeration depends on their class.
template <class E> void ReadEnum(const Json& j, const char* key, EnumTable names, E& out, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw Refusal(fmt::format("{}{}: an enumeration is written by name", at, key));
    // A flags value may hold several names joined by commas.
    int value = 0;
    const std::string text = it->get<std::string>();
    size_t start = 0;
    // The test is <= so that the empty text after a trailing comma is still looked up as a name
    // instead of being skipped. A text without commas takes one pass and leaves through the break.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        while (!part.empty() && part.back() == ' ') part.pop_back();
        const EnumName* found = FindEnumName(names, part);
        if (!found) throw Refusal(fmt::format("{}{}: unknown name '{}'", at, key, part));
        value |= found->value;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    out = static_cast<E>(value);
}

// A number written with a fraction part, even 5.0, counts as a float in the JSON library and is
// refused here. An absent or null key leaves `out` as the caller set it, which is how the defaults
// of the model structs take effect.
void ReadInt(const Json& j, const char* key, int& out, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number_integer()) throw Refusal(fmt::format("{}{}: expected a whole number", at, key));
    out = it->get<int>();
}
// Unlike ReadInt this takes any JSON number, so a weight may be written as 2 or 2.0.
void ReadFloat(const Json& j, const char* key, float& out, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number()) throw Refusal(fmt::format("{}{}: expected a number", at, key));
    out = it->get<float>();
}
void ReadBool(const Json& j, const char* key, bool& out, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_boolean()) throw Refusal(fmt::format("{}{}: expected true or false", at, key));
    out = it->get<bool>();
}
// Appends to `out` without clearing it, so callers pass the empty vector of a fresh record.
void ReadInts(const Json& j, const char* key, std::vector<int>& out, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw Refusal(fmt::format("{}{}: expected a list", at, key));
    for (const Json& v : *it) {
        if (!v.is_number_integer()) throw Refusal(fmt::format("{}{}: expected whole numbers", at, key));
        out.push_back(v.get<int>());
    }
}
// Returns null for an absent or null key, so callers treat a missing list like an empty one, and
// throws when the key holds something else. The pointer leads into `j` and is valid only as long
// as that document lives.
const Json* List(const Json& j, const char* key, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw Refusal(fmt::format("{}{}: expected a list", at, key));
    return &*it;
}

// One row per goal class. `kindKey` and `names` are either both set or both null; the code
// dereferences `names` after testing `kindKey` alone, so a new row must keep them paired.
struct GoalSpec {
    std::string_view name;
    GoalClass goalClass;
    const char* kindKey;
    const EnumTable* names;
};
// The rows with a kind key are the classes up to MovablePuzzle, the same ones
// PuzzleGoal::HasAmount accepts by enum order. A new class with an amount has to fit both. Note
// that SpecialPuzzleGoal takes its kind from the SpecialBlockType names, whereas SpecialPuzzleTile
// below uses SpecialPuzzleType.
const GoalSpec kGoals[] = {
    {"ColorPuzzleGoal", GoalClass::ColorPuzzle, "puzzleType", &BoardNames::PuzzleColor},
    {"ObstacleGoal", GoalClass::Obstacle, "obstacleType", &BoardNames::ObstacleType},
    {"ElementGoal", GoalClass::Element, "elementType", &BoardNames::ElementType},
    {"CoverGoal", GoalClass::Cover, "coverType", &BoardNames::CoverType},
    {"TopCoverGoal", GoalClass::TopCover, "topCoverType", &BoardNames::TopCoverType},
    {"SpecialPuzzleGoal", GoalClass::SpecialPuzzle, "specialBlockType", &BoardNames::SpecialBlockType},
    {"GathererGoal", GoalClass::Gatherer, "gathererType", &BoardNames::GathererType},
    {"MovablePuzzleGoal", GoalClass::MovablePuzzle, "blockType", &BoardNames::MovableBlockType},
    {"CloudGoal", GoalClass::Cloud, nullptr, nullptr},
    {"StarGoal", GoalClass::Star, nullptr, nullptr},
    {"ExtraStarGoal", GoalClass::ExtraStar, nullptr, nullptr},
    {"ExtraDiamondGoal", GoalClass::ExtraDiamond, nullptr, nullptr},
};

// `names` is the enumeration that the cell's "type" key is read with, because
// PuzzleLevelTile::type is a bare int whose meaning depends on recordClass. Null means the class
// has no kind, and "type" is then neither read nor written.
struct TileSpec {
    std::string_view name;
    LevelTileClass recordClass;
    const EnumTable* names;   // of `type`
};
const TileSpec kTiles[] = {
    {"PuzzleLevelTile", LevelTileClass::Base, nullptr},
    {"EmptyTile", LevelTileClass::Empty, nullptr},
    {"PuzzleTile", LevelTileClass::Puzzle, &BoardNames::PuzzleType},
    {"SpecialPuzzleTile", LevelTileClass::SpecialPuzzle, &BoardNames::SpecialPuzzleType},
    {"SpecialBlockTile", LevelTileClass::SpecialBlock, &BoardNames::SpecialBlockType},
    {"MovableBlockTile", LevelTileClass::MovableBlock, &BoardNames::MovableBlockType},
    {"GathererTile", LevelTileClass::Gatherer, &BoardNames::GathererType},
    {"DroppableBlockTile", LevelTileClass::DroppableBlock, &BoardNames::DroppableBlockType},
};

// No kind enumeration is needed here: the class alone tells which of the extra numbers in
// MultiTileObject count.
struct MultiSpec {
    std::string_view name;
    MultiTileClass recordClass;
};
const MultiSpec kMulti[] = {
    {"MultiTileObject", MultiTileClass::Base}, {"CloudCreaterData", MultiTileClass::CloudCreater},
    {"GrassData", MultiTileClass::Grass},      {"RatHoleData", MultiTileClass::RatHole},
    {"GarlandData", MultiTileClass::Garland},  {"RulerData", MultiTileClass::Ruler},
    {"SafeBoxData", MultiTileClass::SafeBox},  {"SkinCareBoxData", MultiTileClass::SkinCareBox},
    {"WineCoolerData", MultiTileClass::WineCooler},
};

// Finds the row whose name matches and returns from inside the loop, so reaching the end means the
// "$type" is unknown or absent. `at` is the text put in front of each message, such as "goals[2]:
// ".
PuzzleGoal ReadGoal(const Json& j, const std::string& at) {
    if (!j.is_object()) throw Refusal(at + "expected a goal object");
    const std::string type = TypeName(j);
    for (const GoalSpec& spec : kGoals) {
        if (Bare(type) != spec.name) continue;
        PuzzleGoal goal;
        goal.goalClass = spec.goalClass;
        // Goals without a kind key keep kind 0 and amount 0, even if the document gives them an
        // "amount".
        if (spec.kindKey) {
            ReadEnum(j, spec.kindKey, *spec.names, goal.kind, at);
            ReadInt(j, "amount", goal.amount, at);
        }
        ReadBool(j, "completed", goal.completed, at);
        return goal;
    }
    throw Refusal(fmt::format("{}unknown goal \"$type\" '{}'", at, type));
}

// Picks the class from "$type" first, since that decides which enumeration "type" is read with and
// whether the special block fields are read at all. A cell without "$type" is a Base cell that can
// still carry elements, covers, portals and borders.
PuzzleLevelTile ReadTile(const Json& j, const std::string& at) {
    if (!j.is_object()) throw Refusal(at + "expected a cell object");
    const std::string type = TypeName(j);
    const TileSpec* spec = nullptr;
    for (const TileSpec& s : kTiles)
        if ((type.empty() && s.recordClass == LevelTileClass::Base) || (!type.empty() && Bare(type) == s.name)) spec = &s;
    if (!spec) throw Refusal(fmt::format("{}unknown cell \"$type\" '{}'", at, type));
    PuzzleLevelTile tile;
    tile.recordClass = spec->recordClass;
    if (spec->names) ReadEnum(j, "type", *spec->names, tile.type, at);
    ReadEnum(j, "elementType", BoardNames::ElementType, tile.elementType, at);
    ReadEnum(j, "coverType", BoardNames::CoverType, tile.coverType, at);
    ReadEnum(j, "topCoverType", BoardNames::TopCoverType, tile.topCoverType, at);
    ReadEnum(j, "portalType", BoardNames::PortalType, tile.portalType, at);
    ReadInt(j, "portalIdx", tile.portalIdx, at);
    ReadInt(j, "portal2Idx", tile.portal2Idx, at);
    ReadInt(j, "puzzleTypeMask", tile.puzzleTypeMask, at);
    ReadInt(j, "borderMask", tile.borderMask, at);
    if (const Json* gens = List(j, "genInfos", at)) {
        for (const Json& g : *gens) {
            // Null entries are dropped rather than kept as blanks, so a position in genInfos can
            // differ from the one in the document.
            if (g.is_null()) continue;
            PuzzleGenInfo info;
            ReadEnum(g, "type", BoardNames::GeneratorType, info.type, at + "genInfos.");
            ReadFloat(g, "weight", info.weight, at + "genInfos.");
            ReadBool(g, "special", info.special, at + "genInfos.");
            tile.genInfos.push_back(info);
        }
    }
    // For other classes these keys are ignored and the defaults stay; Write uses the same
    // condition.
    if (tile.recordClass == LevelTileClass::SpecialBlock) {
        ReadEnum(j, "color", BoardNames::PuzzleColor, tile.color, at);
        ReadInts(j, "shoeBoxNum", tile.shoeBoxNum, at);
        ReadInt(j, "cloudDirection", tile.cloudDirection, at);
        ReadInt(j, "musicalNum", tile.musicalNum, at);
        ReadEnum(j, "eyeShadowType", BoardNames::GeneratorEyeShadowType, tile.eyeShadowType, at);
    }
    return tile;
}

// Reads the extra numbers whatever the class is, so a key that does not belong to the class is
// accepted here. Indexes are not checked yet, because the board size is only judged in Validate.
MultiTileObject ReadMulti(const Json& j, const std::string& at) {
    if (!j.is_object()) throw Refusal(at + "expected an object record");
    const std::string type = TypeName(j);
    const MultiSpec* spec = nullptr;
    for (const MultiSpec& s : kMulti)
        if ((type.empty() && s.recordClass == MultiTileClass::Base) || (!type.empty() && Bare(type) == s.name)) spec = &s;
    if (!spec) throw Refusal(fmt::format("{}unknown object \"$type\" '{}'", at, type));
    MultiTileObject obj;
    obj.recordClass = spec->recordClass;
    ReadInts(j, "tiles", obj.tiles, at);
    ReadEnum(j, "layer", BoardNames::MultiTileLayer, obj.layer, at);
    ReadInt(j, "Direction", obj.Direction, at);
    ReadInt(j, "IconIndex", obj.IconIndex, at);
    ReadInt(j, "safeLayer", obj.safeLayer, at);
    ReadInt(j, "skinCareNum", obj.skinCareNum, at);
    return obj;
}

// Builds the model without judging whether it fits together; a wrong size or a bad index gets
// through here and is caught by Validate. Width must be read before the cells, since their
// messages are worded with it.
PuzzleLevel ReadLevel(const Json& j) {
    if (!j.is_object()) throw Refusal("expected a level object");
    PuzzleLevel level;
    ReadInt(j, "id", level.id, "");
    ReadInt(j, "width", level.width, "");
    ReadInt(j, "height", level.height, "");
    ReadEnum(j, "levelType", BoardNames::LevelType, level.levelType, "");
    ReadEnum(j, "limitType", BoardNames::LimitType, level.limitType, "");
    ReadInt(j, "limit", level.limit, "");
    // Null goals are skipped, but `i` still counts them, so the number in a message is the goal's
    // place in the document and not in level.goals.
    if (const Json* goals = List(j, "goals", ""))
        for (size_t i = 0; i < goals->size(); ++i)
            if (!(*goals)[i].is_null()) level.goals.push_back(ReadGoal((*goals)[i], fmt::format("goals[{}]: ", i)));
    if (const Json* colors = List(j, "colorInfos", ""))
        for (const Json& c : *colors) {
            if (c.is_null()) continue;
            PuzzleColorInfo info;
            ReadEnum(c, "color", BoardNames::PuzzleColor, info.color, "colorInfos: ");
            ReadFloat(c, "weight", info.weight, "colorInfos: ");
            level.colorInfos.push_back(info);
        }
    // Without an extInfos object the level keeps the defaults of PuzzleExtInfo, with no curtains
    // and no multi-cell objects.
    if (auto ext = j.find("extInfos"); ext != j.end() && ext->is_object()) {
        const std::string at = "extInfos: ";
        ReadInt(*ext, "collectablePR", level.extInfos.collectablePR, at);
        ReadBool(*ext, "collectableGen", level.extInfos.collectableGen, at);
        ReadEnum(*ext, "awardPuzzleType", BoardNames::AwardedSpecialPuzzleType, level.extInfos.awardPuzzleType, at);
        ReadEnum(*ext, "booster", BoardNames::PuzzleBoosterType, level.extInfos.booster, at);
        if (const Json* drapes = List(*ext, "drapes", at))
            for (const Json& d : *drapes) {
                if (d.is_null()) continue;
                DrapeData drape;
                ReadEnum(d, "targetColor", BoardNames::PuzzleColor, drape.targetColor, "drapes: ");
                ReadInt(d, "targetNum", drape.targetNum, "drapes: ");
                ReadInt(d, "priority", drape.priority, "drapes: ");
                ReadInts(d, "tileIndex", drape.tileIndex, "drapes: ");
                level.extInfos.drapes.push_back(std::move(drape));
            }
        if (const Json* objs = List(*ext, "multiTileObjs", at))
            for (size_t i = 0; i < objs->size(); ++i)
                if (!(*objs)[i].is_null()) level.extInfos.multiTileObjs.push_back(ReadMulti((*objs)[i], fmt::format("multiTileObjs[{}]: ", i)));
    }
    if (const Json* tiles = List(j, "tiles", ""))
        for (size_t i = 0; i < tiles->size(); ++i) {
            const Json& t = (*tiles)[i];
            // Width is not validated yet and may be 0 or negative, so it is raised to 1 to keep
            // the division below defined. With width 9, index 20 is reported as cell (2, 2).
            const int w = std::max(level.width, 1);
            const std::string at = fmt::format("cell ({}, {}): ", int(i) % w, int(i) / w);
            // A null cell is kept as an empty optional instead of being skipped, because a cell's
            // place in the list is its position on the board.
            level.tiles.push_back(t.is_null() ? std::nullopt : std::optional(ReadTile(t, at)));
        }
    return level;
}

// Divides by the width, so it may be called only once Validate has accepted the board size.
std::string Cell(const PuzzleLevel& level, int index) {
    return fmt::format("cell ({}, {})", index % level.width, index / level.width);
}

// Kinds whose cell must also be listed in the tiles of some multi-cell object.
bool NeedsObjectRecord(SpecialBlockType type) {
    switch (type) {
    case SpecialBlockType::SkinCareBox:
    case SpecialBlockType::Ruler:
    case SpecialBlockType::SafeBox:
    case SpecialBlockType::Garland:
    case SpecialBlockType::RatHole:
    case SpecialBlockType::RatHoleEmpty: return true;
    default: return false;
    }
}

// Kinds whose names the reader knows but which Validate refuses, so the message can name the kind
// and the cell.
bool Classless(SpecialBlockType type) {
    return type == SpecialBlockType::Empty0 || type == SpecialBlockType::Empty1 || type == SpecialBlockType::Empty2 ||
           type == SpecialBlockType::ToteBag || type == SpecialBlockType::WineCooler;
}

// The cell a portal cell sends its piece to, or -1.
int PortalExit(const PuzzleLevelTile& t) {
    // The exit sits in a different field for each kind: a cell that only sends uses portalIdx, one
    // that both sends and receives uses portal2Idx. Other kinds end the chain.
    if (t.portalType == PortalType::PortalFrom) return t.portalIdx;
    if (t.portalType == PortalType::PortalFromAndTo) return t.portal2Idx;
    return -1;
}

} // namespace

// Stops at the first problem and writes `error` only then. The order matters: the size checks come
// first because Cell divides by the width and later steps index `tiles`, the object records come
// before the cells that look them up, and the portal indexes are checked before the walk that
// follows them.
bool PuzzleLevelReader::Validate(const PuzzleLevel& level, std::string_view fileName, std::string& error) {
    auto fail = [&](std::string message) {
        error = fmt::format("{}: {}", fileName, message);
        return false;
    };
    // Far past any board a screen can show, and small enough that the cell count cannot overflow.
    constexpr int kMaxSide = 64;
    if (level.width <= 0 || level.height <= 0 || level.width > kMaxSide || level.height > kMaxSide)
        return fail(fmt::format("the board is {} x {}", level.width, level.height));
    // At most 64 x 64 = 4096, so the product fits an int.
    const int cells = level.width * level.height;
    if (int(level.tiles.size()) != cells)
        return fail(fmt::format("'tiles' holds {} cells, the board {} x {} needs {}", level.tiles.size(), level.width, level.height, cells));
    auto onBoard = [cells](int index) { return index >= 0 && index < cells; };

    // Gathers every cell covered by a multi-cell object for the lookup in the cell loop below.
    // Being a set, it accepts a cell that two objects share.
    std::set<int> objectCells;
    for (size_t i = 0; i < level.extInfos.multiTileObjs.size(); ++i) {
        const MultiTileObject& obj = level.extInfos.multiTileObjs[i];
        if (obj.tiles.empty()) return fail(fmt::format("object {} covers no cell", i));
        for (int index : obj.tiles) {
            if (!onBoard(index)) return fail(fmt::format("object {} names cell index {}, off the board", i, index));
            objectCells.insert(index);
        }
        // IconIndex is a cell index only for these two kinds, so a stray value on another kind is
        // not refused.
        if ((obj.recordClass == MultiTileClass::Garland || obj.recordClass == MultiTileClass::Ruler) && !onBoard(obj.IconIndex))
            return fail(fmt::format("object {} puts its icon at cell index {}, off the board", i, obj.IconIndex));
        if (obj.recordClass == MultiTileClass::WineCooler) return fail(fmt::format("object {} is a kind the board does not play", i));
    }
    for (size_t i = 0; i < level.extInfos.drapes.size(); ++i) {
        const DrapeData& drape = level.extInfos.drapes[i];
        if (drape.tileIndex.empty()) return fail(fmt::format("curtain {} covers no cell", i));
        for (int index : drape.tileIndex)
            if (!onBoard(index)) return fail(fmt::format("curtain {} names cell index {}, off the board", i, index));
    }

    for (int i = 0; i < cells; ++i) {
        if (!level.tiles[size_t(i)]) continue;
        const PuzzleLevelTile& t = *level.tiles[size_t(i)];
        if (t.portalType != PortalType::None) {
            // Checked for every portal kind, including cells that only receive; portal2Idx matters
            // only to the kind that uses both indexes.
            if (!onBoard(t.portalIdx)) return fail(fmt::format("{}: portal index {} is off the board", Cell(level, i), t.portalIdx));
            if (t.portalType == PortalType::PortalFromAndTo && !onBoard(t.portal2Idx))
                return fail(fmt::format("{}: portal index {} is off the board", Cell(level, i), t.portal2Idx));
        }
        if (t.recordClass == LevelTileClass::SpecialBlock) {
            const auto kind = SpecialBlockType(t.type);
            if (Classless(kind))
                return fail(fmt::format("{}: '{}' is a kind the board does not play", Cell(level, i), BoardNames::Name(BoardNames::SpecialBlockType, t.type)));
            if (NeedsObjectRecord(kind) && !objectCells.count(i))
                return fail(fmt::format("{}: a '{}' cell without its object record", Cell(level, i), BoardNames::Name(BoardNames::SpecialBlockType, t.type)));
        }
        // Only a generator that has entries needs a plain one among them; an empty list passes.
        if (t.isGenerator() && !t.genInfos.empty() &&
            std::none_of(t.genInfos.begin(), t.genInfos.end(), [](const PuzzleGenInfo& g) { return !g.special; }))
            return fail(fmt::format("{}: a generator with only special entries", Cell(level, i)));
    }
    // A piece sent through portals must come out somewhere: no chain of exits may loop.
    for (int start = 0; start < cells; ++start) {
        std::set<int> seen;
        int at = start;
        while (at >= 0 && level.tiles[size_t(at)]) {
            // If cell 3 exits to 7 and 7 exits to 3, the walk sees 3, 7 and then 3 again, and
            // refuses. A portal that exits to itself fails on the second step. The message names
            // the cell where the walk began, which may only lead into the loop.
            if (!seen.insert(at).second) return fail(fmt::format("{}: the portals from here run in a loop", Cell(level, start)));
            at = PortalExit(*level.tiles[size_t(at)]);
        }
    }
    return true;
}

// `error` is filled only when the result is empty.
std::optional<PuzzleLevel> PuzzleLevelReader::Parse(std::string_view text, std::string_view fileName, std::string& error) {
    // The last argument turns the library's parse exceptions off; broken text comes back as a
    // discarded value instead, which is tested next.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = fmt::format("{}: not valid JSON", fileName);
        return std::nullopt;
    }
    try {
        PuzzleLevel level = ReadLevel(j);
        // Validate has already put the file name into `error`, while a Refusal carries only the
        // place in the document and gets the name in the catch below.
        if (!Validate(level, fileName, error)) return std::nullopt;
        return level;
    } catch (const Refusal& refusal) {
        error = fmt::format("{}: {}", fileName, refusal.what());
        return std::nullopt;
    }
}

namespace {
// Casts the enum to the int that the name tables are keyed by.
template <class E> std::string NameOf(EnumTable names, E value) { return std::string(BoardNames::Name(names, int(value))); }
} // namespace

// Produces a document that Parse can read, but does not validate the level first. Fields left out
// are those whose absence reads back as the default, so changing a default in PuzzleLevelTile also
// changes what such a file means. The ordered JSON type keeps the keys in the order they are
// assigned here.
std::string PuzzleLevelReader::Write(const PuzzleLevel& level) {
    Json j = Json::object();
    j["id"] = level.id;
    j["width"] = level.width;
    j["height"] = level.height;
    j["levelType"] = NameOf(BoardNames::LevelType, level.levelType);
    j["limitType"] = NameOf(BoardNames::LimitType, level.limitType);
    j["limit"] = level.limit;
    // Created as an array so that a level without goals writes an empty list and not null; the
    // other lists do the same.
    Json goals = Json::array();
    for (const PuzzleGoal& goal : level.goals) {
        Json g = Json::object();
        for (const GoalSpec& spec : kGoals) {
            if (spec.goalClass != goal.goalClass) continue;
            // Always written for goals, since ReadGoal has no default class to fall back on.
            g["$type"] = std::string(kNamespace) + std::string(spec.name);
            if (spec.kindKey) {
                g[spec.kindKey] = std::string(BoardNames::Name(*spec.names, goal.kind));
                g["amount"] = goal.amount;
            }
        }
        goals.push_back(g);
    }
    j["goals"] = goals;
    Json colors = Json::array();
    // Each inner pair starts with a text, which makes the JSON library build an object with those
    // keys instead of a nested array. The drapes and genInfos below rely on the same rule.
    for (const PuzzleColorInfo& c : level.colorInfos) colors.push_back({{"color", NameOf(BoardNames::PuzzleColor, c.color)}, {"weight", c.weight}});
    j["colorInfos"] = colors;
    Json ext = Json::object();
    ext["collectablePR"] = level.extInfos.collectablePR;
    ext["collectableGen"] = level.extInfos.collectableGen;
    ext["awardPuzzleType"] = NameOf(BoardNames::AwardedSpecialPuzzleType, level.extInfos.awardPuzzleType);
    ext["booster"] = NameOf(BoardNames::PuzzleBoosterType, level.extInfos.booster);
    Json drapes = Json::array();
    for (const DrapeData& d : level.extInfos.drapes)
        drapes.push_back({{"targetColor", NameOf(BoardNames::PuzzleColor, d.targetColor)}, {"targetNum", d.targetNum}, {"priority", d.priority}, {"tileIndex", d.tileIndex}});
    ext["drapes"] = drapes;
    Json objs = Json::array();
    for (const MultiTileObject& o : level.extInfos.multiTileObjs) {
        Json m = Json::object();
        // Base records go without "$type" because ReadMulti maps its absence to Base. The name is
        // written without the namespace, which Bare accepts as well.
        for (const MultiSpec& spec : kMulti)
            if (spec.recordClass == o.recordClass && spec.recordClass != MultiTileClass::Base) m["$type"] = std::string(spec.name);
        m["tiles"] = o.tiles;
        m["layer"] = NameOf(BoardNames::MultiTileLayer, o.layer);
        // ReadMulti takes these numbers for any class, but they are written only for the classes
        // they belong to.
        if (o.recordClass == MultiTileClass::Garland || o.recordClass == MultiTileClass::Ruler) {
            m["Direction"] = o.Direction;
            m["IconIndex"] = o.IconIndex;
        }
        if (o.recordClass == MultiTileClass::SafeBox) m["safeLayer"] = o.safeLayer;
        if (o.recordClass == MultiTileClass::SkinCareBox) m["skinCareNum"] = o.skinCareNum;
        objs.push_back(m);
    }
    ext["multiTileObjs"] = objs;
    j["extInfos"] = ext;
    Json tiles = Json::array();
    for (const auto& cell : level.tiles) {
        if (!cell) {
            // The null keeps the following cells at their index and the list at width x height
            // entries, which Validate requires.
            tiles.push_back(nullptr);
            continue;
        }
        const PuzzleLevelTile& t = *cell;
        Json c = Json::object();
        for (const TileSpec& spec : kTiles) {
            if (spec.recordClass != t.recordClass) continue;
            // A Base cell needs no "$type", so a plain cell with nothing on it is written as an
            // empty object.
            if (spec.recordClass != LevelTileClass::Base) c["$type"] = std::string(kNamespace) + std::string(spec.name);
            if (spec.names) c["type"] = std::string(BoardNames::Name(*spec.names, t.type));
        }
        if (t.elementType != ElementType::None) c["elementType"] = NameOf(BoardNames::ElementType, t.elementType);
        if (t.coverType != CoverType::None) c["coverType"] = NameOf(BoardNames::CoverType, t.coverType);
        if (t.topCoverType != TopCoverType::None) c["topCoverType"] = NameOf(BoardNames::TopCoverType, t.topCoverType);
        // Both indexes go out with any portal, even when the kind uses just one; without a portal
        // they are dropped.
        if (t.portalType != PortalType::None) {
            c["portalType"] = NameOf(BoardNames::PortalType, t.portalType);
            c["portalIdx"] = t.portalIdx;
            c["portal2Idx"] = t.portal2Idx;
        }
        if (t.puzzleTypeMask) c["puzzleTypeMask"] = t.puzzleTypeMask;
        if (!t.genInfos.empty()) {
            Json gens = Json::array();
            for (const PuzzleGenInfo& g : t.genInfos)
                gens.push_back({{"type", NameOf(BoardNames::GeneratorType, g.type)}, {"weight", g.weight}, {"special", g.special}});
            c["genInfos"] = gens;
        }
        if (t.borderMask) c["borderMask"] = t.borderMask;
        if (t.recordClass == LevelTileClass::SpecialBlock) {
            c["color"] = NameOf(BoardNames::PuzzleColor, t.color);
            if (!t.shoeBoxNum.empty()) c["shoeBoxNum"] = t.shoeBoxNum;
            c["cloudDirection"] = t.cloudDirection;
            c["musicalNum"] = t.musicalNum;
            c["eyeShadowType"] = NameOf(BoardNames::GeneratorEyeShadowType, t.eyeShadowType);
        }
        tiles.push_back(c);
    }
    j["tiles"] = tiles;
    // Breaks the text into lines with one space of indent per level.
    return j.dump(1);
}

// Reads and parses the file anew on each call and keeps no copy. A null result means the reason
// has already been logged, so the caller only has to handle the missing level.
std::shared_ptr<const PuzzleLevel> PuzzleLevelReader::Load(int levelId, std::string_view modeName) {
    const std::string path = AssetUtility::PuzzleLevelPath(levelId, modeName);
    if (!Assets::Instance().Exists(path)) {
        Log::Error("No level file '{}'", path);
        return nullptr;
    }
    const auto bytes = Assets::Instance().LoadBytes(path);
    // Kept apart from a parse failure so that the log tells an empty or unreadable file from a
    // malformed one.
    if (!bytes || bytes->empty()) {
        Log::Error("Empty level file '{}'", path);
        return nullptr;
    }
    std::string error;
    auto level = Parse(*bytes, path, error);
    if (!level) {
        Log::Error("Cannot play level: {}", error);
        return nullptr;
    }
    // Moves the parsed level into shared storage, so its cell and goal lists are not copied; being
    // const, it can be shared without a holder changing it for the others.
    return std::make_shared<const PuzzleLevel>(std::move(*level));
}

} // namespace brindle
