#include "game/debug/DebugDrive.h"

#include "game/core/boot/AppQuit.h"
#include "game/debug/ArchiveAsset.h"

#include "engine/core/Log.h"
#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveLocator.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <string>
#include <vector>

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
    // `hidden PATH`: no such node is shown (missing, inactive, off-screen...): a test button
    // before the device is white-listed.
    registry.AddCondition("hidden", [](DriveArgs& args) -> DriveCondition {
        const std::string path = args.Word("a node path");
        args.End();
        return [path](DriveContext& ctx) {
            for (const Ref<Node>& match : ctx.Locator().Matches(TargetSpec{TargetSpec::Kind::Path, path}))
                if (const Node* node = match.TryGet(); node && ctx.Locator().HiddenReason(*node).empty())
                    return DriveCheck{false, path + " is shown"};
            return DriveCheck{true, {}};
        };
    });
    // `store-only KEY...`: the settings store holds no key but these (what a wipe keeps).
    registry.AddCondition("store-only", [](DriveArgs& args) -> DriveCondition {
        std::vector<std::string> kept;
        while (!args.AtEnd()) kept.push_back(args.Word("a preference key"));
        return [kept](DriveContext&) {
            std::string others;
            for (const std::string& key : KeyValueStore::Instance().KeysWithPrefix(""))
                if (std::find(kept.begin(), kept.end(), key) == kept.end()) others += (others.empty() ? "" : ", ") + key;
            return DriveCheck{others.empty(), others.empty() ? "" : "the store also holds " + others};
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
