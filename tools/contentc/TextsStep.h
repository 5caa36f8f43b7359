// Texts: every feature's dictionary files content/<feature>/texts/<Language>.txt, lines of
// "key|text" (blank lines and "#" lines skipped), merged into Localization/uiText_<Language>.csv in the
// game's dictionary form: a header line, then one "key|text" line per key in key order. A key is a
// positive decimal number; a key repeated across files, a line without '|' and a text holding a
// second '|' (the game's reader would cut it there) are errors.
#pragma once

#include "Step.h"

#include <map>
#include <set>
#include <string>

namespace brindle {

class TextsStep : public Step {
public:
    std::string_view Name() const override { return "Texts"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Collect(BuildContext& context) override;
    void Run(BuildContext& context) override;

    // Every dictionary file of the content, in path order.
    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);

private:
    void AddStoryTexts(BuildContext& context);
    std::map<std::string, std::map<long long, std::string>> m_texts;   // language -> key -> text
    std::set<std::string> m_failed;                                    // languages with errors
};

} // namespace brindle
