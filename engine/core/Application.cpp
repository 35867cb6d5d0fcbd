/*
 * Keeps program-wide settings in one shared record that the static methods of Application and
 * QualitySettings read and write. Quitting is only a flag here: once raised, it stays up until
 * ResetQuit. OpenURL checks the address, then hands it to an installed opener, the log or the
 * desktop.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ChildProcess.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

namespace cw {
namespace {
struct ApplicationState {
  bool quitRequested = false;
  int targetFrameRate = -1;
  bool headless = false;
  std::string dataPath;
  std::function<void(std::string_view)> opener;
  int qualityLevel = 5;
};

// Built on the first call, so code running during static initialisation can use it too.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

// Only addresses with a scheme are opened, so an address can never read as an option of
// the opener.
bool HasScheme(std::string_view address) {
  size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  return std::all_of(address.begin(), address.begin() + colon, [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  }) && std::isalpha(static_cast<unsigned char>(address[0]));
}

// The desktop's opener may take its time (a browser starting up): the game goes on at once.
void OpenWithDesktop(std::string_view address) {
  std::string error;
  // Success means only that the opener started; its exit status is not reported here.
  if (!StartDetached({"xdg-open", std::string(address)}, error)) {
    Debug::LogError(Str("Could not open ", address, ": no desktop opener (", error, ")"));
  }
}
}  // namespace

void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }
void Application::ResetQuit() { State().quitRequested = false; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void Application::OpenURL(std::string_view address) {
  if (!HasScheme(address)) {
    Debug::LogError(Str("Not an address: ", address));
    return;
  }
  ApplicationState& state = State();
  // An installed opener wins even in headless runs.
  if (state.opener) {
    state.opener(address);
  } else if (state.headless) {
    Debug::Log(Str("Open address: ", address));
  } else {
    OpenWithDesktop(address);
  }
}

void Application::SetUrlOpener(std::function<void(std::string_view)> opener) { State().opener = std::move(opener); }
void Application::SetHeadless(bool headless) { State().headless = headless; }
bool Application::isHeadless() { return State().headless; }
std::string Application::dataPath() { return State().dataPath; }
void Application::SetDataPath(std::string path) { State().dataPath = std::move(path); }

int QualitySettings::GetQualityLevel() { return State().qualityLevel; }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  // Clamping comes before the comparison: at level 5, a request for 9 becomes 5 and raises no
  // event.
  level = std::clamp(level, 0, kLevelCount - 1);
  if (State().qualityLevel == level) return;
  // Stored before the event, so listeners calling GetQualityLevel see the new level.
  State().qualityLevel = level;
  onQualityChanged().Invoke(level);
}

const std::vector<std::string>& QualitySettings::names() {
  // Indexed by level, so the count must match kLevelCount.
  static const std::vector<std::string> levelNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return levelNames;
}

Event<int>& QualitySettings::onQualityChanged() {
  static Event<int> event;
  return event;
}

}  // namespace cw
