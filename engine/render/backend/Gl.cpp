/*
 * Loads each listed entry into a local table and copies it to the shared `gl` only once all are
 * found, so a failed load leaves `gl` unchanged.
 */
#include "engine/render/backend/Gl.h"

namespace cw::render {

GlApi gl;

bool LoadGl(GlLoader loader, const char** missing) {
  GlApi loaded;
#define CW_GL_LOAD(type, member, name)                          \
  loaded.member = reinterpret_cast<type>(loader(#name));        \
  if (!loaded.member) {                                         \
    if (missing) *missing = #name;                              \
    return false;                                               \
  }
  CW_GL_FUNCTIONS(CW_GL_LOAD)
#undef CW_GL_LOAD
  gl = loaded;
  return true;
}

}  // namespace cw::render
