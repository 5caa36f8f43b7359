// The asset table: every content file whose name carries "#id" ("LaunchPage#10999.xml") becomes
// one "AssetInfo" row of DataTables/AssetTable.xml, which the game reads to find an asset by its
// number. A template row has the extension "prefab" and the folder it loads from under
// templates/; a loose picture row has "png" or "jpg" and its folder under Art/. Rows are in id
// order, one to a line, attributes separated by one space in double quotes, the id in plain
// decimal: the form the game's own XML reader takes. A repeated id is an error naming both files.
#pragma once

#include "Step.h"

#include <filesystem>
#include <map>
#include <string>

namespace brindle {

class AssetTableStep : public Step {
public:
    std::string_view Name() const override { return "AssetTable"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Collect(BuildContext& context) override;
    void Run(BuildContext& context) override;

    struct Row {
        std::filesystem::path source;
        std::string folder, name, extension;
    };

private:
    std::map<int, Row> m_rows;   // asset id -> row
    bool m_failed = false;
};

} // namespace brindle
