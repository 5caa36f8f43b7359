/*
 * Drives the registered procedures from registration through start, state changes and frame
 * updates to shutdown. m_initialized closes registration, and a non-null m_current means the
 * machine is running. Registering late, starting twice or changing state before a start throws
 * ProcedureError, while Update without a current procedure does nothing.
 */
#include "framework/ProcedureFsm.h"

#include "engine/core/Log.h"

namespace brindle {

ProcedureFsm::~ProcedureFsm() = default;

void ProcedureFsm::Add(std::type_index type, std::unique_ptr<Procedure> procedure) {
    if (m_initialized) throw ProcedureError("procedures are registered before the machine starts");
    if (Find(type)) throw ProcedureError(std::string("procedure registered twice: ") + type.name());
    m_procedures.emplace_back(type, std::move(procedure));
}

// Matches the exact registered type; asking for a base class finds nothing.
Procedure* ProcedureFsm::Find(std::type_index type) const {
    for (const auto& [t, p] : m_procedures)
        if (t == type) return p.get();
    return nullptr;
}

Procedure& ProcedureFsm::Require(std::type_index type) const {
    Procedure* procedure = Find(type);
    if (!procedure) throw ProcedureError(std::string("no procedure of type ") + type.name());
    return *procedure;
}

void ProcedureFsm::Initialize() {
    if (m_initialized) return;
    // Set before the hooks run, so Add refuses a registration made from OnInit, which would change
    // the vector under the loop.
    m_initialized = true;
    for (auto& [type, procedure] : m_procedures) procedure->OnInit(*this);
}

void ProcedureFsm::Start(std::type_index type) {
    if (!m_initialized) Initialize();
    if (m_current) throw ProcedureError("the procedure machine is already running");
    m_current = &Require(type);
    m_currentTime = 0.f;
    m_current->OnEnter(*this);
}

void ProcedureFsm::ChangeState(std::type_index type) {
    if (!m_current) throw ProcedureError("ChangeState before the procedure machine started");
    // Looked up before the leave hook, so an unregistered type throws with the current procedure
    // still in place.
    Procedure& next = Require(type);
    Procedure* previous = m_current;
    previous->OnLeave(*this, false);
    m_current = &next;
    m_currentTime = 0.f;
    next.OnEnter(*this);
}

void ProcedureFsm::Update(float elapsedSeconds, float realElapsedSeconds) {
    if (!m_current) return;
    // Added before the hook: after entry at 0 and a first frame of 0.02, OnUpdate reads a
    // procedure time of 0.02.
    m_currentTime += elapsedSeconds;
    m_current->OnUpdate(*this, elapsedSeconds, realElapsedSeconds);
}

void ProcedureFsm::Shutdown() {
    if (m_current) {
        Procedure* leaving = m_current;
        // Cleared first, so a ChangeState from the leave hook throws instead of entering another
        // procedure during shutdown.
        m_current = nullptr;
        Guarded("procedure leave", [&] { leaving->OnLeave(*this, true); });
    }
    if (m_initialized)
        for (auto& [type, procedure] : m_procedures) Guarded("procedure destroy", [&] { procedure->OnDestroy(*this); });
    // The objects stay registered; a second Shutdown runs no hooks, and a later Start runs every
    // OnInit again.
    m_initialized = false;
}

bool ProcedureFsm::RemoveData(std::string_view name) {
    auto it = m_data.find(name);
    if (it == m_data.end()) return false;
    m_data.erase(it);
    return true;
}

} // namespace brindle
