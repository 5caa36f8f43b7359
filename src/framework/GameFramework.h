// The root of the application framework: one object holding every framework component, so
// the game reaches them all from one place. Attach() puts its update in the world's frame; each
// frame it serves the loads asked for, delivers the events posted, updates the current
// procedure, follows scene loads and opens and updates interface forms, in that order. Its
// dictionary resolves the "@key" texts of templates and labels.
#pragma once
#include "framework/AccessorComponents.h"
#include "framework/BaseComponent.h"
#include "framework/ConfigComponent.h"
#include "framework/DataTableComponent.h"
#include "framework/EntityComponent.h"
#include "framework/EventComponent.h"
#include "framework/LocalizationComponent.h"
#include "framework/ProcedureFsm.h"
#include "framework/ResourceComponent.h"
#include "framework/SceneComponent.h"
#include "framework/SettingComponent.h"
#include "framework/SoundComponent.h"
#include "framework/UIComponent.h"
#include "framework/WebRequestComponent.h"

#include <memory>

namespace brindle {

class GameFramework {
public:
    static GameFramework& Instance();
    GameFramework();
    ~GameFramework();
    GameFramework(const GameFramework&) = delete;
    GameFramework& operator=(const GameFramework&) = delete;

    // Adds the framework's update to the world's systems (once).
    void Attach();
    void Update(float elapsedSeconds, float realElapsedSeconds);
    // The game is ending: the current procedure leaves, forms go without their close hooks.
    void Shutdown();

    BaseComponent& Base() { return m_base; }
    ConfigComponent& Config() { return m_config; }
    DataNodeComponent& DataNode() { return m_dataNode; }
    DataTableComponent& DataTable() { return m_dataTable; }
    DebuggerComponent& Debugger() { return m_debugger; }
    DownloadComponent& Download() { return m_download; }
    EntityComponent& Entity() { return m_entity; }
    EventComponent& Event() { return m_event; }
    FsmComponent& Fsm() { return m_fsm; }
    LocalizationComponent& Localization() { return m_localization; }
    NetworkComponent& Network() { return m_network; }
    ObjectPoolComponent& ObjectPool() { return m_objectPool; }
    ProcedureFsm& Procedure() { return m_procedure; }
    ResourceComponent& Resource() { return m_resource; }
    SceneComponent& Scene() { return m_scene; }
    SettingComponent& Setting() { return m_setting; }
    SoundComponent& Sound() { return m_sound; }
    UIComponent& UI() { return m_ui; }
    WebRequestComponent& WebRequest() { return m_webRequest; }
    FileSystemComponent& FileSystem() { return m_fileSystem; }

private:
    class FrameSystem;

    // Declared in dependency order: events and resources first, as the others use them.
    EventComponent m_event;
    ResourceComponent m_resource;
    BaseComponent m_base;
    ConfigComponent m_config{m_event, m_resource};
    DataTableComponent m_dataTable{m_event, m_resource};
    LocalizationComponent m_localization{m_event, m_resource};
    SettingComponent m_setting;
    SoundComponent m_sound{m_event, m_resource};
    SceneComponent m_scene{m_event};
    UIComponent m_ui{m_event};
    WebRequestComponent m_webRequest{m_event};
    EntityComponent m_entity;
    ProcedureFsm m_procedure;
    DataNodeComponent m_dataNode;
    DebuggerComponent m_debugger;
    DownloadComponent m_download;
    FsmComponent m_fsm;
    NetworkComponent m_network;
    ObjectPoolComponent m_objectPool;
    FileSystemComponent m_fileSystem;
    std::unique_ptr<FrameSystem> m_system;
};

} // namespace brindle
