// Named render and hit layers. "Hide" keeps a node enabled but undrawn; numbered layers
// ("Layer16" .. "Layer31") serve rig cameras. An unknown name is -1.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

namespace Layer {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Hero = 6;   // the dressable heroine, drawn by a camera of her own
constexpr int BaseUI = 8;
constexpr int Hide = 9;
constexpr int EndlessTarget = 10;
constexpr int Guide = 11;
constexpr int Count = 32;

int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
constexpr unsigned Mask(int layer) { return layer < 0 ? 0u : (1u << layer); }
constexpr unsigned Everything = 0xFFFFFFFFu;
} // namespace Layer

} // namespace brindle
