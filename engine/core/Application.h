#pragma once
// Application: quitting, the frame-rate target, quality levels and opening addresses.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace cw {

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  // -1: as fast as the platform allows.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Opens an address in the desktop's browser or store app. Headless runs log it instead.
  static void OpenURL(std::string_view address);
  // Replaces how addresses are opened (tests and services set it).
  static void SetUrlOpener(std::function<void(std::string_view)> opener);
  static void SetHeadless(bool headless);
  static bool isHeadless();
  static bool isMobilePlatform() { return false; }
  static std::string dataPath();
  static void SetDataPath(std::string path);
};

// Six quality levels, 0 (lowest) to 5 (highest); the renderer follows the current one.
class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;
  static int GetQualityLevel();
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const std::vector<std::string>& names();
  static Event<int>& onQualityChanged();
};

}  // namespace cw
