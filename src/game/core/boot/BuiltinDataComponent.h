// What ships inside the app itself and is needed before any content is read: the build facts
// from "BuildInfo.txt" and the small built-in dictionary (in both languages) that the launch,
// loading and network-error screens show until the real dictionary has loaded.
#pragma once
#include "game/core/boot/BuildInfo.h"

#include <string>
#include <string_view>

namespace brindle {

class BuiltinDataComponent {
public:
    static constexpr std::string_view BuildInfoFileName = "BuildInfo.txt";

    // Reads "BuildInfo.txt" from the package. A missing, empty or unparsable file is logged with
    // its path and the build runs on the defaults (test servers, six chapters shipped).
    void InitBuildInfo();
    // Adds the built-in dictionary's entries of the current language through the XML parser.
    void InitDefaultDictionary();

    const BuildInfo& GetBuildInfo() const { return m_BuildInfo; }
    BuildInfo& MutableBuildInfo() { return m_BuildInfo; }
    // The built-in dictionary's XML text.
    static std::string_view DefaultDictionaryText();
    // Where the build facts are read from (the package's read-only root).
    static std::string BuildInfoPath();

private:
    BuildInfo m_BuildInfo;
};

} // namespace brindle
