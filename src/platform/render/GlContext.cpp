/*
 * Both queries ask SDL or libepoxy on each call; nothing is cached here.
 */
#include "platform/render/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace bh {

bool GlContext::Current() { return SDL_GL_GetCurrentContext() != nullptr; }

bool GlContext::IsDesktop() { return epoxy_is_desktop_gl(); }

}  // namespace bh
