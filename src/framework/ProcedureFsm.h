// The procedure state machine: every procedure of the game registered once, the current one,
// and named data shared between procedures. A change of state runs inside the call (the old
// procedure's leave hook, then the new one's enter hook), so the code after ChangeState<T>()
// already runs with T current.
#pragma once
#include "framework/Procedure.h"

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace brindle {

class ProcedureError : public std::logic_error {
public:
    explicit ProcedureError(const std::string& what) : std::logic_error(what) {}
};

class ProcedureFsm {
public:
    ProcedureFsm() = default;
    ~ProcedureFsm();
    ProcedureFsm(const ProcedureFsm&) = delete;
    ProcedureFsm& operator=(const ProcedureFsm&) = delete;

    // Before Initialize: the game lists its procedures, one of each type.
    template <class T, class... A>
    T& Register(A&&... args) {
        auto procedure = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *procedure;
        Add(typeid(T), std::move(procedure));
        return ref;
    }
    // Runs every procedure's OnInit, in registration order.
    void Initialize();
    bool IsInitialized() const { return m_initialized; }

    // Enters the first procedure (the entrance).
    template <class T> void Start() { Start(typeid(T)); }
    void Start(std::type_index type);

    template <class T> void ChangeState() { ChangeState(typeid(T)); }
    void ChangeState(std::type_index type);

    // Leaves the current procedure (as a shutdown) and destroys them all.
    void Shutdown();

    void Update(float elapsedSeconds, float realElapsedSeconds);

    Procedure* CurrentProcedure() const { return m_current; }
    template <class T> bool IsCurrent() const { return dynamic_cast<T*>(m_current) != nullptr; }
    // Scaled seconds since the current procedure was entered.
    float CurrentProcedureTime() const { return m_currentTime; }
    template <class T> T* GetProcedure() const { return static_cast<T*>(Find(typeid(T))); }
    template <class T> bool HasProcedure() const { return Find(typeid(T)) != nullptr; }
    size_t ProcedureCount() const { return m_procedures.size(); }

    // ---- Shared data ------------------------------------------------------------------------
    template <class T> void SetData(std::string_view name, T value) { m_data[std::string(name)] = std::move(value); }
    bool HasData(std::string_view name) const { return m_data.find(name) != m_data.end(); }
    // Whether the named data is there and of type T.
    template <class T> bool HasData(std::string_view name) const {
        auto it = m_data.find(name);
        return it != m_data.end() && std::any_cast<T>(&it->second);
    }
    // Throws ProcedureError when absent or of another type.
    template <class T> T GetData(std::string_view name) const {
        auto it = m_data.find(name);
        if (it == m_data.end()) throw ProcedureError("no procedure data '" + std::string(name) + "'");
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        throw ProcedureError("procedure data '" + std::string(name) + "' has another type");
    }
    template <class T> T GetData(std::string_view name, T fallback) const {
        return HasData<T>(name) ? GetData<T>(name) : fallback;
    }
    bool RemoveData(std::string_view name);

private:
    void Add(std::type_index type, std::unique_ptr<Procedure> procedure);
    Procedure* Find(std::type_index type) const;
    Procedure& Require(std::type_index type) const;

    std::vector<std::pair<std::type_index, std::unique_ptr<Procedure>>> m_procedures;
    std::map<std::string, std::any, std::less<>> m_data;
    Procedure* m_current = nullptr;
    float m_currentTime = 0.f;
    bool m_initialized = false;
};

} // namespace brindle
