// The arguments of one form opening: named values, named callbacks and the form's open, close and
// click callbacks. The opener fills a bag, hands it to the opening as user data, and the form
// reads it with getters that never fail on a missing key. Bags come from the framework's
// reference pool and go back to it, cleared, once nobody holds them any more (the form lets go of
// its bag when it closes), so an opening does not allocate a new one.
#pragma once
#include "framework/GameEventArgs.h"
#include "framework/ReferencePool.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class GuiForm;
class GuiParams;

using GuiParamsDelegate = std::function<void(const std::vector<std::any>&)>;
using GuiParamsRef = std::shared_ptr<GuiParams>;

class GuiParams final : public Reference {
public:
    std::function<void(GuiForm&)> OnOpenCallback;
    std::function<void()> OnCloseCallback;
    std::function<void(const std::string&)> OnClickCallback;

    static GuiParamsRef Create();
    static GuiParamsRef Create(std::function<void()> closeCB);
    static GuiParamsRef Create(std::function<void()> closeCB, std::function<void(const std::string&)> onclickCB);
    static GuiParamsRef Create(std::function<void()> closeCB, std::function<void(GuiForm&)> openCallback);
    static GuiParamsRef Create(std::function<void()> closeCB, std::function<void(GuiForm&)> openCallback,
                               std::function<void(const std::string&)> onclickCB);

    // The bag a form opening was handed, or null when its user data is something else.
    static GuiParamsRef From(const UserData& userData);
    // User data carrying the bag.
    static UserData AsUserData(GuiParamsRef bag) { return UserData(std::move(bag)); }

    // The first value of a key wins; later ones are ignored.
    GuiParams& AddValue(const std::string& key, std::any value);
    GuiParams& AddValue(const std::string& key, const char* text) { return AddValue(key, std::any(std::string(text))); }
    GuiParams& AddDelegage(const std::string& key, GuiParamsDelegate callback);

    bool HasKey(const std::string& key) const;
    // Exact types: an int is no float, a number no text; anything else reads as the default.
    int GetIntParams(const std::string& key) const { return GetAnyParams<int>(key); }
    float GetFloatParams(const std::string& key) const { return GetAnyParams<float>(key); }
    bool GetBoolParams(const std::string& key) const { return GetAnyParams<bool>(key); }
    std::string GetStringParams(const std::string& key) const { return GetAnyParams<std::string>(key); }
    const std::any* GetObjectParams(const std::string& key) const;
    template <class T> T GetAnyParams(const std::string& key) const {
        const std::any* value = GetObjectParams(key);
        if (!value) return T{};
        if (const T* typed = std::any_cast<T>(value)) return *typed;
        return T{};
    }
    template <class T> T GetEnumParams(const std::string& key) const { return GetAnyParams<T>(key); }
    GuiParamsDelegate GetDelegage(const std::string& key) const;

    size_t ValueCount() const { return m_values.size(); }
    size_t DelegateCount() const { return m_actions.size(); }

    void Clear() override;

    // Bags handed out and not yet back in the pool (a leak check for tests).
    static int LiveCount();

private:
    std::map<std::string, std::any> m_values;
    std::map<std::string, GuiParamsDelegate> m_actions;
};

} // namespace brindle
