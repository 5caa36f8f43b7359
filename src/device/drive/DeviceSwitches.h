// The desktop stand-ins' knobs, which the playtest driver's `device` command reaches. A switch is
// a named flag, off until turned on (`device billing-down on`); an action is a named operation
// with one word (`device ad watch`, `device signin cancel`). Each stand-in declares its own knobs
// when it is made and reads its switches when it acts, so the driver needs to know none of them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DriveRegistry;

class DeviceSwitches {
public:
    static DeviceSwitches& Instance();

    // Declares a switch; a declared switch keeps its state when declared again.
    void DeclareSwitch(std::string name);
    bool HasSwitch(std::string_view name) const;
    bool IsOn(std::string_view name) const;
    // False when no such switch was declared.
    bool Set(std::string_view name, bool on);

    // An action answers empty when it did what was asked, else why not.
    using Action = std::function<std::string(const std::string& word)>;
    // `words` are the ones the action takes (none: it takes any words, the rest of the line); a
    // later declaration of the name replaces it.
    void AddAction(std::string name, std::vector<std::string> words, Action action);
    bool HasAction(std::string_view name) const;
    // Runs the named action: empty when done, else why not (unknown name or word included).
    std::string Run(std::string_view name, const std::string& word);

    // Every switch off and every action gone, for tests.
    void Reset();

    // The driver's `device NAME on|off` and `device NAME WORD`.
    static void RegisterDriveCommand(DriveRegistry& registry);

private:
    struct ActionEntry {
        std::vector<std::string> words;
        Action action;
    };
    std::map<std::string, bool, std::less<>> m_switches;
    std::map<std::string, ActionEntry, std::less<>> m_actions;
};

} // namespace brindle
