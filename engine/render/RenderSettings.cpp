/*
 * Keeps one environment for the whole program; Reset assigns over it, so held references stay
 * valid.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"

namespace cw {

RenderEnvironment& RenderSettings::current() {
  static RenderEnvironment environment;
  return environment;
}

void RenderSettings::Reset() { current() = RenderEnvironment(); }

}  // namespace cw
