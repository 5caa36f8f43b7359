// The templates of forms by asset id. A form template is named with its id after a "#"
// ("ui/forms/GlobalToast#10001"), so the compiled template folder is enough to find every one;
// fixtures and the test pack register theirs by hand. Ids not registered are looked up in the
// game's asset table.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

class FormAssets {
public:
    // The template path (without ".xml") of an asset id, or none.
    static std::optional<std::string> PathOf(int assetId);
    static void Register(int assetId, std::string path);
    // Registers every "<Name>#<id>.xml" below the template library's root folder.
    static void ScanTemplates();
    static void Forget(int assetId);

    // The id a template path carries: the decimal digits after its last "#" and before its last
    // "."; 0 when they do not parse.
    static int IdOfPath(std::string_view path);
};

} // namespace brindle
