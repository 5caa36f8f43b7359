// The global configuration: every feature's content/<feature>/GlobalConfig.txt, lines of
// "remark|group|name|value" ("#" lines and blank lines skipped), merged in feature order into
// DataTables/GlobalConfig.csv, the four-column form the game's configuration reader takes. A
// line without exactly four columns, an empty name and a name given twice (in one file or two)
// are errors naming the files and lines.
#pragma once

#include "Step.h"

#include <string>

namespace brindle {

class GlobalConfigStep : public Step {
public:
    std::string_view Name() const override { return "GlobalConfig"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Collect(BuildContext& context) override;
    void Run(BuildContext& context) override;

    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);

private:
    std::string m_out;
    bool m_failed = false;
};

} // namespace brindle
