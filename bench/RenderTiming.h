#pragma once
// Timing the renderer's own CPU work: a frame drawn for real (the GPU waited for, so the
// driver's time is known too), then drawn again with every GL entry point swapped for one that
// returns at once. On a machine without a GPU the software driver shades vertices on the
// calling thread inside each draw call, which glFinish around a timed region cannot keep out.

#include <chrono>
#include <type_traits>

#include "engine/render/backend/Gl.h"
#include "engine/render/backend/RenderSystem.h"

namespace cw::bench {

template <typename F>
struct NoopGl;
template <typename R, typename... A>
struct NoopGl<R (*)(A...)> {
  static R Call(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

// GL entry points that do nothing.
inline render::GlApi NoopGlApi() {
  render::GlApi api;
#define CW_GL_NOOP(type, member, name) api.member = &NoopGl<type>::Call;
  CW_GL_FUNCTIONS(CW_GL_NOOP)
#undef CW_GL_NOOP
  return api;
}

// Draws the frame for real (untimed, the GPU waited for) and then times it without the driver;
// adds the driver-inclusive time to `withDriverMs` and returns the CPU milliseconds.
inline double TimedRender(render::RenderSystem& renderer, const render::GlApi& noop, double& withDriverMs) {
  renderer.WaitForGpu();
  auto start = std::chrono::steady_clock::now();
  renderer.Render();
  auto end = std::chrono::steady_clock::now();
  renderer.WaitForGpu();
  withDriverMs += std::chrono::duration<double, std::milli>(end - start).count();
  const render::RenderStats real = renderer.stats();
  const render::GlApi saved = render::gl;
  render::gl = noop;
  start = std::chrono::steady_clock::now();
  renderer.Render();
  end = std::chrono::steady_clock::now();
  render::gl = saved;
  renderer.RestoreStats(real);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace cw::bench
