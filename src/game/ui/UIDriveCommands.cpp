#include "game/ui/UIDriveCommands.h"

#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <string>

namespace brindle {

namespace UIDriveCommands {

void Register(DriveRegistry& registry) {
    registry.AddCommand("open", [](DriveArgs& args) -> DriveTask {
        const int id = args.Integer("form id");
        args.End();
        return [id](DriveContext&) {
            if (!UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), id))
                return DriveStep::Fail("form " + std::to_string(id) + " did not open (no row, no template, or already open)");
            return DriveStep::Done();
        };
    });
    registry.AddCommand("route", [](DriveArgs& args) -> DriveTask {
        std::string route = args.Quoted("route");
        args.End();
        return [route](DriveContext&) {
            RouterManger::Instance().Goto(route);
            return DriveStep::Done();
        };
    });
    registry.AddCondition("form", [](DriveArgs& args) -> DriveCondition {
        const int id = args.Integer("form id");
        return [id](DriveContext&) {
            const bool open = UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), id);
            return DriveCheck{open, open ? "" : "form " + std::to_string(id) + " is not open"};
        };
    });
    registry.AddCondition("no-form", [](DriveArgs& args) -> DriveCondition {
        const int id = args.Integer("form id");
        return [id](DriveContext&) {
            const bool open = UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), id);
            return DriveCheck{!open, open ? "form " + std::to_string(id) + " is open" : ""};
        };
    });
}

} // namespace UIDriveCommands

} // namespace brindle
