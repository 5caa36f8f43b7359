// Atlases: every folder content/<feature>/art/atlas/<Name>/ packs into Atlases/<Name>.png and
// Atlases/<Name>.json. Each SVG, PNG or JPEG in the folder is a frame named after its file (an SVG
// drawn at twice its size and halved); a sidecar "<frame>.slice" beside it holds the nine-slice
// border "left bottom right top" in pixels of the frame. Sprite names are "<Name>/<frame>".
#pragma once

#include "Step.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace brindle {

class AtlasesStep : public Step {
public:
    std::string_view Name() const override { return "Atlases"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Collect(BuildContext& context) override;
    void Run(BuildContext& context) override;

    // Reads a slice sidecar: four whole numbers. False with a reason otherwise.
    static bool ParseSlice(std::string_view text, std::array<int, 4>& border, std::string& error);

private:
    struct Atlas {
        std::filesystem::path folder;
        std::map<std::string, std::filesystem::path> frames;   // frame name -> picture
    };
    std::map<std::string, Atlas> m_atlases;
};

} // namespace brindle
