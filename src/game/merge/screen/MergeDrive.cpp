#include "game/merge/screen/MergeDrive.h"

#include "game/core/GameManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/energy/EnergyDialog.h"
#include "game/ui/FormAssets.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/io/PackageFiles.h"
#include "engine/io/TemplateLibrary.h"

#include <string>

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
