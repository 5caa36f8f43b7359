// The distance-field text shader and the material labels use by default. Vertices carry the
// glyph atlas uv, the colour, and extra = (bold dilation, outline width, shadow uv offset x, y)
// in the field's 0..1 range where 0.5 is the outline; the outline and shadow colours and the
// shadow's softness are material parameters, so a text material can be swapped at run time.
#pragma once

#include "engine/render/Material.h"

#include <string_view>

namespace brindle::TextShaders {

inline constexpr std::string_view kName = "UI/Text";
inline constexpr std::string_view kOutlineColor = "_OutlineColor";
inline constexpr std::string_view kShadowColor = "_ShadowColor";
inline constexpr std::string_view kShadowSoftness = "_ShadowSoftness";

// The fragment body (the render layer supplies the shared vertex stage and fragment ending).
std::string_view FragmentBody();
// Registers the shader under kName once; later calls do nothing.
void Register();
// Shared by every label without a material of its own: no outline, no shadow.
const MaterialPtr& DefaultMaterial();

} // namespace brindle::TextShaders
