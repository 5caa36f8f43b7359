// The game's one way to its framework components and its built-in data: static accessors over
// the framework of this run, filled once as the game starts.
#pragma once
#include "framework/GameFramework.h"
#include "game/core/boot/BuiltinDataComponent.h"

#include <string_view>

namespace brindle {

class GameEntry {
public:
    static constexpr std::string_view AppIdentifier = "org.brindle.game";
    // The launcher's black cover under the interface canvas, removed once a screen covers it.
    static constexpr std::string_view BlackCoverName = "Black";

    static BaseComponent& Base() { return GameFramework::Instance().Base(); }
    static ConfigComponent& Config() { return GameFramework::Instance().Config(); }
    static DataTableComponent& DataTable() { return GameFramework::Instance().DataTable(); }
    static EntityComponent& Entity() { return GameFramework::Instance().Entity(); }
    static EventComponent& Event() { return GameFramework::Instance().Event(); }
    static LocalizationComponent& Localization() { return GameFramework::Instance().Localization(); }
    static ProcedureFsm& Procedure() { return GameFramework::Instance().Procedure(); }
    static ResourceComponent& Resource() { return GameFramework::Instance().Resource(); }
    static SceneComponent& Scene() { return GameFramework::Instance().Scene(); }
    static SettingComponent& Setting() { return GameFramework::Instance().Setting(); }
    static SoundComponent& Sound() { return GameFramework::Instance().Sound(); }
    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    static WebRequestComponent& WebRequest() { return GameFramework::Instance().WebRequest(); }
    static BuiltinDataComponent& BuiltinData();

    // Destroys the black cover when it is still there.
    static void DestroyBlackCover();
    static bool HasBlackCover();
};

} // namespace brindle
