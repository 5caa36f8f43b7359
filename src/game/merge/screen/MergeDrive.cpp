#include "game/merge/screen/MergeDrive.h"

#include "game/core/GameManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/merge/energy/EnergyDialog.h"
#include "game/merge/dialogs/UIMergeCellInfoDialog.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "game/ui/FormAssets.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/io/PackageFiles.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/text/Label.h"

#include <charconv>
#include <string>
#include <vector>

namespace brindle {

namespace {
TileMovable* TileAt(int cell, std::string& why) {
    MergeGame* game = MergeGame::Instance();
    if (!game || !game->IsBuilt()) {
        why = "the merge board is not up";
        return nullptr;
    }
    TileMovable* tile = game->GetTile(cell);
    if (!tile || !tile->MergeData() || !tile->Row()) why = "cell " + std::to_string(cell) + " holds no item";
    return tile && tile->MergeData() && tile->Row() ? tile : nullptr;
}
} // namespace

void RegisterMergeDrive(DriveRegistry& registry) {
    // `merge-bubble CELL`: the item on that cell turns into a bubble, as a lucky merge makes one.
    registry.AddCommand("merge-bubble", [](DriveArgs& args) -> DriveTask {
        const int cell = args.Integer("a board cell");
        args.End();
        return [cell](DriveContext&) {
            std::string why;
            TileMovable* tile = TileAt(cell, why);
            if (!tile) return DriveStep::Fail(why);
            tile->MergeData()->SetBubble(true);
            tile->MergeData()->Time = GameManager::Instance().GetTimeStampOfSeconds();
            tile->RefreshTile();
            MergeGame::Instance()->SyncData();
            return DriveStep::Done();
        };
    });
    // `merge-star CELL`: the item on that cell carries a star, as a maker's draw gives one in the star hunt.
    registry.AddCommand("merge-star", [](DriveArgs& args) -> DriveTask {
        const int cell = args.Integer("a board cell");
        args.End();
        return [cell](DriveContext&) {
            std::string why;
            TileMovable* tile = TileAt(cell, why);
            if (!tile) return DriveStep::Fail(why);
            tile->MergeData()->SetStar(true);
            tile->RefreshTile();
            MergeGame::Instance()->SyncData();
            return DriveStep::Done();
        };
    });
    // `merge-item ID`: one item of that id lands on the board's lowest empty cell, as the debug panel adds it.
    registry.AddCommand("merge-item", [](DriveArgs& args) -> DriveTask {
        const int id = args.Integer("a merge item id");
        args.End();
        return [id](DriveContext&) {
            MergeGame* game = MergeGame::Instance();
            if (!game || !game->IsBuilt()) return DriveStep::Fail("the merge board is not up");
            if (!game->HasEmptyPlace()) return DriveStep::Fail("the merge board is full");
            game->DebugAddItem(id);
            return DriveStep::Done();
        };
    });
    // `merge-empty CELL...`: the items on those cells leave the board, as the debug panel's delete
    // takes them, to make room where a walk would take many sales.
    registry.AddCommand("merge-empty", [](DriveArgs& args) -> DriveTask {
        std::vector<int> cells;
        while (!args.AtEnd()) cells.push_back(args.Integer("a board cell"));
        if (cells.empty()) args.Fail("merge-empty takes one or more cells");
        return [cells](DriveContext&) {
            MergeGame* game = MergeGame::Instance();
            if (!game || !game->IsBuilt()) return DriveStep::Fail("the merge board is not up");
            for (int cell : cells) game->DeleteTile(cell, false, false, false);
            game->SyncData();
            return DriveStep::Done();
        };
    });
    // `merge-made CELL N`: the maker on that cell has made N products since it last rested.
    registry.AddCommand("merge-made", [](DriveArgs& args) -> DriveTask {
        const int cell = args.Integer("a board cell");
        const int made = args.Integer("the products made");
        args.End();
        return [cell, made](DriveContext&) {
            std::string why;
            TileMovable* tile = TileAt(cell, why);
            if (!tile) return DriveStep::Fail(why);
            tile->MergeData()->PdNum = made;
            tile->RefreshTile();
            MergeGame::Instance()->SyncData();
            return DriveStep::Done();
        };
    });
    // `merge-cell CELL ID|any`: the board's cell holds an item of that id (0: the cell is empty;
    // any: it holds some item).
    registry.AddCondition("merge-cell", [](DriveArgs& args) -> DriveCondition {
        const int cell = args.Integer("a board cell");
        const std::string word = args.Word("a merge item id, 0 for none or any");
        args.End();
        int id = -1;
        if (word != "any") {
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
            if (error != std::errc() || end != word.data() + word.size() || id < 0) args.Fail("merge-cell takes an item id, 0 or any");
        }
        return [cell, id](DriveContext&) {
            MergeGame* game = MergeGame::Instance();
            if (!game || !game->IsBuilt()) return DriveCheck{false, "the merge board is not up"};
            const TileMovable* tile = game->GetTile(cell);
            const int held = tile && tile->MergeData() ? tile->MergeData()->Id : 0;
            return DriveCheck{id < 0 ? held != 0 : held == id, "cell " + std::to_string(cell) + " holds " + std::to_string(held)};
        };
    });
    // `merge-fog CELL N`: the cell lies under fog N (0 uncovered, 1 thin, 2 full), on its tile and in the save.
    registry.AddCondition("merge-fog", [](DriveArgs& args) -> DriveCondition {
        const int cell = args.Integer("a board cell");
        const int layer = args.Integer("a fog layer, 0 to 2");
        args.End();
        if (layer < 0 || layer > 2) args.Fail("merge-fog takes a layer from 0 to 2");
        return [cell, layer](DriveContext&) {
            MergeGame* game = MergeGame::Instance();
            const MergeProxy* merge = ProxyManager::Merge();
            if (!game || !game->IsBuilt() || !merge) return DriveCheck{false, "the merge board is not up"};
            const TileMovable* tile = game->GetTile(cell);
            const auto& layers = merge->Model().MapLayer;
            const int saved = cell >= 0 && cell < static_cast<int>(layers.size()) ? layers[static_cast<size_t>(cell)] : -1;
            const int shown = tile ? tile->MaskLayer() : -1;
            return DriveCheck{saved == layer && (!tile || shown == layer),
                              "cell " + std::to_string(cell) + " is under fog " + std::to_string(shown) + ", saved " + std::to_string(saved)};
        };
    });
    // `merge-info-chain N BLANKS`: the open item info dialog's chain shows N squares, BLANKS of
    // them the question marks of levels not reached yet.
    registry.AddCondition("merge-info-chain", [](DriveArgs& args) -> DriveCondition {
        const int squares = args.Integer("the chain's squares");
        const int blanks = args.Integer("the blank squares");
        args.End();
        return [squares, blanks](DriveContext&) {
            GuiForm* form = UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), UIMergeCellInfoDialog::FormId);
            if (!form) return DriveCheck{false, "the item info dialog is not open"};
            std::vector<MergeItemInfoBase*> lists;
            form->GetNode().GetComponentsInChildren<MergeItemInfoBase>(lists, false);
            for (MergeItemInfoBase* list : lists) {
                if (list->mergeItemInfoType != MergeItemInfoBase::MergeItemInfoType::MergeMatchStats) continue;
                std::vector<MergeItemInfoCell*> cells;
                list->GetNode().GetComponentsInChildren<MergeItemInfoCell>(cells, false);
                int shown = 0, blank = 0;
                for (const MergeItemInfoCell* cell : cells) {
                    if (cell == list->cellTemplate.TryGet()) continue;
                    ++shown;
                    if (cell->curId == 0) ++blank;
                }
                return DriveCheck{shown == squares && blank == blanks,
                                  "the chain shows " + std::to_string(shown) + " squares, " + std::to_string(blank) + " blank"};
            }
            return DriveCheck{false, "the item info dialog shows no chain"};
        };
    });
    // `merge-tip "TEXT"`: a tip holding TEXT floats over the board now. The board's tips live in
    // its world, which the driver's `text` reads only near the board's middle.
    registry.AddCondition("merge-tip", [](DriveArgs& args) -> DriveCondition {
        const std::string text = args.Quoted("the tip's text");
        args.End();
        return [text](DriveContext&) {
            MergeGame* game = MergeGame::Instance();
            Node* root = game && game->IsBuilt() ? game->tileRoot.TryGet() : nullptr;
            if (!root) return DriveCheck{false, "the merge board is not up"};
            std::vector<Label*> labels;
            root->GetComponentsInChildren<Label>(labels, false);
            std::string seen;
            for (const Label* label : labels) {
                if (label->Text().find(text) != std::string::npos) return DriveCheck{true, {}};
                if (label->Text().size() > 3) seen += (seen.empty() ? "" : ", ") + label->Text();
            }
            return DriveCheck{false, seen.empty() ? std::string("no tip floats over the board") : "the board shows " + seen};
        };
    });
    // `merge-hint CELL CELL|none`: the idle hint nudges the items on those two cells, or none.
    registry.AddCondition("merge-hint", [](DriveArgs& args) -> DriveCondition {
        const std::string first = args.Word("a board cell or none");
        int a = -1, b = -1;
        if (first != "none") {
            const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), a);
            if (error != std::errc() || end != first.data() + first.size()) args.Fail("merge-hint takes two cells or none");
            b = args.Integer("the second board cell");
        }
        args.End();
        return [a, b](DriveContext&) {
            MergeGame* game = MergeGame::Instance();
            if (!game || !game->IsBuilt()) return DriveCheck{false, "the merge board is not up"};
            const bool shown = game->IsHintShown();
            const int s1 = shown ? game->suggest1Index : -1, s2 = shown ? game->suggest2Index : -1;
            const bool holds = a < 0 ? !shown : shown && ((s1 == a && s2 == b) || (s1 == b && s2 == a));
            return DriveCheck{holds, shown ? "the hint shows cells " + std::to_string(s1) + " and " + std::to_string(s2) : "no hint is shown"};
        };
    });
    // `merge-bag SLOT ID`: the bag's place holds an item of that id (0: the place is empty).
    registry.AddCondition("merge-bag", [](DriveArgs& args) -> DriveCondition {
        const int slot = args.Integer("a bag place");
        const int id = args.Integer("a merge item id, or 0 for none");
        args.End();
        return [slot, id](DriveContext&) {
            const MergeProxy* merge = ProxyManager::Merge();
            if (!merge) return DriveCheck{false, "the merge save is not loaded"};
            const auto& bags = merge->Model().Bags;
            const int held = slot >= 0 && slot < static_cast<int>(bags.size()) && bags[static_cast<size_t>(slot)]
                                 ? bags[static_cast<size_t>(slot)]->Id : 0;
            return DriveCheck{held == id, "bag place " + std::to_string(slot) + " holds " + std::to_string(held)};
        };
    });
    // `merge-lives-dialog`: form 10609 shows the lives dialog's template from now on, as a "UIForm"
    // row naming it would.
    registry.AddCommand("merge-lives-dialog", [](DriveArgs& args) -> DriveTask {
        args.End();
        return [](DriveContext&) {
            // The form's path carries its id, as every form template's name does.
            const std::string path = "merge/EnergyDialog#" + std::to_string(EnergyDialog::FormId);
            TemplateLibrary& templates = TemplateLibrary::Instance();
            const auto text = PackageFiles::Read(templates.Root() + "/merge/EnergyDialog.xml");
            if (!text) return DriveStep::Fail("the lives dialog's template is missing");
            templates.AddSource(path, *text);
            FormAssets::Register(EnergyDialog::FormId, path);
            return DriveStep::Done();
        };
    });
    // `merge-guide-mark x2|x4`: the booster's lesson is marked as taught, as its guide step marks it
    // while the booster dialog is open.
    registry.AddCommand("merge-guide-mark", [](DriveArgs& args) -> DriveTask {
        const std::string which = args.Word("x2 or x4");
        args.End();
        if (which != "x2" && which != "x4") args.Fail("merge-guide-mark takes x2 or x4");
        const auto mask = which == "x2" ? WeakGuideMask::GuideBoosterX2 : WeakGuideMask::GuideBoosterX4;
        return [mask](DriveContext&) {
            TutorialManager& guides = TutorialManager::Instance();
            guides.SetWeakGuideStatus(guides.WeakGuideStatus() | static_cast<unsigned>(mask));
            return DriveStep::Done();
        };
    });
    // `merge-wait CELL SECONDS`: the maker on that cell cools down, or the box opens, with SECONDS left.
    registry.AddCommand("merge-wait", [](DriveArgs& args) -> DriveTask {
        const int cell = args.Integer("a board cell");
        const int seconds = args.Integer("the seconds left");
        args.End();
        return [cell, seconds](DriveContext&) {
            std::string why;
            TileMovable* tile = TileAt(cell, why);
            if (!tile) return DriveStep::Fail(why);
            MergeCellData& data = *tile->MergeData();
            const auto row = tile->Row();
            const int now = GameManager::Instance().GetTimeStampOfSeconds();
            if (row->OpeningTime() > 0 && !data.IsOpend()) {
                data.SetOpening(true);
                data.Time = now + seconds - row->OpeningTime();
            } else if (row->BColddown() > 0) {
                data.SetColddown(true);
                data.PdNum = row->BProductNum();
                data.Time = now + seconds - row->BColddown();
            } else {
                return DriveStep::Fail("cell " + std::to_string(cell) + " holds nothing that waits");
            }
            tile->RefreshTile();
            MergeGame::Instance()->SyncData();
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
