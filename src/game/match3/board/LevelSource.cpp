/*
 * Turns the text of a level into a PuzzleLevel and, in a separate call, judges whether a level can
 * meet its own goals. Compile reads the lines in one pass and holds back legend, curtain and
 * object lines, because their cells can be placed only once the board size is known. It swaps
 * legend letters for base pieces, lets BoardText parse the result, then lays the extras over the
 * cells. CheckShipped takes a filled level and applies stricter rules, with CheckMovableGoals
 * working out what the pieces can yield. Errors are appended to the caller's list, so one run can
 * report many.
 */
#include "game/match3/board/LevelSource.h"

#include "game/match3/board/BoardText.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <optional>
#include <sstream>

namespace brindle {

namespace {

// The words of a line up to a comment. A comment starts with a word beginning with '#', except
// a board row's first word, where '#' is a hole: there a line is a comment only when it starts
// with a lone '#'.
std::vector<std::string> Words(std::string_view line, bool boardRow = false) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) {
        // In a board row "#BG" starts with a hole, while in "BG #R" the second word ends the line
        // and only BG is read. A hole further along a row must therefore be joined to the cell
        // before it.
        if (w.front() == '#' && !(boardRow && words.empty() && w != "#")) break;
        words.push_back(w);
    }
    return words;
}

bool Number(const std::string& text, int& out) {
    // The whole word has to be a number, so "12x" and an empty word fail. "12x" has by then
    // written 12 to out, so a caller must not use out after false.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
bool Decimal(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
template <class E> bool Kind(EnumTable names, const std::string& text, E& out) {
    // A name that is not in the table leaves out as it was, so a default set by the caller
    // survives.
    const EnumName* found = FindEnumName(names, text);
    if (!found) return false;
    out = E(found->value);
    return true;
}

// A goal line's second word, the class it selects and the table that knows its kinds. The table is
// held by address, so building the array below reads nothing from tables set up in another source.
struct GoalWord {
    std::string_view word;
    GoalClass goalClass;
    const EnumTable* names;
};
const GoalWord kGoalWords[] = {
    {"Obstacle", GoalClass::Obstacle, &BoardNames::ObstacleType},  {"Element", GoalClass::Element, &BoardNames::ElementType},
    {"Cover", GoalClass::Cover, &BoardNames::CoverType},           {"TopCover", GoalClass::TopCover, &BoardNames::TopCoverType},
    {"Block", GoalClass::SpecialPuzzle, &BoardNames::SpecialBlockType}, {"Gatherer", GoalClass::Gatherer, &BoardNames::GathererType},
    {"Movable", GoalClass::MovablePuzzle, &BoardNames::MovableBlockType},
};

bool Cell(const std::string& text, int width, int height, int& index) {
    // "3,2" on a board 9 wide gives 3 + 2 * 9 = 21. The bounds are tested before the index is
    // formed, since x = 9 would otherwise pass as the first cell of the next row; index is written
    // only on success.
    const auto comma = text.find(',');
    int x = 0, y = 0;
    if (comma == std::string::npos || !Number(text.substr(0, comma), x) || !Number(text.substr(comma + 1), y)) return false;
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    index = x + y * width;
    return true;
}

// A line kept until the board has been parsed; its number lets a late error still point at the
// right place.
struct Pending {
    int line;
    std::vector<std::string> words;
};

} // namespace

bool LevelSource::Compile(std::string_view text, std::string_view fileName, PuzzleLevel& level, std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success is judged by whether it grew.
    const size_t before = errors.size();
    auto error = [&](int line, const std::string& message) { errors.push_back(fmt::format("{}:{}: {}", fileName, line, message)); };
    level = PuzzleLevel{};
    level.limit = 0;

    // Nothing leads back to Head: goals, curtains, objects and the other head lines have to stand
    // before the word board, or they are read as board rows or legend lines.
    enum class Section { Head, Board, Legend } section = Section::Head;
    std::string board;
    int boardLine = 0;
    std::map<char, Pending> legend;
    std::vector<Pending> curtains, objects;
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        const std::vector<std::string> w = Words(line, section == Section::Board);
        if (w.empty()) continue;
        if (w[0] == "board") { section = Section::Board, boardLine = lineNo + 1; continue; }
        if (w[0] == "legend") { section = Section::Legend; continue; }
        if (section == Section::Board) {
            // The words of a line are joined, so "B G O" and "BGO" are the same row. Each row ends
            // in a line break, and the first one later gives the board's width.
            for (const std::string& row : w) board += row;
            board += "\n";
            continue;
        }
        if (section == Section::Legend) {
            if (w[0].size() != 1 || w.size() < 2 || w[1].size() != 1) {
                error(lineNo, "a legend line is \"<letter> <piece> [what more]\"");
                continue;
            }
            // A letter given twice would silently lose its first meaning.
            if (legend.count(w[0][0])) error(lineNo, fmt::format("the legend letter '{}' is given twice", w[0][0]));
            // The line is stored whole, with the letter at 0 and the base piece at 1, so the
            // extras begin at word 2.
            legend[w[0][0]] = Pending{lineNo, w};
            continue;
        }
        int n = 0;
        if (w[0] == "level" && w.size() == 2 && Number(w[1], n)) level.id = n;
        else if (w[0] == "moves" && w.size() == 2 && Number(w[1], n)) level.limit = n;
        else if (w[0] == "colors" && w.size() >= 2) {
            for (size_t i = 1; i < w.size(); ++i) {
                PuzzleColorInfo info{PuzzleColor::Blue, 1.f};
                std::string name = w[i];
                // "Red:0.5" splits into Red and 0.5; without a colon the weight stays 1.
                if (auto colon = name.find(':'); colon != std::string::npos) {
                    if (!Decimal(name.substr(colon + 1), info.weight)) error(lineNo, "a colour weight is a number");
                    name = name.substr(0, colon);
                }
                if (!Kind(BoardNames::PuzzleColor, name, info.color) || int(info.color) >= kCandyColorCount) error(lineNo, "unknown candy colour '" + name + "'");
                level.colorInfos.push_back(info);
            }
        } else if (w[0] == "goal" && w.size() >= 2) {
            PuzzleGoal goal;
            // Word counts keep the forms apart: two for Cloud and Coins, which take no amount,
            // three for a colour, as in "goal Red 20", and four for a class and kind, as in "goal
            // Cover Chain 12".
            if (w[1] == "Cloud" && w.size() == 2) goal.goalClass = GoalClass::Cloud;
            else if (w[1] == "Coins" && w.size() == 2) goal.goalClass = GoalClass::Star;
            else if (w.size() == 3 && Kind(BoardNames::PuzzleColor, w[1], goal.kind) && Number(w[2], goal.amount)) goal.goalClass = GoalClass::ColorPuzzle;
            else {
                bool known = false;
                for (const GoalWord& g : kGoalWords)
                    if (w.size() == 4 && w[1] == g.word && FindEnumName(*g.names, w[2]) && Number(w[3], goal.amount)) {
                        goal.goalClass = g.goalClass;
                        goal.kind = FindEnumName(*g.names, w[2])->value;
                        known = true;
                    }
                if (!known) {
                    error(lineNo, "a goal is \"goal <colour> N\", \"goal <Cover|Element|TopCover|Block|Movable|Gatherer|Obstacle> <kind> N\", \"goal Cloud\" or \"goal Coins\"");
                    continue;
                }
            }
            level.goals.push_back(goal);
        } else if (w[0] == "curtain") curtains.push_back({lineNo, w});
        else if (w[0] == "object") objects.push_back({lineNo, w});
        else if (w[0] == "bonus") {
            // The award piece is what makes a bonus level, so the level type is set here, and a
            // type line that names Bonus, which would carry no award, is turned away.
            if (w.size() == 2 && Kind(BoardNames::AwardedSpecialPuzzleType, w[1], level.extInfos.awardPuzzleType)) level.levelType = LevelType::Bonus;
            else error(lineNo, "a bonus level is \"bonus Rocket\" or \"bonus Bomb\"");
        }
        else if (w[0] == "type") {
            // A board of another mode: PVP, CoOp, HighScore or Rush (the rules of the mode apply).
            if (w.size() != 2 || !Kind(BoardNames::LevelType, w[1], level.levelType) || level.levelType == LevelType::Bonus)
                error(lineNo, "a mode's board is \"type PVP\" (CoOp, HighScore, Rush)");
        }
        else if (w[0] == "booster") {
            if (w.size() != 2 || !Kind(BoardNames::PuzzleBoosterType, w[1], level.extInfos.booster)) error(lineNo, "a knockout's free booster is \"booster <type>\", e.g. \"booster BoardFirework\"");
        }
        else if (w[0] == "collectables" && w.size() == 2 && Number(w[1], n)) level.extInfos.collectablePR = n;
        else if (w[0] == "perfume-anywhere" && w.size() == 2) level.extInfos.collectableGen = w[1] == "yes";
        else error(lineNo, "unknown line '" + w[0] + "'");
    }
    if (board.empty()) {
        error(lineNo, "the level has no board");
        return false;
    }

    // The board: legend letters stand for their base piece, then get their extras.
    std::string base = board;
    // Only cells drawn with a legend letter are noted; their extras wait until Parse has built the
    // tiles they belong to.
    std::vector<std::pair<int, char>> marks;   // cell index, legend letter
    {
        int x = 0, y = 0;
        // This is the test Parse uses. Without it a legend letter v would be replaced in the
        // generator row, and that row would count as y = 0 and push the marks down: with "v_v"
        // above "aBR" the letter a must be cell 0, not 3.
        bool generatorRow = board.substr(0, board.find('\n')).find_first_not_of("v_") == std::string::npos;
        for (char& c : base) {
            if (c == '\n') {
                if (generatorRow) generatorRow = false;
                else ++y;
                x = 0;
                continue;
            }
            if (!generatorRow && legend.count(c)) {
                marks.emplace_back(x + y * int(board.find('\n')), c);
                c = legend[c].words[1][0];
            }
            ++x;
        }
    }
    std::string why;
    // Parse writes only the size and the tiles, so what the head lines set stays. It also refuses
    // uneven rows, which is what makes the marks, worked out from the first row's width, valid
    // indexes below.
    if (!BoardText::Parse(base, level, why)) {
        error(boardLine, why);
        return false;
    }
    const int width = level.width, height = level.height;
    // The extras of an entry go to every cell drawn with its letter, so a wall or a portal meant
    // for one cell needs a letter of its own.
    for (auto [index, letter] : marks) {
        const Pending& entry = legend[letter];
        PuzzleLevelTile& cell = *level.tiles[size_t(index)];
        const auto& w = entry.words;
        for (size_t i = 2; i < w.size(); ++i) {
            const std::string& key = w[i];
            // Here value only looks at the next word, while take also steps over it. For "a B
            // cover Chain drape" i is 2 at cover, take moves it to 3 and the loop to 4, at drape.
            // A key that has no value must not call take, or it would swallow the next key.
            const std::string value = i + 1 < w.size() ? w[i + 1] : std::string();
            auto take = [&] { ++i; return value; };
            int n = 0;
            if (key == "generator") cell.SetGenerator(true);
            else if (key == "gatherer") cell.puzzleTypeMask |= PuzzleTypeMask::Gatherer;
            else if (key == "cover" && Kind(BoardNames::CoverType, take(), cell.coverType)) {}
            else if (key == "element" && Kind(BoardNames::ElementType, take(), cell.elementType)) {}
            else if (key == "drape") cell.topCoverType = TopCoverType::Drape;
            else if (key == "block" && FindEnumName(BoardNames::SpecialBlockType, value)) {
                // The class and type replace those of the base piece, so for a block, movable,
                // droppable or perfume the base character only holds the place.
                cell.recordClass = LevelTileClass::SpecialBlock;
                cell.type = FindEnumName(BoardNames::SpecialBlockType, take())->value;
            } else if (key == "movable" && FindEnumName(BoardNames::MovableBlockType, value)) {
                cell.recordClass = LevelTileClass::MovableBlock;
                cell.type = FindEnumName(BoardNames::MovableBlockType, take())->value;
            } else if (key == "droppable" && FindEnumName(BoardNames::DroppableBlockType, value)) {
                cell.recordClass = LevelTileClass::DroppableBlock;
                cell.type = FindEnumName(BoardNames::DroppableBlockType, take())->value;
            } else if (key == "perfume") {
                cell.recordClass = LevelTileClass::Gatherer;
                cell.type = int(GathererType::Perfume);
            } else if (key == "color" && Kind(BoardNames::PuzzleColor, take(), cell.color)) {}
            else if (key == "notes" && Number(take(), n)) cell.musicalNum = n;
            else if (key == "dir" && Number(take(), n)) cell.cloudDirection = n;
            else if (key == "eyeshadow" && Kind(BoardNames::GeneratorEyeShadowType, take(), cell.eyeShadowType)) {}
            else if (key == "wall") {
                const std::string sides = take();
                // Sides are added to the mask, so "top,left" gives 1 + 4 = 5 and a repeated side
                // changes nothing.
                std::istringstream in(sides);
                std::string side;
                while (std::getline(in, side, ',')) {
                    if (side == "top") cell.borderMask |= BorderMask::Top;
                    else if (side == "bottom") cell.borderMask |= BorderMask::Bottom;
                    else if (side == "left") cell.borderMask |= BorderMask::Left;
                    else if (side == "right") cell.borderMask |= BorderMask::Right;
                    else error(entry.line, "a wall side is top, bottom, left or right");
                }
            } else if (key == "gen") {
                const std::string list = take();
                std::istringstream in(list);
                std::string item;
                while (std::getline(in, item, ',')) {
                    PuzzleGenInfo info{GeneratorType::Random, 1.f, false};
                    // The star is cut off first, because a weight has to be a number to its last
                    // character: "Bomb:0.5*" becomes special, then gives weight 0.5, then the name
                    // Bomb.
                    if (!item.empty() && item.back() == '*') info.special = true, item.pop_back();
                    if (auto colon = item.find(':'); colon != std::string::npos) {
                        if (!Decimal(item.substr(colon + 1), info.weight)) error(entry.line, "a generator weight is a number");
                        item = item.substr(0, colon);
                    }
                    if (!Kind(BoardNames::GeneratorType, item, info.type)) error(entry.line, "unknown generator entry '" + item + "'");
                    cell.genInfos.push_back(info);
                }
            } else if ((key == "portal-from" || key == "portal-to") && Cell(value, width, height, n)) {
                take();
                const bool from = key == "portal-from";
                // A cell with both ends is fed from one cell (portalIdx) and sends to another (portal2Idx).
                if (cell.portalType == PortalType::None) {
                    cell.portalType = from ? PortalType::PortalFrom : PortalType::PortalTo;
                    cell.portalIdx = n;
                } else if (from && cell.portalType == PortalType::PortalTo) {
                    cell.portalType = PortalType::PortalFromAndTo;
                    cell.portal2Idx = n;
                } else if (!from && cell.portalType == PortalType::PortalFrom) {
                    cell.portalType = PortalType::PortalFromAndTo;
                    // The exit known so far moves to portal2Idx before the entrance takes its
                    // place. On a board 9 wide, "portal-from 3,4 portal-to 1,0" first sets
                    // portalIdx to 39 and ends with portal2Idx 39 and portalIdx 1, the same as
                    // with the two keys in the other order.
                    cell.portal2Idx = cell.portalIdx;
                    cell.portalIdx = n;
                } else {
                    error(entry.line, "a portal cell has one entrance and one exit at most");
                }
            } else error(entry.line, "unknown or incomplete legend word '" + key + "'");
        }
    }
    for (const Pending& c : curtains) {
        DrapeData drape;
        const auto& w = c.words;
        // The size is tested first so that words 1 to 4 can be read; a full line has 7 words, as
        // in "curtain color Red count 12 2,1 4,2".
        bool ok = w.size() >= 6 && w[1] == "color" && Kind(BoardNames::PuzzleColor, w[2], drape.targetColor) && w[3] == "count" && Number(w[4], drape.targetNum);
        int from = 0, to = 0;
        ok = ok && w.size() == 7 && Cell(w[5], width, height, from) && Cell(w[6], width, height, to);
        if (!ok) {
            error(c.line, "a curtain is \"curtain color <colour> count N <x,y> <x,y>\" (its corners)");
            continue;
        }
        // The loops only run upward, so the first corner is the top left one and the second the
        // bottom right. On a board 9 wide, 2,1 and 4,2 are cells 11 and 22; rows 1 to 2 and
        // columns 2 to 4 give 11, 12, 13, 20, 21 and 22.
        for (int y = from / width; y <= to / width; ++y)
            for (int x = from % width; x <= to % width; ++x) {
                drape.tileIndex.push_back(x + y * width);
                if (level.tiles[size_t(x + y * width)]) level.tiles[size_t(x + y * width)]->topCoverType = TopCoverType::Drape;
            }
        // Taken before the push, so the first curtain listed has priority 0 and the next 1.
        drape.priority = int(level.extInfos.drapes.size());
        level.extInfos.drapes.push_back(drape);
    }
    for (const Pending& o : objects) {
        const auto& w = o.words;
        MultiTileObject obj;
        static const std::pair<std::string_view, MultiTileClass> kKinds[] = {
            {"CloudCreater", MultiTileClass::CloudCreater}, {"Grass", MultiTileClass::Grass}, {"RatHole", MultiTileClass::RatHole},
            {"Garland", MultiTileClass::Garland}, {"Ruler", MultiTileClass::Ruler}, {"SafeBox", MultiTileClass::SafeBox},
            {"SkinCareBox", MultiTileClass::SkinCareBox}};
        bool known = false;
        for (auto [name, kind] : kKinds)
            if (w.size() >= 2 && w[1] == name) obj.recordClass = kind, known = true;
        if (!known) {
            error(o.line, "an object is \"object <kind> cells <x,y> ... [icon x,y] [dir N] [layer L] [safe N] [products N]\"");
            continue;
        }
        int n = 0;
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "cells") continue;
            // Any word of the form x,y on the board joins the object, wherever it stands. The
            // icon's cell is stepped over together with its key, so it does not join as well. A
            // position off the board matches nothing here and is reported as an unknown word.
            if (Cell(w[i], width, height, n)) obj.tiles.push_back(n);
            else if (w[i] == "icon" && i + 1 < w.size() && Cell(w[i + 1], width, height, n)) obj.IconIndex = n, ++i;
            else if (w[i] == "dir" && i + 1 < w.size() && Number(w[i + 1], n)) obj.Direction = n, ++i;
            else if (w[i] == "safe" && i + 1 < w.size() && Number(w[i + 1], n)) obj.safeLayer = n, ++i;
            else if (w[i] == "products" && i + 1 < w.size() && Number(w[i + 1], n)) obj.skinCareNum = n, ++i;
            else if (w[i] == "layer" && i + 1 < w.size() && Kind(BoardNames::MultiTileLayer, w[i + 1], obj.layer)) ++i;
            else error(o.line, "unknown object word '" + w[i] + "'");
        }
        level.extInfos.multiTileObjs.push_back(obj);
    }
    std::string invalid;
    // Validate sees the level only when reading added no error, so it is not asked about a
    // half-filled one.
    if (errors.size() == before && !PuzzleLevelReader::Validate(level, fileName, invalid)) errors.push_back(invalid);
    return errors.size() == before;
}

namespace {
// Marks a supply without an end, from a generator or a phonograph. It is a plain number, so
// amounts compare with it as usual, and the small yields added to it afterwards stay far from
// overflow.
constexpr int kUnlimited = 1 << 20;

// How often a movable blocker placed as `kind` counts the stage `counted` on its way off the
// board: every hit counts the stage it leaves, a cushion counts its torn stage twice.
int Yield(MovableBlockType kind, MovableBlockType counted) {
    using M = MovableBlockType;
    // Relies on the stages of a piece being numbered in a row. With Coffee2 counted, a placed
    // Coffee (3) or Coffee2 (4) passes that stage once, while Coffee3 (5) is already beyond it and
    // gives 0.
    auto within = [&](M first, M last) { return int(kind) >= int(first) && int(kind) <= int(counted) && int(counted) <= int(last); };
    switch (counted) {
    case M::Flower:
    case M::Flower2: return within(M::Flower, M::Flower2) ? 1 : 0;
    case M::Coffee:
    case M::Coffee2:
    case M::Coffee3: return within(M::Coffee, M::Coffee3) ? 1 : 0;
    // Three whole cushions and one torn one are worth 3 * 2 + 1 = 7.
    case M::Cushion2: return kind == M::Cushion ? 2 : kind == M::Cushion2 ? 1 : 0;
    case M::Mirror:
    case M::MusicalNote:
    case M::Juice1:
    case M::Juice2: return kind == counted ? 1 : 0;
    default: return 0;   // closed and open stages that never count
    }
}

// The movable kind a generator entry drops, if any.
std::optional<MovableBlockType> Dropped(GeneratorType type) {
    switch (type) {
    case GeneratorType::Mirror: return MovableBlockType::Mirror;
    case GeneratorType::Flower: return MovableBlockType::Flower;
    case GeneratorType::Coffee: return MovableBlockType::Coffee;
    case GeneratorType::Cushion: return MovableBlockType::Cushion;
    default: return std::nullopt;
    }
}
} // namespace

// A movable goal must name a stage the board counts, and the pieces placed or dropped must be
// able to meet it: a flower goal counts the bloom going, a cushion goal its torn stage.
void LevelSource::CheckMovableGoals(const PuzzleLevel& level, const std::function<void(const std::string&)>& error) {
    using M = MovableBlockType;
    for (const PuzzleGoal& goal : level.goals) {
        if (goal.goalClass != GoalClass::MovablePuzzle) continue;
        const auto kind = M(goal.kind);
        // Yield gives 0 when the whole cushion is the counted stage, so such a goal would
        // otherwise be reported as having nothing on the board; this message names the stage to
        // write instead.
        if (kind == M::Cushion) {
            error("a cushion goal is Movable Cushion2, two for each cushion");
            continue;
        }
        if (kind == M::PearlMussel1 || kind == M::PearlMussel2 || kind == M::RingBox1 || kind == M::RingBox2) {
            error(fmt::format("a {} goal is never met: pearls and rings count against Obstacle Pearl and Obstacle Ring",
                              BoardNames::Name(BoardNames::MovableBlockType, goal.kind)));
            continue;
        }
        // With Flower2 as the counted stage, placed Flower and Flower2 pieces both supply a Flower
        // goal; with Flower itself, the Flower2 pieces would give 0.
        const M counted = kind == M::Flower ? M::Flower2 : kind;
        int most = 0;
        for (const auto& cell : level.tiles) {
            if (!cell) continue;
            if (cell->recordClass == LevelTileClass::MovableBlock) most += Yield(M(cell->type), counted);
            if (counted == M::MusicalNote && cell->recordClass == LevelTileClass::SpecialBlock && cell->type == int(SpecialBlockType::Phonograph))
                most = kUnlimited;
            // One entry that drops a counting piece is enough to lift the bound, whatever its
            // weight, since drops are not limited by what the board holds at the start.
            for (const PuzzleGenInfo& entry : cell->genInfos)
                if (auto dropped = Dropped(entry.type); dropped && Yield(*dropped, counted) > 0) most = kUnlimited;
        }
        // For a goal without an amount this is the only test: at least one piece must count.
        if (most == 0) error(fmt::format("nothing on the board counts for the goal of {} {}", goal.amount, goal.GetTypeString()));
        else if (goal.HasAmount() && goal.amount > most)
            error(fmt::format("the goal of {} {} asks for more than the {} the board holds", goal.amount, goal.GetTypeString(), most));
    }
}

bool LevelSource::CheckShipped(const PuzzleLevel& level, std::string_view fileName, std::vector<std::string>& errors) {
    // The tests go on after an error, so one call can list several; as in Compile, only errors
    // added here make the result false.
    const size_t before = errors.size();
    auto error = [&](const std::string& message) { errors.push_back(fmt::format("{}: {}", fileName, message)); };
    // Turns an index back into a position: 21 on a board 9 wide is (21 % 9, 21 / 9) = (3, 2).
    auto cellName = [&](int i) { return fmt::format("cell ({}, {})", i % level.width, i / level.width); };
    if (level.limitType != LimitType::Moves) error("levels count moves; no clock counts down");
    if (level.limit < 3) error(fmt::format("a limit of {} moves; levels give 3 or more", level.limit));
    if (level.width > 9 || level.height > 10) error(fmt::format("a {} x {} board; at most 9 columns and 10 rows fit", level.width, level.height));
    if (level.colorInfos.empty()) error("no candy colours");
    // Compares class and kind and leaves the amount aside. Kind numbers repeat between classes, so
    // the class has to be part of the test.
    auto hasGoal = [&](GoalClass c, int kind) {
        return std::any_of(level.goals.begin(), level.goals.end(), [&](const PuzzleGoal& g) { return g.goalClass == c && g.kind == kind; });
    };
    for (int i = 0; i < int(level.tiles.size()); ++i) {
        const auto& cell = level.tiles[size_t(i)];
        if (!cell || cell->recordClass == LevelTileClass::Base || cell->recordClass == LevelTileClass::Empty) {
            error(cellName(i) + ": every board cell places a piece (write '#' for a hole)");
            continue;
        }
        if (cell->recordClass == LevelTileClass::MovableBlock) {
            // A pearl or a ring counts only against its obstacle goal.
            const auto kind = MovableBlockType(cell->type);
            const bool mussel = kind == MovableBlockType::PearlMussel1 || kind == MovableBlockType::PearlMussel2;
            const bool ringBox = kind == MovableBlockType::RingBox1 || kind == MovableBlockType::RingBox2;
            if (mussel && !hasGoal(GoalClass::Obstacle, int(ObstacleType::Pearl))) error(cellName(i) + ": a pearl mussel counts only against its Pearl goal");
            if (ringBox && !hasGoal(GoalClass::Obstacle, int(ObstacleType::Ring))) error(cellName(i) + ": a ring box counts only against its Ring goal");
            continue;
        }
        if (cell->recordClass != LevelTileClass::SpecialBlock) continue;
        const auto kind = SpecialBlockType(cell->type);
        if (kind == SpecialBlockType::Phonograph && (cell->musicalNum < 1 || !hasGoal(GoalClass::MovablePuzzle, int(MovableBlockType::MusicalNote))))
            error(cellName(i) + ": a phonograph needs notes (musicalNum 1 or more) and a MusicalNote goal");
        // Each of these blocks is tied to one obstacle goal. The message takes the goal's name
        // from the ObstacleType table, so a block added here needs a kind from that table.
        static const std::pair<SpecialBlockType, std::pair<GoalClass, int>> kOwnGoal[] = {
            {SpecialBlockType::Guitar, {GoalClass::Obstacle, int(ObstacleType::GuitarNote)}},
            {SpecialBlockType::MailBox, {GoalClass::Obstacle, int(ObstacleType::Mail)}},
            {SpecialBlockType::SkinCareBox, {GoalClass::Obstacle, int(ObstacleType::SkinCare)}},
            {SpecialBlockType::RatHole, {GoalClass::Obstacle, int(ObstacleType::Rat)}},
        };
        for (auto [block, goal] : kOwnGoal)
            if (kind == block && !hasGoal(goal.first, goal.second))
                error(cellName(i) + fmt::format(": a {} counts only against its {} goal", BoardNames::Name(BoardNames::SpecialBlockType, int(block)),
                                                BoardNames::Name(BoardNames::ObstacleType, goal.second)));
    }
    CheckMovableGoals(level, error);
    // A skin-care box without products would open and then never leave.
    for (const MultiTileObject& object : level.extInfos.multiTileObjs)
        if (object.recordClass == MultiTileClass::SkinCareBox && object.skinCareNum < 1) error("a skin-care box needs products 1 or more");
    // Goals over pieces the board never makes more of can ask for no more than the file places:
    // every layer of a chain, ice or floorboards counts, a box or carving counts once.
    for (const PuzzleGoal& goal : level.goals) {
        // -1 means that no supply is worked out for this goal, and the test at the end skips it; 0
        // means that the pieces were counted and the board holds none.
        int placed = -1;
        auto sum = [&](auto&& count) {
            placed = 0;
            for (const auto& cell : level.tiles)
                if (cell) placed += count(*cell);
        };
        // A range over stages, so Carton, Carton2 and Carton3 count one each; it holds only while
        // those values follow one another.
        auto block = [](const PuzzleLevelTile& c, SpecialBlockType low, SpecialBlockType high) {
            return c.recordClass == LevelTileClass::SpecialBlock && c.type >= int(low) && c.type <= int(high) ? 1 : 0;
        };
        // A Chain2 cell has two layers: three Chain and two Chain2 cells hold 3 + 2 * 2 = 7, so a
        // goal of 8 is an error. The goal has to name the first stage, here Chain, to be matched
        // by one of these branches.
        if (goal.goalClass == GoalClass::Cover && goal.kind == int(CoverType::Chain))
            sum([](const PuzzleLevelTile& c) { return c.coverType == CoverType::Chain ? 1 : c.coverType == CoverType::Chain2 ? 2 : 0; });
        else if (goal.goalClass == GoalClass::Cover && goal.kind == int(CoverType::IceCube))
            sum([](const PuzzleLevelTile& c) { return c.coverType == CoverType::IceCube ? 1 : c.coverType == CoverType::IceCube2 ? 2 : 0; });
        else if (goal.goalClass == GoalClass::Element && goal.kind == int(ElementType::Board))
            sum([](const PuzzleLevelTile& c) {
                return c.elementType == ElementType::Board ? 1 : c.elementType == ElementType::Board2 ? 2 : c.elementType == ElementType::Board3 ? 3 : 0;
            });
        else if (goal.goalClass == GoalClass::SpecialPuzzle && goal.kind == int(SpecialBlockType::Carton))
            sum([&](const PuzzleLevelTile& c) { return block(c, SpecialBlockType::Carton, SpecialBlockType::Carton3); });
        else if (goal.goalClass == GoalClass::SpecialPuzzle && goal.kind == int(SpecialBlockType::MixedCarton))
            sum([&](const PuzzleLevelTile& c) { return block(c, SpecialBlockType::MixedCarton, SpecialBlockType::MixedCarton3); });
        else if (goal.goalClass == GoalClass::SpecialPuzzle && goal.kind == int(SpecialBlockType::Carving))
            sum([&](const PuzzleLevelTile& c) { return block(c, SpecialBlockType::Carving, SpecialBlockType::Carving3); });
        if (placed >= 0 && goal.amount > placed)
            error(fmt::format("the goal of {} {} asks for more than the {} the board holds", goal.amount, goal.GetTypeString(), placed));
    }
    return errors.size() == before;
}

} // namespace brindle
