/*
 * Keeps named on/off switches and named actions in one shared instance, and lets the drive command
 * "device" work both. Code that wants a switch declares it, then asks IsOn whenever it needs the
 * state; code that offers an action registers the words it takes and a function. The command looks
 * a name up among the switches first and then among the actions, and turns a refusal into a failed
 * step.
 */
#include "device/drive/DeviceSwitches.h"

#include "engine/core/Log.h"
#include "engine/drive/DriveRegistry.h"

#include <algorithm>
#include <memory>

namespace brindle {

DeviceSwitches& DeviceSwitches::Instance() {
    static DeviceSwitches instance;
    return instance;
}

// A name already declared keeps its state, so declaring it again does not turn it off.
void DeviceSwitches::DeclareSwitch(std::string name) { m_switches.try_emplace(std::move(name), false); }

bool DeviceSwitches::HasSwitch(std::string_view name) const { return m_switches.find(name) != m_switches.end(); }

// An undeclared name reads as off, whereas Set refuses it.
bool DeviceSwitches::IsOn(std::string_view name) const {
    auto it = m_switches.find(name);
    return it != m_switches.end() && it->second;
}

bool DeviceSwitches::Set(std::string_view name, bool on) {
    auto it = m_switches.find(name);
    if (it == m_switches.end()) return false;
    if (it->second != on) Log::Info("Device switch {} {}", name, on ? "on" : "off");
    it->second = on;
    return true;
}

void DeviceSwitches::AddAction(std::string name, std::vector<std::string> words, Action action) {
    m_actions.insert_or_assign(std::move(name), ActionEntry{std::move(words), std::move(action)});
}

bool DeviceSwitches::HasAction(std::string_view name) const { return m_actions.find(name) != m_actions.end(); }

// An empty result means success; other text says why it failed. An action registered without words
// accepts whatever it is given.
std::string DeviceSwitches::Run(std::string_view name, const std::string& word) {
    auto it = m_actions.find(name);
    if (it == m_actions.end()) return "no device action '" + std::string(name) + "'";
    const auto& words = it->second.words;
    if (!words.empty() && std::find(words.begin(), words.end(), word) == words.end()) {
        std::string known;
        // With buy, cancel and clear known to billing, the word sell gives "device billing takes
        // buy|cancel|clear, not 'sell'".
        for (const auto& w : words) known += (known.empty() ? "" : "|") + w;
        return "device " + std::string(name) + " takes " + known + ", not '" + word + "'";
    }
    // A copy, so that an action may replace itself.
    Action action = it->second.action;
    return action(word);
}

void DeviceSwitches::Reset() {
    m_switches.clear();
    m_actions.clear();
}

void DeviceSwitches::RegisterDriveCommand(DriveRegistry& registry) {
    registry.AddCommand("device", [](DriveArgs& args) -> DriveTask {
        const std::string name = args.Word("a device switch or action");
        std::string word = args.Word("on, off or the action's word");
        // An action that takes free words gets the rest of the line, one blank between words.
        while (!args.AtEnd()) word += " " + args.Word("a word");
        // Both texts are copied into the step, so it does not depend on args when it runs.
        return [name, word](DriveContext&) -> DriveStep {
            auto& knobs = Instance();
            if (knobs.HasSwitch(name)) {
                if (word != "on" && word != "off") return DriveStep::Fail("device " + name + " takes on or off");
                knobs.Set(name, word == "on");
                return DriveStep::Done();
            }
            if (!knobs.HasAction(name)) return DriveStep::Fail("no device switch or action '" + name + "'");
            std::string why = knobs.Run(name, word);
            return why.empty() ? DriveStep::Done() : DriveStep::Fail(why);
        };
    });
}

} // namespace brindle
