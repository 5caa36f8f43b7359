// Reads the rig text format (one file a rig; see docs/content.md, "Rigs") into a RigData.
// The loader is also the content check: every fault names the file and line, and a rig with
// any fault is refused whole.
#pragma once

#include "engine/rig/RigData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class RigLoader {
public:
    // Parses the text; on any fault answers null with every fault in `errors` ("file:line: what").
    static std::shared_ptr<RigData> Parse(std::string_view text, std::string_view sourceName,
                                          std::vector<std::string>& errors);
    // Reads and parses the file, logging each fault as an error; null on failure.
    static std::shared_ptr<RigData> Load(const std::string& path);
};

} // namespace brindle
