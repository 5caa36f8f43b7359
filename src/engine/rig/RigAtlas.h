// Gathers a rig's part pictures (PNG files the content build rasterised from the SVG parts,
// one per picture name) into one atlas texture, so a whole rig draws as one graphic.
#pragma once

#include <string>

namespace brindle {

class RigData;

class RigAtlas {
public:
    // Loads "<folder>/<picture>.png" for every picture the rig's attachments name and packs
    // them; a missing picture logs an error (the rest still load). False when any was missing.
    static bool Load(RigData& data, const std::string& folder);
};

} // namespace brindle
