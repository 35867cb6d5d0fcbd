#pragma once
// Hands a text to the platform's share sheet through its plugin class.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/services/PlatformClass.h"

namespace cw {

class ShareBridge {
 public:
  static constexpr std::string_view kPluginClass = "com.myplugin.test.ShareClass";

  // Shares the title and the link on two lines.
  static void ShareText(std::string_view title, std::string_view link);

 private:
  // The class and plugin object of the last share, obtained anew on every call.
  static inline std::optional<PlatformClass> shareClass_;
  static inline std::shared_ptr<PlatformObject> shareObject_;
};

}  // namespace cw
