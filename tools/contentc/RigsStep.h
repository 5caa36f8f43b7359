// Rigs: content/rigs/<name>/<name>.rig over its SVG parts in content/rigs/<name>/parts/. Each rig
// is read with the engine's own loader (every fault names file and line), copied to
// rigs/<name>/<name>.rig, and each picture its skins show is drawn from parts/<picture>.svg at
// twice its size into rigs/<name>/<picture>.png with straight alpha, where the rig library looks
// for it. On top, the check proves that what names a rig's contents names something there: a
// template's RigRenderer must name a rig that exists, with a skin and an animation it has, and
// every event code waits for must be fired by an animation of that rig.
#pragma once

#include "Step.h"

#include "engine/rig/RigData.h"

#include <map>
#include <memory>
#include <string>

namespace brindle {

class RigsStep : public Step {
public:
    std::string_view Name() const override { return "Rigs"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;

    // Every rig file of the content ("rigs/<name>/<name>.rig"), in path order.
    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);

private:
    struct Loaded {
        std::filesystem::path file;
        std::string text;
        std::shared_ptr<RigData> data;   // null when the rig has faults
    };

    void BuildRig(BuildContext& context, const std::string& packagePath, const Loaded& rig);
    // RigRenderer elements of every template: the rig, skin and animation they name.
    void CheckTemplates(BuildContext& context) const;

    std::map<std::string, Loaded> m_rigs;   // package path -> rig
};

} // namespace brindle
