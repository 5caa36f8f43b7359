// The named effect shaders beside the built-in ones, and the parameters each one reads. They
// are registered when the program starts, so Material::Create finds them by name, and every
// new material of one starts from the neutral values listed here.
//   "UI/SpriteGlow"        a halo around what a padded picture holds: _GlowSize (1.5),
//                          _GlowStrength (0.5), _GlowColor (white)
//   "Custom/AllAlpha"      the picture times _AllAlpha (1): a fade without touching colours
//   "Custom/Emission"      the picture with _Emission2 (black) added where it is opaque
//   "Custom/UVClip"        the picture above the height _UVClip (0) of its texture; with
//                          _UVClipBelow 1, the part below it instead
//   "Custom/FillRing"      a timer ring: the share _FillAmount (1) of a turn, clockwise from the top
//   "UI/GuideRect", "UI/GuideCircle", "UI/GuideRoundRect"
//                          a veil in the graphic's colour with one clear hole: centre _Center,
//                          half sizes _SliderX/_SliderY (or radius _Slider), corner _Radius; in
//                          the canvas's own units through _WorldToCanvas (identity)
//   "Custom/Erase"         the picture, cleared where the stroke texture _StrokeTex holds paint;
//                          _StrokeMatrix maps world positions to its texture coordinates
//   "Hidden/ImageEffectBlur" passes 0 Box4, 1 Box9, 2 and 3 Gaussian across and down, each
//                          _BlurOffset (texture units) apart
#pragma once

#include "engine/math/Math.h"

namespace brindle {

class Material;
class Node;

namespace EffectShaders {

inline constexpr const char* kGlow = "UI/SpriteGlow";
inline constexpr const char* kAllAlpha = "Custom/AllAlpha";
inline constexpr const char* kEmission = "Custom/Emission";
inline constexpr const char* kUVClip = "Custom/UVClip";
inline constexpr const char* kFillRing = "Custom/FillRing";
inline constexpr const char* kGuideRect = "UI/GuideRect";
inline constexpr const char* kGuideCircle = "UI/GuideCircle";
inline constexpr const char* kGuideRoundRect = "UI/GuideRoundRect";
inline constexpr const char* kErase = "Custom/Erase";
inline constexpr const char* kBlur = "Hidden/ImageEffectBlur";

// Registers them all; repeated calls do nothing.
void Register();

// Lets a guide shader read hole positions in the local units of the canvas node.
void BindCanvasSpace(Material& material, const Node& canvas);

} // namespace EffectShaders

} // namespace brindle
