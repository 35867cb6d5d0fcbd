// The automation commands of the renderer.
//
//   screenshot FILE    writes the current frame as PNG; fails in a headless run (no GL context)
//
// The file's parent folders must exist. Each screenshot logs its size and the frame's draw calls.

#include <string>

#include "app/CommandWords.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/render/backend/RenderSystem.h"

namespace cw::app {
namespace {

bool Screenshot(ScriptContext& context, const ScriptLine& line, std::string& seen) {
  if (!Arguments(line, 1, "screenshot FILE", seen)) return false;
  render::RenderSystem* renderer = context.game().renderer();
  if (!renderer) {
    seen = context.game().options().headless
               ? "no GL context: a headless run draws nothing (run without --headless; SDL_VIDEODRIVER=offscreen "
                 "draws without a display)"
               : "no GL context: no window could be opened (see the log)";
    return false;
  }
  if (!context.EnsureStarted()) {
    seen = "the first scene could not be loaded";
    return false;
  }
  if (renderer->framesRendered() == 0) context.RunFrames(1);
  std::string error;
  if (!renderer->WriteScreenshot(line.words[1], error)) {
    seen = error;
    return false;
  }
  const render::RenderStats& stats = renderer->stats();
  Debug::Log(Str("Screenshot ", line.words[1], ": ", stats.drawCalls, " draw calls (", stats.meshDraws, " meshes, ",
                 stats.uiDraws, " UI batches), ", stats.triangles, " triangles"));
  return true;
}

void RegisterRenderCommands() { ScriptCommands::Register("screenshot", Screenshot); }

const bool renderCommandsRegistered = (RegisterRenderCommands(), true);

}  // namespace
}  // namespace cw::app
