// Pictures: every SVG, PNG and JPEG under content/<feature>/art/ outside art/atlas/. An SVG is
// drawn at twice its size and halved in premultiplied alpha, then stored as a PNG with straight
// alpha at Art/<feature>/<path>.png (loose pictures are read as straight alpha by the renderer);
// PNG and JPEG are checked by decoding and copied. The sprite name is "Art/<feature>/<path>"
// without the extension.
#pragma once

#include "Step.h"

#include <map>
#include <string>

namespace brindle {

class PicturesStep : public Step {
public:
    std::string_view Name() const override { return "Pictures"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Collect(BuildContext& context) override;
    void Run(BuildContext& context) override;

    // Every loose picture of the content, in path order.
    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);

private:
    std::map<std::string, std::filesystem::path> m_pictures;   // sprite name -> source
};

} // namespace brindle
