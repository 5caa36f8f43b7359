#include "game/debug/DebugDrive.h"

#include "game/core/boot/AppQuit.h"
#include "game/debug/ArchiveAsset.h"

#include "engine/core/Log.h"
#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

namespace brindle {

void RegisterDebugDrive(DriveRegistry& registry) {
    registry.AddCommand("archives", [](DriveArgs& args) -> DriveTask {
        std::string folder = args.Word("a folder of archive files");
        args.End();
        return [folder](DriveContext&) {
            ArchiveLibrary::UseFolder(folder);
            return DriveStep::Done();
        };
    });
    // The game's own quit (an archive load ends the app) is noted and held, so the script can see
    // it asked and then `restart` as the player would start the game again.
    registry.AddCommand("hold-quit", [](DriveArgs& args) -> DriveTask {
        args.End();
        return [](DriveContext&) {
            AppQuit::SetHandler([] { Log::Info("the game asks to quit; held for the script's restart"); });
            return DriveStep::Done();
        };
    });
    registry.AddCondition("quit-asked", [](DriveArgs& args) -> DriveCondition {
        args.End();
        return [](DriveContext&) {
            const bool asked = AppQuit::QuitCount() > 0;
            return DriveCheck{asked, asked ? "" : "the game has not asked to quit"};
        };
    });
}

} // namespace brindle
