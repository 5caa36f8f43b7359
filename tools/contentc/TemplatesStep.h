// Templates: content/<feature>/templates/**.xml and content/<feature>/ui/**.xml, known to the game
// as "<feature>/<path without .xml>" and copied to templates/<feature>/... under the package root.
// Each is built with the engine's own template loader and the game's registered component types,
// so every error it finds (an unknown component or field, a malformed value, a reference to a
// node that is not there, a missing nested template or style) names file and line; on top, a
// sprite field must name a sprite the art provides and an "@N" text must be in every dictionary.
// A file whose root element is <Styles> is a style sheet, loaded before the templates.
#pragma once

#include "Step.h"

#include <map>
#include <set>
#include <string>

namespace brindle {

class TemplatesStep : public Step {
public:
    std::string_view Name() const override { return "Templates"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Collect(BuildContext& context) override;
    void Run(BuildContext& context) override;

    struct Source {
        std::filesystem::path file;
        std::string text;
        bool styles = false;
    };
    // Template path ("kit/Button") -> its file, in path order.
    static std::map<std::string, std::filesystem::path> Files(const std::filesystem::path& contentRoot);

private:
    // The parameters of each template that end up in a sprite field, directly or through a
    // nested template's parameter.
    void FindSpriteParams();
    void CheckValues(BuildContext& context, const std::string& path, const Source& source);

    std::map<std::string, std::set<std::string>> m_spriteParams;

    std::map<std::string, Source> m_sources;
};

} // namespace brindle
