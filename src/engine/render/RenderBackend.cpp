/*
 * Clears the renderer's back end pointer if it names this one.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/Renderer.h"

namespace brindle {

RenderBackend::~RenderBackend() { Renderer::Instance().ForgetBackend(*this); }

} // namespace brindle
