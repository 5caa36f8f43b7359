/*
 * Builds parameter bags on pooled objects and looks up their contents. The Create overloads go
 * through Acquire, whose shared pointer returns the bag to the pool when the last holder lets go.
 * Values and callbacks sit in separate maps, so one key may name one of each.
 */
#include "game/ui/GuiParams.h"

namespace brindle {

namespace {

int g_live = 0;

GuiParamsRef Acquire() {
    std::unique_ptr<GuiParams> bag = ReferencePool::Acquire<GuiParams>();
    ++g_live;
    // The custom deleter replaces delete: it lowers the live count and hands ownership back to the
    // pool.
    return GuiParamsRef(bag.release(), [](GuiParams* done) {
        --g_live;
        ReferencePool::Release(std::unique_ptr<Reference>(done));
    });
}

} // namespace

GuiParamsRef GuiParams::Create() { return Acquire(); }

GuiParamsRef GuiParams::Create(std::function<void()> closeCB) {
    GuiParamsRef bag = Acquire();
    bag->OnCloseCallback = std::move(closeCB);
    return bag;
}

// This overload and the next differ just in the second callback's signature, so a plain nullptr
// there is ambiguous.
GuiParamsRef GuiParams::Create(std::function<void()> closeCB, std::function<void(const std::string&)> onclickCB) {
    GuiParamsRef bag = Create(std::move(closeCB));
    bag->OnClickCallback = std::move(onclickCB);
    return bag;
}

GuiParamsRef GuiParams::Create(std::function<void()> closeCB, std::function<void(GuiForm&)> openCallback) {
    GuiParamsRef bag = Create(std::move(closeCB));
    bag->OnOpenCallback = std::move(openCallback);
    return bag;
}

GuiParamsRef GuiParams::Create(std::function<void()> closeCB, std::function<void(GuiForm&)> openCallback,
                               std::function<void(const std::string&)> onclickCB) {
    GuiParamsRef bag = Create(std::move(closeCB), std::move(openCallback));
    bag->OnClickCallback = std::move(onclickCB);
    return bag;
}

GuiParamsRef GuiParams::From(const UserData& userData) {
    if (const auto* bag = std::any_cast<GuiParamsRef>(&userData)) return *bag;
    return nullptr;
}

GuiParams& GuiParams::AddValue(const std::string& key, std::any value) {
    m_values.try_emplace(key, std::move(value));
    return *this;
}

GuiParams& GuiParams::AddDelegage(const std::string& key, GuiParamsDelegate callback) {
    m_actions.try_emplace(key, std::move(callback));
    return *this;
}

bool GuiParams::HasKey(const std::string& key) const { return m_values.contains(key) || m_actions.contains(key); }

// The pointer leads into the map: adding keys keeps it valid, Clear() does not.
const std::any* GuiParams::GetObjectParams(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

GuiParamsDelegate GuiParams::GetDelegage(const std::string& key) const {
    auto it = m_actions.find(key);
    // An unknown key gives an empty function, which throws std::bad_function_call when called, so
    // test it first.
    return it == m_actions.end() ? GuiParamsDelegate{} : it->second;
}

// Emptying the callbacks also frees what they captured.
void GuiParams::Clear() {
    OnOpenCallback = nullptr;
    OnCloseCallback = nullptr;
    OnClickCallback = nullptr;
    m_values.clear();
    m_actions.clear();
}

int GuiParams::LiveCount() { return g_live; }

} // namespace brindle
