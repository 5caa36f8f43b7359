/*
 * Maps layer names to numbers and back, by a short table for the named layers and by the number
 * itself from 16 to 31.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <charconv>

namespace brindle::Layer {

namespace {
struct Named { std::string_view name; int layer; };
constexpr std::array<Named, 7> kNamed{{
    {"Default", Default}, {"UI", UI}, {"Hero", Hero}, {"BaseUI", BaseUI}, {"Hide", Hide},
    {"EndlessTarget", EndlessTarget}, {"Guide", Guide},
}};
constexpr int kFirstNumbered = 16;
} // namespace

int NameToLayer(std::string_view name) {
    for (const auto& n : kNamed)
        if (n.name == name) return n.layer;
    if (name.starts_with("Layer")) {
        int value = -1;
        const auto digits = name.substr(5);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // All that follows the prefix must be a number in range: "Layer20" gives 20, while
        // "Layer5", "Layer20x" and a bare "Layer" give -1.
        if (ec == std::errc() && end == digits.data() + digits.size() && value >= kFirstNumbered && value < Count) return value;
    }
    return -1;
}

std::string LayerToName(int layer) {
    for (const auto& n : kNamed)
        if (n.layer == layer) return std::string(n.name);
    if (layer >= kFirstNumbered && layer < Count) return "Layer" + std::to_string(layer);
    // Reached by unnamed numbers below 16, such as 7, and by those outside 0 to 31.
    return {};
}

} // namespace brindle::Layer
