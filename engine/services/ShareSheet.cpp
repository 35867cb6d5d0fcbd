/*
 * Keeps the clipboard and the sheet in one static state, created on first use. Share overwrites
 * the clipboard as well, and Dismiss only lowers the shown flag, so the last shared text stays
 * readable.
 */
#include "engine/services/ShareSheet.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

namespace cw {
namespace {
struct ShareState {
  std::string clipboard;
  std::string shared;
  bool shown = false;
};

ShareState& State() {
  static ShareState state;
  return state;
}
}  // namespace

// The reference reflects later SetText calls; copy it to keep the old text.
const std::string& Clipboard::text() { return State().clipboard; }
void Clipboard::SetText(std::string_view text) { State().clipboard = text; }

void ShareSheet::Share(std::string_view text) {
  ShareState& state = State();
  Clipboard::SetText(text);
  state.shared = text;
  state.shown = true;
  if (Application::isHeadless()) Debug::Log(Str("Share sheet: ", text));
}

bool ShareSheet::isShown() { return State().shown; }
const std::string& ShareSheet::sharedText() { return State().shared; }
void ShareSheet::Dismiss() { State().shown = false; }

}  // namespace cw
